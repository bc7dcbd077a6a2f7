/*
 * Builds small coursewares in memory, opens them in a player and checks what the page scene draws,
 * which items it holds and which events it raises. A test designs its elements through `course`,
 * calls open(), and then acts as a learner or a host would, with clicks, drags, keys, seeks and
 * calls on the view. The designed elements stay the handles to what is shown: itemOf() finds the
 * scene item of one, and live() the runtime element behind that item. A seek to 10500 lands on the
 * second page, so seeking there and back leaves a page and enters it again.
 */
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/page.h"
#include "player/scene/layer_item.h"
#include "player/scene/page_graphics_item.h"
#include "tests/player/support/scene_test.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsProxyWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

using namespace ztcp;

class PageSceneTest : public player_test::SceneTest
{
protected:
    /// A page of the panel's size that is all of one colour.
    ztc::Page& addPanelPage(ztc::ElementDynamicPanel& panel, const std::string& name, const QColor& color)
    {
        // The page is filled in after it was added, through the reference; the panel then finds it
        // by `name`.
        ztc::Page& shown = *panel.AddPanel(name, builder::NewPage(course.model()))->page;
        // The size is read once, so the panel must have its final layout before its pages are
        // added.
        const QSize size(panel.GetLayout().width, panel.GetLayout().height);
        shown.SetWidth(size.width());
        shown.SetHeight(size.height());
        // The picture covers the whole page, so the colour at a free point of the panel tells
        // which page it shows.
        course.addPicture(shown, color, {{}, size});
        return shown;
    }

    // Adds a trigger whose one action puts the panel into the state `name`. The action holds the
    // panel's id and the name only, so the name must be one that addPanelPage() was given.
    static void switchOnClick(ztc::Element& button, const ztc::Element& panel, const std::string& name)
    {
        auto& action = builder::AddAction<ztc::DynamicPanelAction>(builder::AddTrigger(button.GetTriggers()),
                                                                   ztc::ActionType::DynamicPanel);
        action.targetId = panel.GetId();
        action.state = name;
    }

    // Both the item and the cast are dereferenced unchecked: the element must have an item at this
    // moment, and Kind must fit its runtime class. The item is looked up on each call, so call
    // this again after a seek instead of keeping the reference.
    template <class Kind>
    Kind& live(const ztc::Element& element) const
    {
        return *itemOf(element)->element()->as<Kind>();
    }

    // The first page of the story; those that a test adds come after it. `course` belongs to a
    // base class and is therefore built before this initialiser runs.
    ztc::Page& page = course.addPage();
};

TEST_F(PageSceneTest, DrawsThePageAndOnlyWhatIsDesignedVisible)
{
    page.SetBackgroundColor("#ffff00");
    // Children are placed relative to their group: the red picture at 100, 0 in a group at 200,
    // 200 covers 300 to 400 by 200 to 300 on the page, which is where 350, 250 is sampled below.
    auto& group = course.add<ztc::ElementGroup>(page, {200, 200, 200, 100});
    auto& child = course.addPicture(group, Qt::red, {100, 0, 100, 100});
    auto& invisible = course.addPicture(page, Qt::blue, {600, 200, 100, 100});
    invisible.SetVisible(false);
    course.addPage().SetBackgroundImage(course.addPictureResource(Qt::green));
    open();

    EXPECT_EQ(colorAt({50, 300}), Qt::yellow);
    EXPECT_EQ(colorAt({350, 250}), Qt::red);
    // What is designed invisible gets no item at all, not a hidden one.
    EXPECT_EQ(itemOf(invisible), nullptr);
    EXPECT_NE(itemOf(child), nullptr);
    // With false as the last argument the lookup finds nothing for an element inside a group,
    // though itemOf() has just found its item.
    EXPECT_EQ(scene().elementItem(page.GetId(), child.GetId(), false), nullptr);

    seek(10500);
    EXPECT_EQ(colorAt({5, 5}), Qt::green);

    // Closing takes the items off at once; no events need to be drained first.
    player->close();
    EXPECT_TRUE(scene().items().isEmpty());
}

TEST_F(PageSceneTest, LayersAnnounceTheirChangesAndShieldThoseBelow)
{
    auto& button = course.addPicture(page, Qt::red, {100, 100, 100, 100});
    // Without a trigger a click on the button would raise nothing, and the shielding could not be
    // told from silence.
    builder::AddTrigger(button.GetTriggers());
    ztc::Layer& cover = course.addLayer(page);
    course.addPicture(cover.GetElements(), Qt::green, {100, 100, 100, 100});
    ztc::Layer& hint = course.addLayer(page, false);
    course.addPicture(hint.GetElements(), Qt::blue, {300, 100, 100, 100});
    open();
    std::vector<std::pair<EventType, int>> events;
    QObject::connect(&scene(), &PageGraphicsScene::eventTriggered, &window,
                     [&](const Event& event) { events.emplace_back(event.type, event.elementId); });

    // Hits the cover's picture, which lies over the button. No Click may turn up in the list
    // below.
    click({150, 150});
    pageView().setLayerVisible(hint.GetId(), true, true);
    // The hint is shown already, so this call adds no event, and it does not bring the cover back
    // either.
    pageView().setLayerVisible(hint.GetId(), true, false);
    // The first call showed the hint and, by its last argument, hid the other layer. The order
    // counts: shown first, then hidden.
    EXPECT_EQ(events,
              (decltype(events){{EventType::LayerShown, hint.GetId()}, {EventType::LayerHidden, cover.GetId()}}));
    EXPECT_EQ(colorAt({150, 150}), Qt::red);
    EXPECT_EQ(colorAt({350, 150}), Qt::blue);

    click({150, 150});
    EXPECT_EQ(events.back(), std::pair(EventType::Click, button.GetId()));

    // A seek within the page puts the layers back as designed, the cover shown and the hint
    // hidden.
    seek(3000);
    EXPECT_EQ(colorAt({150, 150}), Qt::green);
    EXPECT_EQ(colorAt({350, 150}), Qt::white);
}

TEST_F(PageSceneTest, APageThatRecordsItsStateComesBackAsItWasLeft)
{
    page.SetRecordLeavingStateEnabled(true);
    auto& input = course.add<ztc::ElementInputText>(page, {100, 100, 300, 60});
    auto& box = course.add<ztc::ElementCheckBox>(page, {100, 200, 40, 40});
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {600, 100, 200, 200});
    addPanelPage(panel, "first", Qt::red);
    addPanelPage(panel, "second", Qt::green);
    // A text that shows a state, and is hovered when the page is left.
    auto& button = course.addText(page, "<p>Switch</p>", {100, 300, 200, 60});
    // The colour under the pointer tells the state: blue for normal, cyan for hover.
    course.addPicture(course.addState(button, "normal"), Qt::blue, {0, 0, 200, 60});
    course.addPicture(course.addState(button, "hover"), Qt::cyan, {0, 0, 200, 60});
    switchOnClick(button, panel, "second");
    course.addPage();
    open();

    // Ticks the box, switches the panel and puts the cursor into the input, one thing each for the
    // page to remember.
    click({120, 220});
    click({150, 330});
    click({200, 130});
    QTest::keyClicks(pageView().graphicsView()->viewport(), "still typing");
    moveTo({150, 330});
    seek(10500);
    // Moves the pointer away while the other page is shown, so that a hover after the return could
    // only come from the record. The text must come back blue, not cyan.
    moveTo({900, 500});
    seek(0);

    EXPECT_EQ(live<InputTextElement>(input).currentText(), "still typing");
    EXPECT_TRUE(live<CheckBoxElement>(box).isCurrentChecked());
    EXPECT_EQ(colorAt({700, 200}), Qt::green);
    EXPECT_EQ(colorAt({150, 330}), Qt::blue);

    // The keyboard works on the page that was entered, too.
    click({380, 130});
    // The click at 380 is inside the box, which ends at 400, but right of the text, so the new
    // letter goes to the end.
    QTest::keyClicks(pageView().graphicsView()->viewport(), "!");
    seek(10500);
    seek(0);
    EXPECT_EQ(live<InputTextElement>(input).currentText(), "still typing!");
}

TEST_F(PageSceneTest, AClickMayTakeItsOwnItemOffThePage)
{
    page.SetRecordLeavingStateEnabled(true);
    ztc::Page& second = course.addPage();
    // Both pages record their state, so that the missing record below is due to the restudy and
    // not to the setting.
    second.SetRecordLeavingStateEnabled(true);
    auto& button = course.addText(second, "<p>Again</p>", {100, 100, 200, 60});
    builder::AddAction<ztc::RestudyPagesTriggerAction>(builder::AddTrigger(button.GetTriggers()),
                                                       ztc::ActionType::RestudyPages)
        .ids = {page.GetId(), second.GetId()};
    open(0, 10500);
    // The runtime page is still read after the click, but the layer is expected to be destroyed,
    // so a QPointer watches it and turns null.
    const Page* left = currentPage();
    const QPointer<LayerItem> layer = itemOf(button)->layerItem();

    click({150, 130});
    EXPECT_EQ(pageView().page()->id(), page.GetId());
    // The click made the player leave this page, yet a page to be studied again must not keep the
    // state it was left in.
    EXPECT_FALSE(left->leavingStateRecorded());
    EXPECT_FALSE(layer);
}

TEST_F(PageSceneTest, AClickMaySwitchThePanelThatItIsInDuringAnEffect)
{
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {600, 100, 200, 200});
    ztc::Page& first = addPanelPage(panel, "first", Qt::red);
    addPanelPage(panel, "second", Qt::green);
    auto& button = course.addPicture(first, Qt::blue, {0, 0, 100, 100});
    builder::AddTrigger(button.GetTriggers());
    // 7 is the effect's id, by which performEffect() finds it below.
    auto spin = std::make_unique<ztc::Effect>(7);
    spin->type = ztc::EffectType::Emphasis;
    spin->effectValue = ztc::EffectActionType::Rotation;
    spin->purpose = ztc::EffectPurpose::Trigger;
    // Long enough for the effect to be still running when the click comes.
    spin->duration = 60000;
    button.GetEffects().Add(std::move(spin));
    open();
    // The switch runs inside the scene's signal, so the clicked item loses its page while its
    // click is still being handled.
    QObject::connect(&scene(), &PageGraphicsScene::eventTriggered, &window, [&](const Event& event) {
        if (event.type == EventType::Click)
            live<DynamicPanelElement>(panel).setCurrentPanel("second", nullptr);
    });

    // The button belongs to the panel's page, so that page's id is passed and not the outer one's.
    pageView().performEffect(first.GetId(), button.GetId(), 7);
    // A rotation other than 0 proves that the effect has begun; clicking earlier would not test
    // the case.
    ASSERT_TRUE(test_support::spinUntil([&] { return itemOf(button, &first)->rotation() != 0; }));
    click({650, 150});
    EXPECT_EQ(itemOf(button, &first), nullptr);
    EXPECT_EQ(colorAt({650, 150}), Qt::green);

    // The seek shows the panel's first page again, with the button on it.
    seek(2000);
    EXPECT_EQ(colorAt({650, 150}), Qt::blue);
}

TEST_F(PageSceneTest, TheHostMayCloseThePlayerFromWithinAClick)
{
    builder::AddTrigger(course.addPicture(page, Qt::red).GetTriggers());
    open();
    // close() runs within the delivery of the click, so the rest of the mouse handling must do
    // without the page.
    QObject::connect(&scene(), &PageGraphicsScene::eventTriggered, &window, [this](const Event& event) {
        if (event.type == EventType::Click)
            player->close();
    });

    click({50, 50});
    EXPECT_EQ(pageView().page(), nullptr);
}

TEST_F(PageSceneTest, APanelMovesWithinThePageAndStaysClosed)
{
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {600, 100, 200, 200});
    panel.SetMovable(true);
    panel.SetClosable(true);
    addPanelPage(panel, "first", Qt::red);
    open();

    // The panel moves by as much as the pointer, here by -100, 50.
    drag({600, 100}, {500, 150});
    EXPECT_EQ(itemOf(panel)->pos(), QPointF(500, 150));
    // A target far outside the page leaves the panel in the nearest corner, the top right one.
    drag({500, 150}, {5000, -300});
    EXPECT_EQ(itemOf(panel)->sceneRect().topRight(), scene().sceneRect().topRight());

    // The close button is 22 in and 22 down from the panel's top right corner, wherever the panel
    // was dragged.
    click(itemOf(panel)->sceneRect().topRight().toPoint() + QPoint(-22, 22));
    seek(2000);
    EXPECT_FALSE(itemOf(panel)->isVisible());
}

TEST_F(PageSceneTest, APageHasOneTextSelection)
{
    auto& upper = course.addText(page, "<p>One two three</p>", {100, 100, 400, 60});
    // The second text is on a layer of its own, so the single selection must hold across layers.
    course.addText(course.addLayer(page).GetElements(), "<p>Four five</p>", {100, 300, 400, 60});
    open();
    const QSignalSpy selections(&pageView(), &PageView::selectionChanged);
    // Joins the selections of all text editors in the scene. Two at a time would show up as both
    // texts run together.
    const auto selectedTexts = [this] {
        QStringList texts;
        for (const QGraphicsItem* item : scene().items()) {
            const auto* proxy = qgraphicsitem_cast<const QGraphicsProxyWidget*>(item);
            if (const auto* edit = proxy ? qobject_cast<QTextEdit*>(proxy->widget()) : nullptr)
                texts << edit->textCursor().selectedText();
        }
        return texts.join("");
    };

    drag({102, 120}, {490, 120});
    ASSERT_EQ(selections.count(), 1);
    EXPECT_EQ(selections[0][0], "One two three");
    const QRect box = pageView().graphicsView()->mapRectFromScene(itemOf(upper)->sceneRect());
    // The third argument of the signal is a rectangle in global coordinates and has to be mapped
    // back to the view.
    EXPECT_TRUE(box.contains(pageView().graphicsView()->mapFromGlobal(selections[0][2].toRect().center())));

    drag({102, 320}, {490, 320});
    EXPECT_EQ(selectedTexts(), "Four five");
    // A right click keeps the selection; only the left click after it clears it.
    click({900, 500}, Qt::RightButton);
    EXPECT_EQ(selectedTexts(), "Four five");
    click({900, 500});
    EXPECT_EQ(selectedTexts(), "");
}

TEST_F(PageSceneTest, AssignmentsReachInputBoxesAndTextsAndOutlastASeek)
{
    auto& input = course.add<ztc::ElementInputText>(page, {100, 100, 300, 60});
    auto& text = course.addText(page, "<p>Score</p>", {100, 300, 400, 60});
    open();
    const auto literal = [](const char* content) { return ztc::Operand(ztc::OperandType::Text, 0, content); };
    const ztc::Operand undefined(ztc::OperandType::Expression, 0, "undefined");

    // An input box takes the first number in the text and cuts it after two decimals: "abc12.345x"
    // gives "12.34". Text without a number empties it, and an undefined value counts as 0.
    const std::pair<ztc::Operand, const char*> cases[] = {
        {literal("abc12.345x"), "12.34"}, {literal("-7"), "-7"}, {literal("abc"), ""}, {undefined, "0"}};
    for (const auto& [value, expected] : cases) {
        pageView().setElementProperty(input.GetId(), "text", value);
        EXPECT_EQ(live<InputTextElement>(input).currentText(), expected);
    }
    EXPECT_FALSE(pageView().setElementProperty(input.GetId(), "width", literal("1")).isValid());

    // The call answers the value from before the assignment; the new one is read after the seek.
    EXPECT_EQ(pageView().setElementProperty(text.GetId(), "text", undefined).toString(), "Score");
    seek(3000);
    EXPECT_EQ(live<TextElement>(text).currentText(), "Undefined");
}

TEST_F(PageSceneTest, LearningRebuildsTheSummary)
{
    auto& summary = course.add<ztc::ElementSummaryControl>(page, {0, 0, 1280, 720});
    open();
    const QImage before = test_support::grab(pageView(), "summary-unlearned");
    const ElementItem* first = itemOf(summary);

    player->setLearned(true);
    // The old item is only marked as retired during the call, so it is looked at before events are
    // drained.
    EXPECT_TRUE(first->isRetired());
    test_support::drainEvents();
    EXPECT_FALSE(itemOf(summary)->isRetired());
    EXPECT_NE(test_support::grab(pageView(), "summary-learned"), before);
}

} // namespace
