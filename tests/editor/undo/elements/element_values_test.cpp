/*
 * Checks the undo steps that change an element's visibility, lock or name, each run through the
 * stack of the page fixture. A test sets elements up, calls settle(), pushes a step and then looks
 * at three things: the value itself, the change notices that kindsOf() lists for the element, and
 * the modified flags. The setup has to come before settle(), since the expected notices and flags
 * count from there.
 */
#include "editor/undo/element_values.h"

#include "tests/editor/undo/elements/element_page.h"

namespace {

using undo_test::ElementPage;

} // namespace

TEST_F(ElementPage, HidingAndUndoGiveEachElementItsOwnVisibilityBack)
{
    Element* shown = add("rect");
    Element* hidden = add("rect");
    // An element that is hidden beforehand shows whether undo restores the values one by one: a
    // step that simply showed its targets again would turn this one visible.
    hidden->setVisible(false);
    settle();

    stack.push(new undo_cmds::HideElementsCommand(*page, {shown, hidden}));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(page->isModified());

    stack.undo();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(page->isModified());
    // Only the element whose flag really changed was told, once each way.
    EXPECT_EQ(kindsOf(shown), QList<int>({element_change::Visible, element_change::Visible}));
    EXPECT_TRUE(kindsOf(hidden).isEmpty());

    stack.redo();
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(ElementPage, LockingAMemberOfALockedGroupRecordsTheMembersOwnFlag)
{
    Element* member = add("rect");
    Element* other = add("rect");
    Element* group = elements->buildGroup({member, other}, 0, false);
    group->setLocked(true);
    ASSERT_TRUE(member->isLocked());
    settle();

    // isLocked() already answers true through the group here, yet the step must record that the
    // member's own flag was off. Had it recorded true, undo would leave the member locked after
    // the group is unlocked below.
    stack.push(new undo_cmds::ChangeElementLockedCommand(*page, {member}, true));
    EXPECT_EQ(kindsOf(member), QList<int>({element_change::Locked}));
    stack.undo();
    // The group's lock is not the member's own: unlocking the group frees the member again.
    group->setLocked(false);
    EXPECT_FALSE(member->isLocked());
}

TEST_F(ElementPage, ShowingFindsMembersOfGroupsAgainById)
{
    Element* member = add("rect");
    Element* group = elements->buildGroup({member, add("rect")}, 0, false);
    group->setVisible(false);
    member->setVisible(false);
    settle();

    stack.push(undo_cmds::ChangeElementVisibleCommand::forIds(*page, {member->id(), group->id()}, true));
    EXPECT_TRUE(member->isVisible());
    EXPECT_TRUE(group->isVisible());
    stack.undo();
    EXPECT_FALSE(member->isVisible());
    EXPECT_FALSE(group->isVisible());
}

TEST_F(ElementPage, RenamingAnnouncesTheNameAndUndoRestoresIt)
{
    Element* element = add("rect");
    const QString oldName = element->name();
    settle();

    stack.push(new undo_cmds::ChangeElementNameCommand(*page, {element}, QStringLiteral("Answer")));
    EXPECT_EQ(element->name(), QStringLiteral("Answer"));
    stack.undo();
    EXPECT_EQ(element->name(), oldName);
    EXPECT_EQ(kindsOf(element), QList<int>({element_change::Name, element_change::Name}));
    EXPECT_FALSE(page->isModified());
}

TEST_F(ElementPage, UndoGivesTheTargetsTheirOwnFlagsOnAPageAlreadyModified)
{
    using undo_cmds::ElementCommandKind;
    using undo_cmds::ElementUndoCommand;
    Element* first = add("rect");
    Element* second = add("rect");
    settle();
    // One target is modified and the other is not, on a modified page: undo must take the flag off
    // the first alone. Resetting both flags, or leaving both, would fail on one of the two.
    second->setModified(true);
    page->setModified(true);
    ASSERT_FALSE(first->isModified());

    const QList<Element*> targets{first, second};
    // The four steps are built before the first push. This works because each is undone before the
    // next one runs, which then meets the values it was built on.
    const struct
    {
        QUndoCommand* command;
        ElementCommandKind kind;
    } cases[] = {
        {new undo_cmds::ChangeElementVisibleCommand(*page, targets, false), ElementCommandKind::Visible},
        {new undo_cmds::ChangeElementLockedCommand(*page, targets, true), ElementCommandKind::Locked},
        {new undo_cmds::ChangeElementNameCommand(*page, targets, QStringLiteral("Answer")), ElementCommandKind::Name},
        {new undo_cmds::HideElementsCommand(*page, targets), ElementCommandKind::Properties},
    };
    for (const auto& c : cases) {
        const auto* built = dynamic_cast<const ElementUndoCommand*>(c.command);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->commandKind(), c.kind);
        // From here the stack owns the step, and the next push deletes it as an undone one, so its
        // kind is read beforehand.
        stack.push(c.command);
        EXPECT_TRUE(first->isModified()) << static_cast<int>(c.kind);
        stack.undo();
        EXPECT_FALSE(first->isModified()) << static_cast<int>(c.kind);
        EXPECT_TRUE(second->isModified()) << static_cast<int>(c.kind);
        EXPECT_TRUE(page->isModified()) << static_cast<int>(c.kind);
    }
}
