/*
 * Checks two kinds of canvas item, the web widget and the summary control, against a small page
 * that one builder function fills. A scene fixture turns that page into elements and items, and
 * the tests then compare the item, the element and the model behind it. The web tests run a
 * platform and spin the event loop until its answers have reached the model and the undo stack.
 * The summary tests need no platform: they flip the accuracy flag and follow the visibility and
 * position of the children.
 */
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/items/content/element_summary_control_item.h"
#include "editor/items/content/element_widget_item.h"
#include "editor/items/scene/layer_item.h"
#include "model/elements/element_summary_control.h"
#include "model/elements/element_text.h"
#include "model/elements/element_widget.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/editor/web/platform_transport.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace items_test;
using test_support::RunningPlatform;
using test_support::spinUntil;

namespace {

constexpr Id kWidget = 101;
constexpr Id kSummary = 102;

// The id of the text whose visibility a document stores as the summary's accuracy flag.
constexpr Id kAccuracy = 1515049930;
constexpr Id kAccuracyTip = 112;
constexpr Id kRelearn = 113;
constexpr Id kRelearnButton = 114;
constexpr Id kTitle = 115;

// Stacks the five children 50 apart, so their page y runs 120, 170, 220, 270, 320 and their local
// y 20, 70, 120, 170, 220. The summary tests spell these numbers out, so a change to the start,
// the step or the order of the list must be carried over to them.
void widgets(ztc::Courseware&, ztc::Page& page)
{
    place(builder::Add<ztc::ElementWidget>(page, kWidget), 100, 100, 400, 300);
    auto& summary = builder::Add<ztc::ElementSummaryControl>(page, kSummary);
    place(summary, 600, 100, 300, 300);
    // The children that the summary's template names, and one that it leaves where it is. The canvas shows a copy of
    // the group of a finished courseware.
    const std::pair<Id, const char*> children[] = {{kAccuracy, "accuracy"},
                                                   {kAccuracyTip, "accuracyTip"},
                                                   {kRelearn, "relearn"},
                                                   {kRelearnButton, "51e3aef118bc"},
                                                   {kTitle, "title"}};
    int y = 120;
    for (const auto& [id, name] : children) {
        auto& child = builder::Add<ztc::ElementText>(*summary.GetLearnedGroup(), id);
        child.SetName(name);
        place(child, 620, y, 200, 40);
        // The local position is measured from the summary's corner at (600, 100): 620 - 600 = 20
        // across, and y - 100 down. Moving the summary means changing both offsets.
        child.GetLayout().localX = 20;
        child.GetLayout().localY = y - 100;
        y += 50;
    }
}

// The member order matters: the transport takes the running platform, and both must exist before
// the scene is built, because a widget created with no web service fails at once. Destruction runs
// the other way, so the scene goes first.
class WidgetItemsTest : public ::testing::Test
{
protected:
    // The cast is unchecked and holds because widgets() adds this id as an ElementWidget.
    ztc::ElementWidget& widgetModel() { return static_cast<ztc::ElementWidget&>(*fixture.element(kWidget).model()); }

    RunningPlatform platform;
    PlatformTransport web{platform};
    SceneFixture fixture{widgets};
};

} // namespace

TEST_F(WidgetItemsTest, AWebWidgetLoadsItsEntryPageFromThePlatformAndReportsReady)
{
    // Taken before the event loop spins, so it holds the document without the answers of the
    // service. The undo check below compares against it.
    const QString before = courseware_util::toEditorXml(*fixture.courseware().model());
    auto& item = fixture.itemAs<ElementWidgetItem>(kWidget);
    QGraphicsView view(&fixture.scene());
    view.resize(1300, 760);
    view.show();
    EXPECT_TRUE(item.isLoading());
    // The spy must be attached before the loop spins, since it records just the signals emitted
    // after it is connected.
    QSignalSpy loaded(&item, &ElementItem::urlLoadFinished);
    ASSERT_TRUE(spinUntil(loaded));
    EXPECT_FALSE(item.isLoading());
    EXPECT_FALSE(item.isShowingError());
    EXPECT_FALSE(widgetModel().GetKey().empty()) << "the key from the service is kept";
    EXPECT_GT(fixture.element(kWidget).minimumSize().width(), 0);
    // The ready report is waited for separately from the load, so that the count of steps below is
    // read after both have come in.
    ASSERT_TRUE(spinUntil([&] { return widgetModel().GetWidgetReady(); }));
    // The answers are steps of the one stack, which undo takes back.
    ASSERT_EQ(fixture.stack().count(), 2);
    const QString answered = courseware_util::toEditorXml(*fixture.courseware().model());
    fixture.stack().undo();
    fixture.stack().undo();
    EXPECT_EQ(courseware_util::toEditorXml(*fixture.courseware().model()), before);
    fixture.stack().redo();
    fixture.stack().redo();
    EXPECT_EQ(courseware_util::toEditorXml(*fixture.courseware().model()), answered);

    // The same point is asked twice, so the mode alone accounts for the different answer.
    EXPECT_FALSE(item.isInteractiveArea({10, 10}));
    item.setCurrentMode(2);
    EXPECT_TRUE(item.isInteractiveArea({10, 10}));
}

TEST_F(WidgetItemsTest, AWidgetShowsItsErrorWhenThePlatformIsGone)
{
    // The fixture's own widget was created while the platform was up. A new one is therefore added
    // after the stop, so that its whole load happens without a platform.
    platform.stop();
    auto& item = *dynamic_cast<ElementWidgetItem*>(
        fixture.layerItem().elementItem(fixture.layer().elementManager()->addElement("widget", 0, {50, 50})->id()));
    ASSERT_TRUE(spinUntil([&] { return item.isShowingError(); }));
    EXPECT_FALSE(item.isLoading()) << "a failure does not look like a slow load";
}

TEST(WidgetItemLook, TheErrorShowsAboveThePageOfTheWebView)
{
    // Without a web service the widget fails at once, before its web view has made the child that shows the page.
    initializeEditorStyle();
    SceneFixture fixture{widgets};
    auto& item = fixture.itemAs<ElementWidgetItem>(kWidget);
    ASSERT_TRUE(item.isShowingError());
    QGraphicsView view(&fixture.scene());
    view.resize(1300, 760);
    ASSERT_TRUE(test_support::showAndActivate(view));
    // The point passes from item to scene coordinates, moves 60 down, and then becomes a viewport
    // pixel, which is what the grabbed image is indexed by. For the widget at (100, 100) sized 400
    // by 300, that is scene point (300, 310).
    const QPoint centre = view.mapFromScene(item.mapToScene(item.rect().center()) + QPointF(0, 60));
    // Each pass grabs a new image, because painting happens as the event loop runs.
    EXPECT_TRUE(spinUntil([&] {
        return test_support::isNear(test_support::grab(view).pixelColor(centre), QColor(0x1a, 0x1a, 0x1a));
    })) << "the error's dark ground, not the empty page";
}

TEST(SummaryItemTest, CanBeNeitherResizedNorTurnedAndSwallowsClicks)
{
    SceneFixture fixture{widgets};
    auto& summary = fixture.itemAs<ElementSummaryControlItem>(kSummary);
    EXPECT_FALSE(fixture.element(kSummary).isHorizontallyResizable());
    EXPECT_FALSE(fixture.element(kSummary).isVerticallyResizable());
    EXPECT_FALSE(fixture.element(kSummary).isRotatable());
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    // A QEvent starts out accepted, so the flag is cleared first; otherwise the check would pass
    // even if no handler touched the event.
    press.setAccepted(false);
    fixture.scene().sendEvent(&summary, &press);
    EXPECT_TRUE(press.isAccepted());
}

TEST(SummaryItemTest, HidingTheAccuracyLiftsTheRelearnChildrenAndShowingItLowersThem)
{
    SceneFixture fixture{widgets};
    auto& summary = fixture.itemAs<ElementSummaryControlItem>(kSummary);
    // Page y and local y are read together, so a move that updated just one of them would fail the
    // comparison.
    const auto placeOf = [&](Id id) {
        const Element& child = fixture.element(id);
        return std::make_tuple(child.isVisible(), child.y(), child.localY());
    };
    const auto initial = std::make_tuple(placeOf(kAccuracy), placeOf(kAccuracyTip), placeOf(kRelearn),
                                         placeOf(kRelearnButton), placeOf(kTitle));
    EXPECT_EQ(initial, std::make_tuple(std::make_tuple(true, 120, 20), std::make_tuple(true, 170, 70),
                                       std::make_tuple(true, 220, 120), std::make_tuple(true, 270, 170),
                                       std::make_tuple(true, 320, 220)));

    auto& model = static_cast<ztc::ElementSummaryControl&>(*fixture.element(kSummary).model());
    // Here the flag is set on the model and the element is then notified, whereas further down the
    // item's own setter is called. Both routes must reach the same children.
    model.SetAccuracyVisible(false);
    fixture.element(kSummary).notifyChanged(element_change::AccuracyVisible, ztc::PropertyType::SummaryControl,
                                            nullptr);
    EXPECT_EQ(placeOf(kAccuracy), std::make_tuple(false, 120, 20));
    EXPECT_EQ(placeOf(kAccuracyTip), std::make_tuple(false, 170, 70));
    // Both relearn children rise by 60, from 220 to 160 and from 270 to 210, and their local y
    // falls by the same amount. The hidden texts keep their positions.
    EXPECT_EQ(placeOf(kRelearn), std::make_tuple(true, 160, 60));
    EXPECT_EQ(placeOf(kRelearnButton), std::make_tuple(true, 210, 110));
    EXPECT_EQ(placeOf(kTitle), std::make_tuple(true, 320, 220)) << "other children stay";
    ElementItem* relearn = fixture.item(kRelearn);
    ASSERT_NE(relearn, nullptr) << "the summary's children are items of their own";
    EXPECT_EQ(relearn->sceneBoundingRect().top(), 160) << "the child's item follows";

    summary.setAccuracyVisible(true);
    EXPECT_EQ(placeOf(kAccuracy), std::make_tuple(true, 120, 20));
    EXPECT_EQ(placeOf(kRelearn), std::make_tuple(true, 220, 120));
    // The shift is relative to the current position, not to a remembered one: 160 + 60 = 220 on
    // the first call, 220 + 60 = 280 on this one, though the flag has not changed.
    summary.setAccuracyVisible(true);
    EXPECT_EQ(placeOf(kRelearn), std::make_tuple(true, 280, 180)) << "each call moves them again";
}

TEST(SummaryItemTest, ASummaryStoredWithoutItsAccuracyOpensWithTheRelearnChildrenLifted)
{
    // The flag is set while the page is being built, so the summary's item meets it on opening and
    // no change is notified. widgets() has to run first, as it adds the summary that is looked up
    // here.
    SceneFixture fixture{[](ztc::Courseware& courseware, ztc::Page& page) {
        widgets(courseware, page);
        auto& summary = static_cast<ztc::ElementSummaryControl&>(
            *page.GetLayerAt(0)->GetElements().GetElementById(kSummary, false));
        // As a save leaves it: the flag, and the finished group's accuracy texts hidden with it.
        summary.SetAccuracyVisible(false);
        for (ztc::Element* child : summary.GetLearnedGroup()->GetChildren()) {
            // Tests for a prefix, which matches "accuracy" and "accuracyTip" and passes over the
            // other three names. The relearn children keep their stored y of 220 and 270, so the
            // lift seen below comes from opening the document.
            if (child->GetName().rfind("accuracy", 0) == 0)
                child->SetVisible(false);
        }
    }};
    const auto placeOf = [&](Id id) {
        const Element& child = fixture.element(id);
        return std::make_tuple(child.isVisible(), child.y(), child.localY());
    };
    EXPECT_EQ(placeOf(kAccuracy), std::make_tuple(false, 120, 20));
    EXPECT_EQ(placeOf(kRelearn), std::make_tuple(true, 160, 60)) << "shown where hiding the accuracy puts it";
    EXPECT_EQ(placeOf(kRelearnButton), std::make_tuple(true, 210, 110));
    EXPECT_EQ(placeOf(kTitle), std::make_tuple(true, 320, 220));

    // One call adds 60 to the lifted 160 and gives 220, which also shows that opening lifted the
    // child exactly once.
    fixture.itemAs<ElementSummaryControlItem>(kSummary).setAccuracyVisible(true);
    EXPECT_EQ(placeOf(kRelearn), std::make_tuple(true, 220, 120)) << "back where the template has it";
    EXPECT_EQ(placeOf(kAccuracy), std::make_tuple(true, 120, 20));
}
