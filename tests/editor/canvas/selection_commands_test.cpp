/*
 * Checks that the commands built from a selection exist only when they would change something, and
 * that undoing them restores the same document. A table drives most of it: each row selects
 * elements by id, builds one command, pushes it if there is one, and compares the document's XML
 * before, after and after the undo. No view takes part; the commands work on the layer and its
 * selection alone.
 */
#include "editor/canvas/view/selection_commands.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/canvas/support/canvas_fixture.h"

#include <QUndoCommand>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// The fixture's courseware with no view, its base layer and a stack of its own.
struct Document
{
    Document() { canvas_test::openFixtureCourseware(courseware); }

    Page& page() { return *courseware.pageById(11); }
    Layer& layer() { return *page().selectionModel()->currentLayerToEdit(); }
    void select(const QList<int>& ids)
    {
        // An id that the page lacks would put into the list whatever elementById answers for it,
        // so the rows name elements of page 11.
        QList<Element*> elements;
        for (const int id : ids)
            elements.append(page().elementById(id));
        layer().selectionModel()->selectElements(elements, true);
    }
    QString xml() { return courseware_util::toEditorXml(courseware); }

    // Declared before the courseware, so the scoped stack is there while the courseware is built
    // and is destroyed after it.
    undo_stack::Scoped undo;
    Courseware courseware;
};

using Build = std::function<std::unique_ptr<QUndoCommand>(const SelectionCommands&)>;

TEST(SelectionCommands, BuildOnlyWhatChangesAndUndoToTheSameDocument)
{
    struct Case
    {
        const char* name;
        QList<int> selected;
        // Holds either a pointer to a member of SelectionCommands or a lambda that passes an
        // argument; both are called with the commands object.
        Build build;
        bool makesCommand;
        // Elements that the command removes from the page; the rest stay.
        QList<int> gone;
    };
    const Case cases[] = {
        {"all members take their group", {105, 106}, &SelectionCommands::removeSelected, true, {104, 105, 106}},
        {"one of two dissolves its group", {105}, &SelectionCommands::removeSelected, true, {104, 105}},
        {"a locked element stays", {101, 107}, &SelectionCommands::removeSelected, true, {101}},
        {"only locked: nothing", {107}, &SelectionCommands::removeSelected, false, {}},
        {"to the top from the top", {111}, [](auto& c) { return c.zMove(2); }, false, {}},
        {"to the bottom from the top", {111}, [](auto& c) { return c.zMove(3); }, true, {}},
        {"an unknown move", {101}, [](auto& c) { return c.zMove(4); }, false, {}},
        {"a group of one", {101}, &SelectionCommands::buildGroup, false, {}},
        {"a group of two", {101, 102}, &SelectionCommands::buildGroup, true, {}},
        {"no group to cancel", {101}, &SelectionCommands::cancelGroup, false, {}},
        {"a group cancelled", {104}, &SelectionCommands::cancelGroup, true, {104}},
        {"one radio button and a text", {114, 113}, &SelectionCommands::buildRadioGroup, false, {}},
        {"two radio buttons of three", {114, 115, 113}, &SelectionCommands::buildRadioGroup, true, {}},
        {"locked", {101, 102}, [](auto& c) { return c.setLocked(true); }, true, {}},
        {"hidden", {101}, &SelectionCommands::hide, true, {}},
        {"nothing hidden", {}, &SelectionCommands::hide, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each row, so that no removal or leftover selection reaches the next
        // one.
        Document document;
        document.select(c.selected);
        const QString before = document.xml();
        // The SelectionCommands object is a temporary that ends with this statement, so the
        // command has to work without it.
        std::unique_ptr<QUndoCommand> command = c.build(SelectionCommands(document.layer()));
        ASSERT_EQ(command != nullptr, c.makesCommand);
        if (!command)
            continue;
        document.undo.stack().push(command.release());
        EXPECT_NE(document.xml(), before);
        // Checks survivors as well as losses: with 105 alone removed, 104 must go too, while 106
        // has to stay on the page.
        for (const int id : {101, 102, 104, 105, 106, 107, 111, 113, 114, 115})
            EXPECT_EQ(document.page().elementById(id) == nullptr, c.gone.contains(id)) << id;
        document.undo.stack().undo();
        EXPECT_EQ(document.xml(), before);
    }
}

TEST(SelectionCommands, ARemovalSaysWhetherItDissolvesAGroup)
{
    Document document;
    const SelectionCommands commands(document.layer());
    Page& page = document.page();
    // Starts as the opposite of the first answer. The expected answers then run false, true,
    // false, so a call that left the flag unwritten would fail its check.
    bool dissolves = true;
    // The command is dropped without being pushed, so 105 and 106 are still on the page for the
    // next call.
    EXPECT_TRUE(commands.removal({page.elementById(105), page.elementById(106)}, &dissolves));
    EXPECT_FALSE(dissolves);
    EXPECT_TRUE(commands.removal({page.elementById(105)}, &dissolves));
    EXPECT_TRUE(dissolves);
    EXPECT_FALSE(commands.removal({}, &dissolves));
    EXPECT_FALSE(dissolves);
}

} // namespace
