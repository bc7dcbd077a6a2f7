/*
 * Tries the commands that set one value on several layers of a page, both through a table of cases
 * run on a shared fixture and through tests on a courseware built by hand. Pushing a command on a
 * QUndoStack also runs it and gives it to the stack, so the checks after a push already see the
 * new value. The tests follow two things through undo and redo: the value of each layer, and the
 * modified flag of the page and the courseware.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/layer_values.h"
#include "tests/editor/undo/support/command_cases.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;

// Each case is a name and a function that makes the command only when it is given a fixture, so
// the list itself needs no courseware. The cases cover targets given as layer pointers and as ids.
std::vector<CommandCase> layerValueCases()
{
    return {
        {"RenameLayer",
         [](FixtureCourseware& fixture) {
             return new undo_cmds::LayerChangeNameCommand(fixture.page(11), {&fixture.layer(11, 202)},
                                                          QStringLiteral("Quiz"));
         }},
        {"HideLayers",
         [](FixtureCourseware& fixture) {
             return undo_cmds::ChangeLayerVisibleCommand::forIds(fixture.page(11), {201, 202}, false);
         }},
        {"ShowLayerOnTheCanvas",
         [](FixtureCourseware& fixture) {
             return undo_cmds::ChangeLayerSceneVisibleCommand::forIds(fixture.page(11), {202}, true);
         }},
    };
}

struct LayerValues : testing::Test
{
    LayerValues()
    {
        // Qt accepts a new undo limit only while the stack is empty, so this comes before any
        // push.
        stack.setUndoLimit(200);
        page = courseware.newStory(0)->newPage(0);
        first = page->newLayer(0);
        second = page->newLayer(0);
        for (Layer* layer : {first, second}) {
            layer->setVisible(true);
            layer->setSceneVisible(true);
        }
        // Cleared after the layers are set up, so that a command records an unmodified page as its
        // starting state.
        page->setModified(false);
    }

    Courseware courseware;
    SharedPage page;
    Layer* first = nullptr;
    Layer* second = nullptr;
    // Declared last and therefore destroyed first: the commands go while the courseware and the
    // page still exist.
    QUndoStack stack;
};

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(LayerValues, layerValueCases());
} // namespace undo_test

// The layers start out different, first shown and second hidden, and the command shows both. Undo
// must give back true and false, which one old value shared by all targets could not do.
TEST_F(LayerValues, UndoGivesEachTargetItsOwnValueAndThePageItsFlag)
{
    second->setVisible(false);
    stack.push(new undo_cmds::ChangeLayerVisibleCommand(*page, {first, second}, true));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(page->isModified());

    stack.undo();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(page->isModified());

    stack.redo();
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(page->isModified());
}

TEST_F(LayerValues, UndoAfterASaveLeavesTheDocumentModified)
{
    stack.push(new undo_cmds::ChangeLayerVisibleCommand(*page, {first}, false));
    courseware.setModified(false); // Not a save: undo still puts the recorded flag back.
    stack.undo();
    EXPECT_FALSE(courseware.isModified());

    // The save happens while the layer is hidden, so undoing to visible makes the document differ
    // from what was saved, and the flags must end up set although they were clear when the command
    // was recorded.
    stack.redo();
    courseware.markSaved();
    stack.undo();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(page->isModified());
    EXPECT_TRUE(courseware.isModified());

    // Recorded after the save, the flag is put back again; a save that leaves the flags set counts as a save.
    courseware.markSaved();
    stack.push(new undo_cmds::ChangeLayerVisibleCommand(*page, {first}, false));
    courseware.setSaving(true);
    courseware.setSaving(false);
    stack.undo();
    EXPECT_TRUE(courseware.isModified());
    courseware.markSaved();
    stack.push(new undo_cmds::ChangeLayerVisibleCommand(*page, {first}, false));
    stack.undo();
    EXPECT_FALSE(courseware.isModified());
}

TEST_F(LayerValues, FindsItsTargetsAgainByIdAndSkipsTheMissing)
{
    const QString oldName = second->name();
    stack.push(new undo_cmds::LayerChangeNameCommand(*page, {first, second}, QStringLiteral("Quiz")));
    EXPECT_EQ(first->name(), QStringLiteral("Quiz"));
    EXPECT_EQ(second->name(), QStringLiteral("Quiz"));

    // The layer is removed behind the stack's back. The command was made with pointers to both
    // layers, yet undo and redo must still reach the second, and from here on the test no longer
    // touches the first.
    page->remveLayersByIds({first->id()});
    stack.undo();
    EXPECT_EQ(second->name(), oldName);
    stack.redo();
    EXPECT_EQ(second->name(), QStringLiteral("Quiz"));
}

TEST_F(LayerValues, AnnouncesTheChangeThroughTheLayer)
{
    int changes = 0;
    QObject::connect(first, &Layer::sceneVisibleStateChanged, first, [&changes](bool) { ++changes; });
    // No layer has the id 9999, so it is passed over. The signal is expected twice, once for the
    // push (true to false) and once for the undo (false to true).
    stack.push(undo_cmds::ChangeLayerSceneVisibleCommand::forIds(*page, {first->id(), 9999}, false));
    EXPECT_FALSE(first->isSceneVisible());
    stack.undo();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(first->isSceneVisible());
}

TEST_F(LayerValues, NothingHappensOnceThePageIsGone)
{
    const Id id = page->id();
    stack.push(new undo_cmds::LayerChangeNameCommand(*page, {first}, QStringLiteral("Quiz")));
    courseware.storyAt(0)->removePageAt(0);
    // The test's own handle has to go too, and the deferred deletions are then sent by hand
    // because no event loop runs here. The ASSERT below makes sure the page really is gone, as
    // undo would otherwise prove nothing.
    page.Reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(courseware.pageById(id));
    // There is nothing left to compare: the test passes when both calls return without touching
    // the deleted page.
    stack.undo();
    stack.redo();
}
