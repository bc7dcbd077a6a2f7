/*
 * Drives a page through the editor's wrappers and checks both what it answers and what it
 * announces by signal. The fixture makes a courseware with one story and one page, and the tests
 * add layers, resources or elements to it, at times writing straight to the wrapped model. Signals
 * are recorded by lambdas into local lists, so a change made before the connect goes unrecorded.
 * The layer tests cover naming, removal, the current layer and the z order; the others cover the
 * snapshot, times and properties, videos that play by themselves and the search for web widgets.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/services/settings/global_settings.h"
#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "model/elements/element_factory_manager.h"
#include "model/layer.h"
#include "model/state.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"

#include "tests/support/qt/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTranslator>

#include <functional>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so layers and resource records made in one test
// are not there in the next.
struct APage : testing::Test
{
    APage() { page = courseware.newStory(0)->newPage(0); }

    /// The base layer B (z 0) and P, Q, R, S with the z values 1 to 4.
    QList<Layer*> stack()
    {
        QList<Layer*> layers{page->baseLayer()};
        for (int z = 1; z <= 4; ++z) {
            Layer* layer = page->newLayer(0);
            // The z value is written straight to the model, so the stack starts at 1 to 4 whatever
            // newLayer gave the layer.
            layer->model()->SetIndex(z);
            layers.append(layer);
        }
        return layers;
    }

    QList<int> zValues(const QList<Layer*>& layers) const
    {
        // The values come in the order of the given list, not in z order, so a position in the
        // result stands for the same layer before and after a move.
        QList<int> values;
        for (const Layer* layer : layers)
            values.append(layer->zValue());
        return values;
    }

    // Declared before page, so the page handle is released first when the fixture goes.
    Courseware courseware;
    SharedPage page;
};

} // namespace

TEST_F(APage, NamesNewLayersWithTheFirstFreeNumber)
{
    EXPECT_EQ(page->baseLayer()->name(), QStringLiteral("BaseLayer"));
    Layer* first = page->newLayer(0);
    Layer* second = page->newLayer(0);
    EXPECT_EQ(first->name(), QStringLiteral("Layer1"));
    EXPECT_EQ(second->name(), QStringLiteral("Layer2"));
    EXPECT_EQ(first->color(), QStringLiteral("#ECE050"));
    EXPECT_EQ(second->color(), QStringLiteral("#ED5799"));
    // After the rename the names in use are BaseLayer, Layer3 and Layer2. Number 1 is free again
    // and is taken; counting on from the highest would have given Layer4.
    first->setName(QStringLiteral("Layer3"));
    EXPECT_EQ(page->newLayer(0)->name(), QStringLiteral("Layer1"));

    auto pasted = std::make_unique<ztc::Layer>(501);
    pasted->SetName("Text");
    // With true a taken name is made unique: the first "Text" is free and stays, the second
    // becomes "Text-1". With false, as for layer 503 below, the name is kept although it is a
    // duplicate. The ids differ, so the refusal of a known id plays no part in these three calls.
    Layer* text = page->addLayer(std::move(pasted), true);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name(), QStringLiteral("Text"));
    auto again = std::make_unique<ztc::Layer>(502);
    again->SetName("Text");
    EXPECT_EQ(page->addLayer(std::move(again), true)->name(), QStringLiteral("Text-1"));
    auto kept = std::make_unique<ztc::Layer>(503);
    kept->SetName("Text");
    EXPECT_EQ(page->addLayer(std::move(kept), false)->name(), QStringLiteral("Text"));
    // A layer whose id the page has is refused.
    EXPECT_FALSE(page->addLayer(std::make_unique<ztc::Layer>(501), true));
}

// The base layer reads "Base Layer" in English while it keeps its automatic name.
TEST_F(APage, GivesAPastedLayerThatReadsAsTheBaseLayerAnotherName)
{
    QTranslator english;
    ASSERT_TRUE(
        english.load(GlobalSettings::installedPath(GlobalSettings::instance()->translatorsDir) + "/velbor_en.qm"));
    QCoreApplication::installTranslator(&english);
    // This is the precondition of the test. The stored name is "BaseLayer", so a pasted "Base
    // Layer" clashes only with the displayed, translated name; without the translation there would
    // be no clash and no "-1".
    ASSERT_EQ(page->baseLayer()->displayName(), QStringLiteral("Base Layer"));
    auto pasted = std::make_unique<ztc::Layer>(501);
    pasted->SetName("Base Layer");
    EXPECT_EQ(page->addLayer(std::move(pasted), true)->name(), QStringLiteral("Base Layer-1"));
    // The translator was installed for the whole application, so it is taken out again for the
    // tests that follow to see untranslated names.
    QCoreApplication::removeTranslator(&english);
}

TEST_F(APage, KeepsItsBaseLayer)
{
    Layer* other = page->newLayer(0);
    QList<QList<Id>> announced;
    QObject::connect(page.Get(), &Page::layersAboutToBeRemoved, [&](const QList<Id>& ids) { announced.append(ids); });
    // The base layer in the list refuses the whole call: the other layer stays too, which leaves
    // the count at 2, and nothing is announced.
    page->remveLayersByIds({other->id(), page->baseLayer()->id()});
    EXPECT_EQ(page->layerCount(), 2);
    EXPECT_TRUE(announced.isEmpty());

    // The id is read before the removal, so the layer pointer is not needed afterwards.
    const Id id = other->id();
    page->remveLayersByIds({id, 12345});
    EXPECT_EQ(page->layerCount(), 1);
    // No layer has the id 12345. It does not stop the removal of the other one, and the signal
    // passes the list on as it was given, so a listener has to cope with ids that it cannot find.
    EXPECT_EQ(announced, QList<QList<Id>>({{id, 12345}}));
    EXPECT_EQ(page->model()->GetLayerCount(), 1);
}

TEST_F(APage, AlwaysHasACurrentLayerThatExists)
{
    // The page's first layer is current from the start, also for a page read from a model that has layers.
    PageSelectionModel& selection = *page->selectionModel();
    EXPECT_EQ(selection.currentLayer(), page->baseLayer());
    Layer* other = page->newLayer(0);
    // Adding a layer does not make it the current one.
    EXPECT_EQ(selection.currentLayer(), page->baseLayer());
    SharedPage copy = courseware.pageManager()->copyPage(page->id(), true, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->selectionModel()->currentLayer(), copy->baseLayer());

    selection.setCurrentLayer(other);
    const Id id = other->id();
    QList<const Layer*> currentWhenAnnounced;
    QObject::connect(page.Get(), &Page::layersAboutToBeRemoved,
                     [&] { currentWhenAnnounced.append(selection.currentLayer()); });
    page->remveLayersByIds({id});
    // The signal comes before the removal, yet the selection has already moved to the base layer
    // by then, so a listener does not find the layer that is about to go as the current one.
    EXPECT_EQ(currentWhenAnnounced, QList<const Layer*>({page->baseLayer()}));
    EXPECT_EQ(selection.currentLayer(), page->baseLayer());
    EXPECT_TRUE(page->baseLayer()->isSelected());
}

TEST_F(APage, StacksLayersAboveTheBase)
{
    const QList<Layer*> all = stack();
    Layer* P = all[1];
    Layer* Q = all[2];
    Layer* R = all[3];
    Layer* S = all[4];
    // Holds the z values 0 to 4 by layer id, for putting the stack back before each move.
    const QHash<Id, int> start = page->layersZValues();
    int signals_ = 0;
    // Connected after the stack is built, so the count starts with the first restore in the loop.
    QObject::connect(page.Get(), &Page::layersZValuesChanged, [&] { ++signals_; });

    struct Case
    {
        // Printed when the row fails, as the loop itself gives no hint which move went wrong.
        const char* name;
        std::function<void()> move;
        QList<int> expected; // B, P, Q, R, S
    };
    // The last two rows use zMoveTo. P goes directly above R, to 3 + 1 = 4, and S makes room by
    // going from 4 to 5, while the gap at 1 stays open. The same call with the base layer as the
    // one to move changes nothing.
    const Case cases[] = {
        {"up",
         [&] {
             // Q and R pass S as a block: they go from 2 and 3 to 3 and 4, and S drops to the free
             // 2.
             page->zMoveUp({Q, R});
         },
         {0, 1, 3, 4, 2}},
        {"down",
         [&] {
             // The mirror of the row above: Q and R take 1 and 2, and P, which they pass, rises to
             // 3. The base layer is not passed.
             page->zMoveDown({Q, R});
         },
         {0, 3, 1, 2, 4}},
        {"top",
         [&] {
             // The highest value is 4, so P and R get 5 and 6 and keep their order among
             // themselves. The others are not renumbered, which leaves gaps at 1 and 3.
             page->zMoveToTop({P, R});
         },
         {0, 5, 2, 6, 4}},
        {"bottom",
         [&] {
             // Q and R go to -2 and -1, and the base layer gives way to -3 so that it stays
             // beneath them. Z values can thus be negative, and the base layer is not tied to 0.
             page->zMoveToBottom({Q, R});
         },
         {-3, 1, -2, -1, 4}},
        {"above", [&] { page->zMoveTo(P, R); }, {0, 4, 2, 3, 5}},
        {"base stays", [&] { page->zMoveTo(all[0], R); }, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // Each row starts from the same stack, so the expected values do not depend on the order
        // of the rows.
        page->setLayersZValues(start);
        c.move();
        EXPECT_EQ(zValues(all), c.expected) << c.name;
    }
    page->setLayersZValues(start);
    EXPECT_EQ(zValues(all), QList<int>({0, 1, 2, 3, 4}));
    // Seven restores and five moves make 12. A restore counts even where it changes nothing, as
    // before the first row, while the refused move of the base layer is silent.
    EXPECT_EQ(signals_, 12);
    page->setLayersZValues({});
    // An empty map is no change and sends no signal.
    EXPECT_EQ(signals_, 12);

    // Q and R still have S above them, but a selection that holds the top layer, like {R, S},
    // cannot go up. P has only the base layer beneath it and so cannot go down. An empty selection
    // cannot move.
    EXPECT_TRUE(page->zCanMoveUp({Q, R}));
    EXPECT_FALSE(page->zCanMoveUp({R, S}));
    EXPECT_FALSE(page->zCanMoveDown({P}));
    EXPECT_FALSE(page->zCanMoveToTop({S}));
    EXPECT_TRUE(page->zCanMoveToBottom({S}));
    EXPECT_FALSE(page->zCanMoveUp({}));
}

TEST_F(APage, ShowsTheSnapshotThatItsFileHoldsWhenItArrivesLaterAndNoneOnceItGoes)
{
    // Opening fetches the files of a courseware after the page list first asks for the thumbnails.
    courseware.setResRootDir(test_support::scratchPath());
    // Only the record is added, without a file. The page therefore knows the id of its snapshot
    // but has no picture yet.
    courseware.model()->GetResources().Add("thumb", "png", "thumb", {}, 0, {}, "picture", ztc::ResourceLocation::Local);
    page->setSnapshotResId(QStringLiteral("thumb"));
    EXPECT_TRUE(page->snapshot().isNull());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The path comes from the page itself, so the snapshot id has to be set before the file can be
    // written where the page will look.
    ASSERT_TRUE(picture.save(page->snapshotFileName(), "PNG"));
    EXPECT_EQ(page->snapshot().size(), QSize(8, 8));
    // The page holds no decoded copy of its own, which would answer for a file that is gone.
    ASSERT_TRUE(QFile::remove(page->snapshotFileName()));
    // With the file removed the record and the id are still there, so only a fresh look at the
    // disk gives the null result.
    EXPECT_TRUE(page->snapshot().isNull());
}

TEST_F(APage, HandsWhoeverHearsOfANewSnapshotThePictureItsFileHolds)
{
    courseware.setResRootDir(test_support::scratchPath());
    courseware.model()->GetResources().Add("thumb", "png", "thumb", {}, 0, {}, "picture", ztc::ResourceLocation::Local);
    // Unheard, the change still takes.
    page->setSnapshotResId(QStringLiteral("thumb"));
    // The file can be written only while the id is set, as snapshotFileName depends on it. The id
    // is then cleared, so that setting it again below is a real change with the picture already in
    // place.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(page->snapshotFileName(), "PNG"));
    page->setSnapshotResId({});
    EXPECT_TRUE(page->snapshotResId().isEmpty());
    QList<QSize> heard;
    QObject::connect(page.Get(), &Page::snapshotChanged,
                     [&](const QPixmap& snapshot) { heard.append(snapshot.isNull() ? QSize() : snapshot.size()); });
    page->setSnapshotResId(QStringLiteral("thumb"));
    page->setSnapshotResId(QStringLiteral("thumb"));
    page->setSnapshotResId({});
    // Three calls give two entries: setting the id sends the 8 by 6 picture, repeating it sends
    // nothing, and clearing it sends a null pixmap, which the lambda records as QSize().
    EXPECT_EQ(heard, QList<QSize>({QSize(8, 6), QSize()}));
}

TEST_F(APage, PropertiesAnnounceChangesAndTimesKeepTheLength)
{
    QList<qint64> starts;
    QObject::connect(page.Get(), &Page::startTimeChanged, [&](qint64 time) { starts.append(time); });
    // Written to the model, past the page's own setters, so these two lines send no
    // startTimeChanged.
    page->model()->SetStartTime(0);
    page->model()->SetEndTime(3000);
    // The page already starts at 0, so this move is not announced.
    page->moveStartTime(0);
    page->moveStartTime(1000);
    EXPECT_EQ(starts, QList<qint64>({1000}));
    // Moving the start carries the end along: the length is 3000 - 0, so the end becomes 1000 +
    // 3000 = 4000.
    EXPECT_EQ(page->endTime(), 4000);

    QList<PageProperty> properties;
    QObject::connect(page.Get(), &Page::propertyChanged, [&](PageProperty change) { properties.append(change); });
    page->setProhibitSkipPage(true);
    page->setProhibitSkipPage(true);
    page->setRecordLeavingStateEnabled(true);
    // The repeated setProhibitSkipPage(true) changes nothing and is missing from the list.
    EXPECT_EQ(properties,
              QList<PageProperty>({PageProperty::ProhibitSkipPage, PageProperty::RecordLeavingStateEnabled}));

    page->model()->SetBackgroundColor("no colour");
    // A text that is no colour reads as white, so callers get a colour they can paint with.
    EXPECT_EQ(page->backgroundColor(), QColor(Qt::white));
    page->setBackgroundUrl(QStringLiteral("/nowhere.png"));
    EXPECT_FALSE(page->isModified());

    // A panel page is as large as its elements; one without any is 1 by 1.
    const SharedPage panel = courseware.pageManager()->newPage(0, false);
    panel->updateContentSize();
    EXPECT_EQ(panel->contentSize(), QSize(1, 1));
    page->updateContentSize();
    // A page of a story takes the size of the courseware, unlike the panel page above.
    EXPECT_EQ(page->contentSize(), courseware.size());
}

TEST_F(APage, AutoPlayingVideosBecomeTimedTriggersOnce)
{
    const ztc::PagePtr model = page->sharedModel();
    // Both videos play by themselves, but only this one has a resource. The other one must not get
    // a trigger.
    auto video = std::make_unique<ztc::ElementVideo>(0);
    video->SetResId("film");
    video->SetAutoPlay(true);
    auto silent = std::make_unique<ztc::ElementVideo>(0);
    silent->SetAutoPlay(true);
    // The raw pointer stays good after the move below, as the video itself does not move, only its
    // ownership.
    ztc::ElementVideo* played = video.get();
    model->GetLayerAt(0)->GetElements().AddElement(std::move(video));
    model->GetLayerAt(0)->GetElements().AddElement(std::move(silent));

    page->resetAutoPlayVideoToTrigger();
    // The second call has to find nothing left to do. The first one switched autoplay off on the
    // video it turned into a trigger, so no second trigger is made for it.
    page->resetAutoPlayVideoToTrigger();

    // The trigger belongs to the page, not to the layer that holds the video.
    ASSERT_EQ(model->GetTriggers().GetCount(), 1);
    const ztc::Trigger* trigger = model->GetTriggers().GetAt(0);
    EXPECT_EQ(trigger->GetConditionType(), ztc::ConditionType::TimelinePosition);
    const auto* play = trigger->GetCaseAt(0)->GetActionAt(0)->As<ztc::MediaAction>();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->targetId, played->GetId());
    EXPECT_EQ(trigger->GetCaseAt(0)->GetName(), "case1");
    EXPECT_FALSE(played->IsAutoPlay());
}

// A web widget is on the page wherever it sits: at the top of a layer, among a group's members at any depth, or as
// the look of a state; a page without one holds none.
TEST_F(APage, HoldsAWebWidgetWhereverItSits)
{
    const ztc::ElementFactoryManager& factories = page->elementFactoryManager();
    // Makes a new element at each call, because each place that takes one takes over its
    // ownership.
    const auto widget = [&] { return factories.CreateElement(ztc::ElementWidget::kTypeName); };
    const struct
    {
        const char* name;
        // Puts the elements into the given manager, which is that of the base layer. The last row
        // leaves it alone and works on the page member of the fixture instead.
        std::function<void(ElementManager&)> place;
        bool held;
    } rows[] = {
        {"none",
         [](ElementManager& elements) {
             elements.addElement(QStringLiteral("rect"), 0, {0, 0});
         },
         false},
        {"top_level", [&](ElementManager& elements) { elements.addElement(widget(), nullptr); }, true},
        {"in_a_group",
         [&](ElementManager& elements) {
             Element* member = elements.addElement(widget(), nullptr);
             ASSERT_TRUE(
                 elements.buildGroup({elements.addElement(QStringLiteral("rect"), 0, {0, 0}), member}, 0, false));
         },
         true},
        {"in_a_group_of_a_group",
         [&](ElementManager& elements) {
             Element* inner = elements.buildGroup(
                 {elements.addElement(widget(), nullptr), elements.addElement(QStringLiteral("rect"), 0, {0, 0})}, 0,
                 false);
             // Without the inner group the outer one would hold no nested member, and the row
             // would no longer test any depth.
             ASSERT_TRUE(inner);
             ASSERT_TRUE(
                 elements.buildGroup({elements.addElement(QStringLiteral("rect"), 0, {0, 0}), inner}, 0, false));
         },
         true},
        {"a_state_look",
         [&](ElementManager& elements) {
             auto owner = factories.CreateElement("rect");
             // The default state has the same name as the state added below, whose look is the
             // widget. The widget is therefore no element of the layer itself and is found only by
             // looking into the states of its owner.
             owner->SetDefaultStateName("normal");
             auto state = std::make_unique<ztc::State>("normal", 0);
             state->addElement(widget());
             owner->GetStates().Add(std::move(state));
             // Makes sure that the look has come along with its owner; otherwise the row would
             // fail for a reason other than the search.
             ASSERT_EQ(elements.addElement(std::move(owner), nullptr)->allStatesElements().size(), 1);
         },
         true},
        {"on_a_layer_above",
         [&](ElementManager&) { page->newLayer(0)->elementManager()->addElement(widget(), nullptr); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new page for each row, so that a widget placed by an earlier row cannot make a later
        // one pass.
        SharedPage shown = courseware.storyAt(0)->newPage(0);
        // Rows reach the page through the fixture member, so the new page has to stand there while
        // the row runs. The swap at the end of the loop puts the fixture's own page back.
        std::swap(page, shown);
        // A failed ASSERT inside a row only leaves that row's lambda. This macro ends the test as
        // well, so the search is not checked on a half built page.
        ASSERT_NO_FATAL_FAILURE(row.place(*page->baseLayer()->elementManager()));
        EXPECT_EQ(page->containsWidgetElement(), row.held);
        std::swap(page, shown);
    }
}
