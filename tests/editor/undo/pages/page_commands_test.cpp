/*
 * Checks the undo commands for pages, layers and page backgrounds, from a table of cases that goes
 * to UNDO_COMMAND_CASES and from single tests of harder sequences. Many of the single tests take
 * the whole document as text with sameDocument, push commands, undo and redo, and compare the
 * texts with sameText. Between the steps some of them clean the resources and mark the courseware
 * as saved, or run deferred deletes, so that a command can't lean on records or objects that were
 * merely still around. Helpers build the background command, gather layers for a paste and collect
 * element ids.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_background.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/pages/page_background_command.h"
#include "editor/undo/pages/page_change_properties_command.h"
#include "editor/undo/pages/page_values.h"
#include "editor/undo/pages/paste_layers_command.h"
#include "editor/undo/stories/story_commands.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/resource.h"
#include "model/triggers/trigger_action.h"
#include "model/variables/variable_manager.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using undo_test::sameDocument;
using undo_test::sameText;

/// The page panel's way, but with the command made before the change, so that it records the flags of before; the
/// panel may as well leave the change to the first redo.
QUndoCommand* changeBackground(FixtureCourseware& fixture, const QColor& color, bool toAll)
{
    Courseware& courseware = fixture.courseware();
    Page& page = fixture.page(11);
    QMap<Page*, PageBackground> others;
    // Collects the background of every other story page, whether or not the change is for all. The
    // map is keyed by page, so the direction of the loop has no effect on the result.
    for (int i = courseware.storyPageCount() - 1; i >= 0; --i) {
        if (Page* other = courseware.storyPageAt(i); other != &page)
            others.insert(other, page_util::backgroundOf(*other));
    }
    // The old setting holds two things, the page's own background and the one applied to all
    // pages, since undo has to put both back.
    const PageBackgroundSetting old{page_util::backgroundOf(page), courseware.appliedBackground()};
    // The applied background stays the old one unless the change is for all; then it becomes the
    // same as the page's new one.
    PageBackgroundSetting changed{{color, {}, PageBackground::Colour, toAll}, old.applied};
    if (toAll)
        changed.applied = changed.current;
    auto* command = new undo_cmds::PageBackgroundCommand(page, changed, old, others);
    // The page already has its new background when the caller pushes the command, so the first
    // redo must also work on a page that is changed already.
    page_util::setBackground(page, changed);
    return command;
}

// The new layer gets the fixed id 206, so that the cases which move layers can name it.
void addLayerAboveBase(FixtureCourseware& fixture)
{
    fixture.page(11).newLayer(201)->model()->SetId(206);
}

// The layers come from page 11 of the source, in the order of the ids given. The list holds plain
// pointers, so the source must be alive during this call.
LayerMimeData layersOf(FixtureCourseware& source, std::initializer_list<Id> ids)
{
    QList<const Layer*> layers;
    for (const Id id : ids)
        layers.append(&source.layer(11, id));
    return LayerMimeData(layers, false);
}

std::vector<CommandCase> pageCases()
{
    using namespace undo_cmds;
    return {
        {"RenamePage", [](FixtureCourseware& f) { return new RenamePageCommand(f.page(11), QStringLiteral("Intro")); }},
        {"PrimaryMediaFullscreen",
         [](FixtureCourseware& f) { return new SetPrimaryMediaFullscreenCommand(f.page(11), true); }},
        {"HidePlayControls",
         [](FixtureCourseware& f) { return new PageChangePropertiesCommand(f.page(11), true, 78); }},
        {"ProhibitSkipPage",
         [](FixtureCourseware& f) { return new PageChangePropertiesCommand(f.page(12), true, 77); }},
        {"UnknownPageProperty",
         [](FixtureCourseware& f) { return new PageChangePropertiesCommand(f.page(11), true, 90); },
         {},
         false},
        {"BackgroundColour", [](FixtureCourseware& f) { return changeBackground(f, Qt::red, false); }},
        {"BackgroundToAllStoryPages", [](FixtureCourseware& f) { return changeBackground(f, Qt::green, true); }},
        {"AddLayer", [](FixtureCourseware& f) { return new AddLayerCommand(f.page(11), 201); }},
        {"RemoveLayerWithAPanel",
         [](FixtureCourseware& f) { return new RemoveLayersCommand(f.page(11), {&f.layer(11, 202)}); }},
        {"SetCurrentLayer",
         [](FixtureCourseware& f) { return new SetCurrentLayerCommand(f.page(11), 202); },
         {},
         false},
        {"ExpandLayer", [](FixtureCourseware& f) { return new ChangeLayerExpandedCommand(f.page(11), 202, true); }},
        {"MoveLayerDown",
         [](FixtureCourseware& f) {
             return new MoveLayersCommand(f.page(11), {&f.layer(11, 202)}, MoveLayersCommand::Down);
         },
         addLayerAboveBase},
        {"MoveLayerAboveAnother", [](FixtureCourseware& f) { return new MoveToLayerCommand(f.page(11), 206, 202); },
         addLayerAboveBase},
        {"PasteLayersOfThisCourseware",
         [](FixtureCourseware& f) {
             return new PasteLayersCommand(f.page(12), layersOf(f, {201, 202}), ResolveConflictMethod::NoConflict);
         }},
        {"PasteLayersOfAnotherCourseware",
         [](FixtureCourseware& f) {
             // This courseware is destroyed when the lambda returns, before the command is run.
             // The paste therefore has to carry layers, variables and panel pages with it.
             FixtureCourseware other(QStringLiteral("other"));
             return new PasteLayersCommand(f.page(12), layersOf(other, {201, 202}),
                                           ResolveConflictMethod::AddAsNewVariables);
         }},
    };
}

/// Every element id on the page, members of groups and of states included, as often as it occurs.
std::multiset<int> elementIds(const ztc::Page& page)
{
    // A multiset keeps an id that occurs twice, which is just what noIdTwice looks for.
    std::multiset<int> ids;
    // The function is held in a std::function because it calls itself by name, for children of
    // groups as well as for members of states. Groups inside states are reached that way too.
    std::function<void(const ztc::Element&)> visit = [&](const ztc::Element& element) {
        ids.insert(element.GetId());
        for (const ztc::Element* child : element.GetChildren())
            visit(*child);
        for (const ztc::State* state : element.GetStates()) {
            for (const ztc::Element* member : state->GetElements())
                visit(*member);
        }
    };
    for (const ztc::Layer* layer : page.GetLayers()) {
        for (const ztc::Element* element : layer->GetElements())
            visit(*element);
    }
    return ids;
}

// A set drops repeats, so the sizes differ as soon as one id occurs twice: 5, 5, 7 gives two
// against three. An empty page passes.
bool noIdTwice(const std::multiset<int>& ids)
{
    return std::set<int>(ids.begin(), ids.end()).size() == ids.size();
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Pages, pageCases());
} // namespace undo_test

// Removing layer 202 also takes its panel 114, the panel's page 32 and the last use of "pic-2".
// Undo has to rebuild all of these after the record has been cleaned away.
TEST(PageCommands, ALayerComesBackWithItsFilesAndPanelsAfterACleanAndASave)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    const QString before = sameDocument(courseware);
    fixture.stack().push(new undo_cmds::RemoveLayersCommand(fixture.page(11), {&fixture.layer(11, 202)}));
    // Deletion of the page is deferred, so it has to be run here before the test can see that page
    // 32 is gone.
    FixtureCourseware::runDeferredDeletes();
    ASSERT_FALSE(courseware.pageById(32)) << "the panel page dies with its panel";

    courseware.resourceManager()->clean(QString());
    ASSERT_FALSE(courseware.resourceManager()->contains(QStringLiteral("pic-2")));
    courseware.markSaved();
    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();

    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("pic-2")));
    // A record alone is not enough; the picture's file has to be on disk as well.
    EXPECT_TRUE(QFileInfo::exists(courseware.resourceLocalFileName(QStringLiteral("pic-2"))));
    auto* panel = dynamic_cast<DynamicPanelElement*>(fixture.page(11).elementById(114));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->panelCount(), 1);
    // Compares pointers: the panel must show the very page object that the courseware finds under
    // 32, not a second one with the same content.
    EXPECT_EQ(panel->panelPage(0), courseware.pageById(32));
    // The save came after the removal, so undoing the removal moves away from the saved state and
    // counts as a change.
    EXPECT_TRUE(courseware.isModified());
    EXPECT_TRUE(sameText(before, sameDocument(courseware)));
}

TEST(PageCommands, LayersFromAnotherCoursewareBringTheirVariablesPanelsAndReferences)
{
    FixtureCourseware fixture;
    FixtureCourseware other(QStringLiteral("other"));
    Courseware& courseware = fixture.courseware();
    Page& page = fixture.page(11);
    const int variablesBefore = courseware.variableManager()->GetCount();
    // The copied base layer has an exercise whose target is a member of the group.
    ztc::DragDropExercise::Question question;
    // The question has to be added before layersOf gathers the layers for the command. Its target
    // 105 must be replaced by the id of the copied group member.
    question.inputTarget = 105;
    other.layer(11, 201).model()->GetExercise().AddQuestion(question);
    const int stateId = other.page(11).elementById(109)->model()->GetStates().GetAt(0)->GetId();
    auto* command =
        new undo_cmds::PasteLayersCommand(page, layersOf(other, {201, 202}), ResolveConflictMethod::AddAsNewVariables);
    // The stack owns the command from here on. The pointer stays usable below because the command
    // remains on the stack.
    fixture.stack().push(command);

    // Two layers of the page and two pasted ones; the copies lie on top, at indices 2 and 3.
    ASSERT_EQ(page.layerCount(), 4);
    EXPECT_TRUE(noIdTwice(elementIds(*page.model())));
    EXPECT_EQ(courseware.variableManager()->GetCount(), variablesBefore + 1) << "only what the layers use";
    // The map leads from a variable's id in the source to its id here. The trigger's assignment is
    // checked against this value further down.
    const int newScore = command->genVariableMap().value(1);
    EXPECT_NE(newScore, 1);

    // The copy of the rectangle's trigger shows the copy of the upper layer and sets the new variable.
    const Layer* pastedBase = page.layerAt(2);
    const Layer* pastedUpper = page.layerAt(3);
    // The copies have new ids, so the elements are found by what sets them apart: the rectangle
    // has triggers, the group has two children, and the state owner has states.
    const ztc::Element* rect = nullptr;
    for (const ztc::Element* element : pastedBase->model()->GetElements()) {
        if (!element->GetTriggers().IsEmpty())
            rect = element;
    }
    ASSERT_TRUE(rect);
    const ztc::Element* group = nullptr;
    const ztc::Element* stateOwner = nullptr;
    for (const ztc::Element* element : pastedBase->model()->GetElements()) {
        if (element->GetChildren().GetCount() == 2)
            group = element;
        if (!element->GetStates().IsEmpty())
            stateOwner = element;
    }
    ASSERT_TRUE(group && stateOwner);
    ASSERT_EQ(pastedBase->model()->GetExercise().questions.size(), 1u);
    // In the source, 105 is the group's first member, so the copied question must point to the
    // first member of the copied group.
    EXPECT_EQ(pastedBase->model()->GetExercise().questions.front().inputTarget, group->GetChildren().GetAt(0)->GetId());
    EXPECT_NE(group->GetChildren().GetAt(0)->GetId(), 105);
    EXPECT_NE(stateOwner->GetStates().GetAt(0)->GetId(), stateId);
    const ztc::TriggerCase& click = *rect->GetTriggers().GetAt(0)->GetCaseAt(0);
    // The first action must show the pasted upper layer, not layer 202 of this page, which has the
    // id that the source's action used.
    EXPECT_EQ(click.GetActionAt(0)->As<ztc::ShowLayerAction>()->targetId, pastedUpper->id());
    EXPECT_EQ(click.GetActionAt(1)->As<ztc::AssignmentAction>()->lvalue.id, newScore);

    // The panels show new pages that came along.
    for (const Layer* layer : {pastedBase, pastedUpper}) {
        // Pages 31 and 32 exist in both coursewares. A copied panel that still showed one of these
        // ids would share its page with the original panel.
        for (const Page* panelPage : layer->relatedPages()) {
            EXPECT_NE(panelPage->id(), 31);
            EXPECT_NE(panelPage->id(), 32);
            EXPECT_EQ(courseware.pageById(panelPage->id()), panelPage);
        }
    }
    EXPECT_EQ(pastedBase->relatedPages().size(), 1);

    // The text is taken after the first redo and compared after the second, so the new ids must
    // come out the same both times.
    const QString pasted = sameDocument(courseware);
    fixture.stack().undo();
    EXPECT_EQ(courseware.variableManager()->GetCount(), variablesBefore);
    fixture.stack().redo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_TRUE(sameText(pasted, sameDocument(courseware)));
    EXPECT_EQ(courseware.variableManager()->GetCount(), variablesBefore + 1) << "only what the layers use";
}

TEST(PageCommands, UndoingABackgroundForAllGivesEachPageItsOwnAndTheAppliedOneBack)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    const QColor second = fixture.page(12).backgroundColor();
    // An empty colour is stored and the default is merely shown. Undo must give back the empty
    // value and not write the default colour into the page.
    fixture.page(21).model()->SetBackgroundColor({}); // It shows the default colour.
    fixture.stack().push(changeBackground(fixture, Qt::green, true));
    EXPECT_EQ(fixture.page(21).backgroundColor(), QColor(Qt::green));
    EXPECT_TRUE(courseware.appliedBackground().applyToAll);

    // A page removed and put back meanwhile is found again by its id.
    Story& story = *courseware.storyAt(0);
    // The page is rebuilt from its text under the same id 12. The deferred deletes destroy the old
    // object, so a page pointer kept by the command would no longer be valid at the undo.
    const QString xml = page_util::toXml(fixture.page(12));
    story.removePageAt(1);
    FixtureCourseware::runDeferredDeletes();
    ASSERT_TRUE(story.insertPage(1, xml, 12, false));
    fixture.stack().undo();
    EXPECT_EQ(fixture.page(12).backgroundColor(), second);
    EXPECT_EQ(fixture.page(11).backgroundColor(), QColor(QStringLiteral("#ff336699")));
    EXPECT_EQ(fixture.page(21).model()->GetBackgroundColor(), "");
    EXPECT_FALSE(courseware.appliedBackground().applyToAll);
    EXPECT_FALSE(courseware.isModified());

    fixture.stack().redo();
    // The redo has applied the background to all pages again, so the clear really has something to
    // forget.
    courseware.clear();
    EXPECT_FALSE(courseware.appliedBackground().applyToAll) << "a cleared courseware forgets it";
}

// A story page made while a background is applied to all takes it in the step that makes the page, and undo of
// that step gives back the document as it was before the page.
TEST(PageCommands, APageAddedAfterABackgroundForAllTakesItInItsOwnStep)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    Story& story = *courseware.storyAt(0);
    fixture.stack().push(changeBackground(fixture, Qt::green, true));
    // This text includes the green background, so undoing the added page has to stop there and
    // leave the background applied.
    const QString applied = sameDocument(courseware);

    // With page 11 current beforehand, a current page with another id must be the one that the
    // command has made.
    story.selectionModel()->setCurrentPageId(11, true);
    fixture.stack().push(new undo_cmds::AddPageCommand(story));
    const Page* added = story.selectionModel()->currentPage();
    ASSERT_TRUE(added && added->id() != 11);
    EXPECT_EQ(added->backgroundColor(), QColor(Qt::green));
    const QString withPage = sameDocument(courseware);

    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_TRUE(sameText(applied, sameDocument(courseware)));
    fixture.stack().redo();
    // The page is fetched through the selection again, because the object from before the undo is
    // gone; redo also has to make the new page current.
    EXPECT_EQ(story.selectionModel()->currentPage()->backgroundColor(), QColor(Qt::green));
    EXPECT_TRUE(sameText(withPage, sameDocument(courseware)));
}

// A save drops the record of a background picture that a colour replaced; undo and redo bring back the pictures
// with their records, on this page and on the others that a background for all pages covered.
TEST(PageCommands, BackgroundPicturesComeBackWithTheirRecordsAfterASave)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    // Three records are added, but only the first two are used by pages at first. The third is for
    // the second half of the test.
    for (const char* id : {"backdrop", "backdrop-2", "backdrop-new"})
        courseware.model()->GetResources().Add(id, "png", id, "", 512, "", "image", ztc::ResourceLocation::Local);
    fixture.page(11).setBackgroundUrl(courseware.resourceLocalFileName(QStringLiteral("backdrop")));
    fixture.page(12).setBackgroundUrl(courseware.resourceLocalFileName(QStringLiteral("backdrop-2")));
    const QString newUrl = courseware.resourceLocalFileName(QStringLiteral("backdrop-new"));
    courseware.markSaved();
    const QString before = sameDocument(courseware);

    fixture.stack().push(changeBackground(fixture, Qt::green, true));
    // The green background has replaced both pictures, so the clean finds their records unused and
    // drops them.
    courseware.resourceManager()->clean(QString());
    courseware.markSaved();
    ASSERT_FALSE(courseware.resourceManager()->contains(QStringLiteral("backdrop")));
    fixture.stack().undo();
    for (const auto& [page, id] : {std::pair{11, "backdrop"}, {12, "backdrop-2"}}) {
        EXPECT_TRUE(courseware.resourceManager()->contains(QString::fromLatin1(id))) << id;
        EXPECT_EQ(fixture.page(page).backgroundUrl(), courseware.resourceLocalFileName(QString::fromLatin1(id)));
    }
    EXPECT_TRUE(sameText(before, sameDocument(courseware)));

    // The picture that a redo brings back after a save is found as well.
    courseware.model()->GetResources().Add("backdrop-new", "png", "new", "", 512, "", "image",
                                           ztc::ResourceLocation::Local);
    const PageBackgroundSetting picture{{{}, newUrl, PageBackground::Picture, false}, courseware.appliedBackground()};
    // Here the page is not changed beforehand, so the push itself sets the picture. The map of
    // other pages is empty because the change is for this page alone.
    fixture.stack().push(new undo_cmds::PageBackgroundCommand(
        fixture.page(11), picture, {page_util::backgroundOf(fixture.page(11)), courseware.appliedBackground()}, {}));
    fixture.stack().undo();
    // After the undo no page uses the new picture, so its record goes and the redo must bring it
    // back with the background.
    courseware.resourceManager()->clean(QString());
    courseware.markSaved();
    ASSERT_FALSE(courseware.resourceManager()->contains(QStringLiteral("backdrop-new")));
    fixture.stack().redo();
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("backdrop-new")));
    EXPECT_EQ(fixture.page(11).backgroundUrl(), newUrl);
}

TEST(PageCommands, UndoOfTheFlagsOfHiddenControlsRestoresAllFiveAndAnnouncesTheKind)
{
    FixtureCourseware fixture;
    Page& page = fixture.page(11);
    // One flag is off before the command. An undo that simply turned every control on again would
    // pass without this line.
    page.model()->SetSeekEnabled(false);
    QSignalSpy announced(&page, &Page::propertyChanged);
    fixture.stack().push(new undo_cmds::PageChangePropertiesCommand(page, true, 78));
    EXPECT_TRUE(page.model()->IsHidePlayControls());
    EXPECT_FALSE(page.model()->IsPlayPauseEnabled());
    EXPECT_FALSE(page.model()->IsPageForwardEnabled());
    fixture.stack().undo();
    EXPECT_FALSE(page.model()->IsHidePlayControls());
    EXPECT_FALSE(page.model()->IsSeekEnabled());
    EXPECT_TRUE(page.model()->IsPlayPauseEnabled());
    EXPECT_TRUE(page.model()->IsPageBackwardEnabled());
    // One announcement comes from the push and one from the undo; index 1 is the one made by the
    // undo.
    ASSERT_EQ(announced.size(), 2);
    EXPECT_EQ(announced.at(1).at(0).value<PageProperty>(), PageProperty::HidePlayControls);
}

TEST(PageCommands, AnAddedLayerComesBackTheSameAndCurrent)
{
    FixtureCourseware fixture;
    Page& page = fixture.page(11);
    page.selectionModel()->setCurrentLayer(&fixture.layer(11, 201));
    fixture.stack().push(new undo_cmds::AddLayerCommand(page, 201));
    const Layer* added = page.selectionModel()->currentLayer();
    ASSERT_TRUE(added);
    // The values are copied now, because the undo removes the layer and the pointer may not be
    // used after it. Redo must give the same id, since later commands on the stack may name the
    // layer by it.
    const Id id = added->id();
    const QString name = added->name();
    const int z = added->zValue();
    fixture.stack().undo();
    EXPECT_EQ(page.selectionModel()->currentLayer()->id(), 201);
    EXPECT_FALSE(page.layerById(id));
    fixture.stack().redo();
    ASSERT_TRUE(page.layerById(id));
    EXPECT_EQ(page.selectionModel()->currentLayer()->id(), id);
    EXPECT_EQ(page.layerById(id)->name(), name);
    EXPECT_EQ(page.layerById(id)->zValue(), z);
}

// The second command finds the layer expanded and has to remember that. The first undo therefore
// changes nothing, and only the second one collapses the layer.
TEST(PageCommands, ExpandingAnExpandedLayerAndUndoingLeavesItExpanded)
{
    FixtureCourseware fixture;
    fixture.stack().push(new undo_cmds::ChangeLayerExpandedCommand(fixture.page(11), 202, true));
    fixture.stack().push(new undo_cmds::ChangeLayerExpandedCommand(fixture.page(11), 202, true));
    fixture.stack().undo();
    EXPECT_TRUE(fixture.layer(11, 202).isExpanded());
    fixture.stack().undo();
    EXPECT_FALSE(fixture.layer(11, 202).isExpanded());
}

TEST(PageCommands, APasteLeavesTheRecordsOfResourcesThatAreThereAlone)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    // This refers to the record inside the courseware, so the checks below read the record that
    // the paste has met and not a copy.
    ztc::Resource& uploaded = *courseware.resourceManager()->resourceById(QStringLiteral("pic-1"));
    uploaded.location = ztc::ResourceLocation::Remote;
    uploaded.url = "https://files.example/pic-1.png";
    // The paste stays within one courseware, so "pic-1" is there already and its location and
    // address must not be overwritten.
    fixture.stack().push(new undo_cmds::PasteLayersCommand(fixture.page(12), layersOf(fixture, {201}),
                                                           ResolveConflictMethod::NoConflict));
    EXPECT_EQ(uploaded.location, ztc::ResourceLocation::Remote) << "no second upload";
    EXPECT_EQ(uploaded.url, "https://files.example/pic-1.png");
}

TEST(PageCommands, PastesOnAPageThatCameBackRedoneAfterUndoingBothStackTheSame)
{
    FixtureCourseware fixture;
    FixtureCourseware other(QStringLiteral("other"));
    Courseware& courseware = fixture.courseware();
    QUndoStack& stack = fixture.stack();
    stack.push(new undo_cmds::PasteLayersCommand(fixture.page(12), layersOf(other, {201, 202}),
                                                 ResolveConflictMethod::AddAsNewVariables));
    // The story of the page goes and comes back, so that the page is wrapped anew.
    stack.push(new undo_cmds::RemoveStoryCommand(courseware, {0}));
    stack.undo();
    FixtureCourseware::runDeferredDeletes();
    // The page is looked up again here, since the earlier object is gone. This push also discards
    // the undone removal of the story, so the stack now holds just the two pastes.
    stack.push(new undo_cmds::PasteLayersCommand(fixture.page(12), layersOf(fixture, {201, 202}),
                                                 ResolveConflictMethod::NoConflict));
    const QString pasted = sameDocument(courseware);
    // Two undos take back both pastes. The redos then have to stack the layers in the same order,
    // with the same ids, as the text taken above.
    stack.undo();
    stack.undo();
    stack.redo();
    stack.redo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_TRUE(sameText(pasted, sameDocument(courseware)))
        << "the layers that the first redos moved up keep their places";
}
