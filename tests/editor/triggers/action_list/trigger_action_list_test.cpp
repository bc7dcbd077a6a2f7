/*
 * Drives a trigger action list widget with simulated clicks, key presses and drags, then checks
 * both the rows it shows and the trigger case it edits. Each test first calls show() with one
 * group id per action, which builds the case, puts the widget on screen and hands it the case.
 * From then on a test names an action by its number, starting at 1, and the helpers turn that
 * number into a pointer or a position. shown() reads the order from the view and caseOrder() reads
 * it from the case, so comparing both reveals the two falling out of step.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/triggers/action_list/trigger_action_list_group_item.h"
#include "editor/triggers/action_list/trigger_action_list_item.h"
#include "editor/triggers/action_list/trigger_action_list_view.h"
#include "editor/triggers/action_list/trigger_action_list_widget.h"
#include "model/triggers/trigger.h"
#include "tests/editor/triggers/support/triggers_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace triggers_test;

/// A case of plain actions, each told apart by its delay (its name below), in the groups given.
class TriggerActionListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // Must run before the other helpers, since triggerCase and list are null until then. Id 0
    // leaves an action on its own, while equal ids other than 0 put actions in one group, even
    // when others stand between them.
    void show(const QList<int>& groups)
    {
        trigger.SetEventCondition(ztc::ClickCondition(kBox));
        triggerCase = trigger.AddCase("case");
        for (int i = 0; i < groups.size(); ++i) {
            ztc::TriggerAction* action = triggerCase->AddAction(ztc::NewAction(ztc::ActionType::PlayMainMedia));
            action->groupId = groups[i];
            // The delay is the action's name times 100, so the third action gets 300 and action(3)
            // finds it by that value, wherever a drag has moved it.
            action->delayTime = 100 * (i + 1);
        }
        list = std::make_unique<TriggerActionListWidget>(page, nullptr, &trigger);
        list->resize(300, 480);
        list->show();
        // Clicks and drags aim at row positions, which need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->setTriggerCase(triggerCase, 0);
        QApplication::processEvents();
    }
    TriggerActionListView& view() const { return *list->view(); }
    // Searches the case afresh on each call, so it keeps working after moves and removals; null
    // when no action has that delay.
    ztc::TriggerAction* action(int name) const
    {
        for (ztc::TriggerAction* each : triggerCase->GetActions()) {
            if (each->delayTime == 100 * name)
                return each;
        }
        return nullptr;
    }
    /// The case's actions by name, in order.
    QList<int> caseOrder() const
    {
        QList<int> names;
        for (const ztc::TriggerAction* each : triggerCase->GetActions())
            names.append(each->delayTime / 100);
        return names;
    }
    /// Each group item's names, top to bottom.
    QList<QList<int>> shown() const
    {
        QList<QList<int>> groups;
        for (const TriggerActionListGroupItem* group : view().groupItems()) {
            QList<int> names;
            for (int r = 0; r < group->count(); ++r)
                names.append(group->triggerActionAt(r)->delayTime / 100);
            groups.append(names);
        }
        return groups;
    }
    // The point is in view coordinates, as click() and drag() expect, and holds only until the
    // list next changes its layout.
    QPoint centerOf(int name) const
    {
        TriggerActionListGroupItem* group = nullptr;
        for (TriggerActionListGroupItem* each : view().groupItems()) {
            if (each->indexOf(action(name)) >= 0)
                group = each;
        }
        // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
        // value, so the check below keeps a missing row from being dereferenced.
        EXPECT_NE(group, nullptr);
        if (!group)
            return {};
        TriggerActionListItem* row = group->rowOf(action(name));
        return row->mapTo(&view(), row->rect().center());
    }
    void click(int name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(&view(), Qt::LeftButton, modifiers, centerOf(name));
    }
    /// Drags the selection from `from` to `to` with the mouse, as the drag's own event loop sees it; a picture of
    /// the list while the drag is over `to` is kept under `picture`.
    void drag(const QPoint& from, const QPoint& to, const QString& picture = {})
    {
        QTest::mousePress(&view(), Qt::LeftButton, Qt::NoModifier, from);
        // Queued before the move that starts the drag: that move does not return until the drag's
        // own event loop ends, so the rest of the gesture has to be waiting for that loop already.
        QTimer::singleShot(0, &view(), [this, to, picture] {
            QWindow* window = view().window()->windowHandle();
            const QPoint at = view().mapTo(view().window(), to);
            // Each step lands one pixel lower, so every move is a real change of position. The
            // release is at the last of them, 2 pixels below `to`, which targets close to an edge
            // or a row's middle must allow for.
            for (int step = 0; step < 3; ++step)
                QTest::mouseMove(window, at + QPoint(0, step));
            if (!picture.isEmpty())
                test_support::grab(*list, picture);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 2));
        });
        // Built by hand to report the left button as held during the move. 20 pixels is more than
        // Qt's default distance for starting a drag.
        QMouseEvent start(QEvent::MouseMove, from + QPoint(0, 20), view().mapToGlobal(from + QPoint(0, 20)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view(), &start);
        // Lets pending deletions and events finish, so the next shown() or centerOf() reads a
        // settled list. If no drag began, the queued moves and release are delivered here at the
        // latest.
        test_support::runDeferredDeletes();
        QApplication::processEvents();
    }
    // A point 4 pixels above the group's top edge; the release in drag() comes 2 pixels lower and
    // is still in the gap.
    QPoint gapAbove(int group) const
    {
        const QRect item = view().groupItems().at(group)->geometry();
        return QPoint(item.center().x(), item.top() - 4);
    }

    // Members are destroyed in reverse order, so the widget goes before the trigger, the page and
    // the courseware it was given. The page lookup below also needs this one initialised first.
    std::unique_ptr<Courseware> courseware = triggersDocument();
    Page* page = courseware->pageById(kPage);
    ztc::Trigger trigger;
    ztc::TriggerCase* triggerCase = nullptr;
    std::unique_ptr<TriggerActionListWidget> list;
};

TEST_F(TriggerActionListTest, GroupsShowInTheOrderOfTheirFirstActions)
{
    show({0, 5, 0, 5});
    EXPECT_EQ(shown(), (QList<QList<int>>{{1}, {2, 4}, {3}}));
    const auto& groups = view().groupItems();
    EXPECT_EQ(groups[1]->number(), QStringLiteral("2"));
    // A row's object name tells its place in the group: "one" when alone, otherwise "first" or
    // "last" at the ends.
    EXPECT_EQ(groups[0]->rows()[0]->objectName(), QStringLiteral("one"));
    EXPECT_EQ(groups[1]->rows()[0]->objectName(), QStringLiteral("first"));
    EXPECT_EQ(groups[1]->rows()[1]->objectName(), QStringLiteral("last"));
    EXPECT_EQ(view().currentAction(), action(1));
    test_support::grab(*list, QStringLiteral("trigger_action_list_groups"));
}

TEST_F(TriggerActionListTest, ClicksSelectAndControlClicksBuildASelection)
{
    show({0, 5, 0, 5});
    click(2);
    EXPECT_EQ(view().selectedActions(), (QList<ztc::TriggerAction*>{action(2)}));
    EXPECT_EQ(view().currentAction(), action(2));
    click(3, Qt::ControlModifier);
    click(1, Qt::ControlModifier);
    // The selection comes back in list order, not in the order of the clicks 2, 3, 1.
    EXPECT_EQ(view().selectedActions(), (QList<ztc::TriggerAction*>{action(1), action(2), action(3)}));
    click(3, Qt::ControlModifier);
    EXPECT_EQ(view().selectedActions(), (QList<ztc::TriggerAction*>{action(1), action(2)}));
    click(1, Qt::ControlModifier);
    // Action 2 is the only one still selected, and a control click does not take away the last
    // one.
    click(2, Qt::ControlModifier);
    EXPECT_EQ(view().selectedActions(), (QList<ztc::TriggerAction*>{action(2)}));
    // A plain click ends with that action alone.
    click(3, Qt::ControlModifier);
    click(2);
    EXPECT_EQ(view().selectedActions(), (QList<ztc::TriggerAction*>{action(2)}));
}

TEST_F(TriggerActionListTest, AppendingFollowsTheSelectedAction)
{
    show({0, 5, 5, 5});
    QSignalSpy changed(list.get(), &TriggerActionListWidget::changed);
    auto* append = list->findChild<QPushButton*>(QStringLiteral("append"));
    // After the second row of a group the new action joins it.
    click(3);
    append->click();
    ASSERT_EQ(triggerCase->GetActionCount(), 5);
    // Index 3 is right behind action 3 and ahead of action 4, so the new action lands inside the
    // group, not at its end.
    EXPECT_EQ(triggerCase->GetActionAt(3)->groupId, 5);
    EXPECT_EQ(triggerCase->GetActionAt(3)->type, ztc::ActionType::Effect);
    EXPECT_EQ(view().currentAction(), triggerCase->GetActionAt(3));
    EXPECT_EQ(view().groupItems().size(), 2);
    // After a group's first row it becomes a group of its own behind that group.
    click(2);
    append->click();
    EXPECT_EQ(triggerCase->GetActionAt(2)->groupId, 0);
    ASSERT_EQ(view().groupItems().size(), 3);
    // In the case the new action sits between actions 2 and 3, yet it shows below the whole group,
    // because a group takes the place of its first action.
    EXPECT_EQ(view().groupItems()[2]->triggerActionAt(0), triggerCase->GetActionAt(2));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(TriggerActionListTest, RemovingMovesTheCurrentActionOn)
{
    show({0, 5, 5});
    auto* remove = list->findChild<QPushButton*>(QStringLiteral("remove"));
    click(3);
    remove->click();
    // Nothing follows action 3, so the current action moves to the one before it.
    EXPECT_EQ(view().currentAction(), action(2));
    click(2);
    QTest::keyClick(&view(), Qt::Key_Delete);
    test_support::runDeferredDeletes();
    EXPECT_EQ(view().groupItems().size(), 1);
    EXPECT_EQ(view().currentAction(), action(1));
    click(1);
    remove->click();
    EXPECT_EQ(triggerCase->GetActionCount(), 0);
    EXPECT_EQ(view().currentAction(), nullptr);
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(TriggerActionListTest, DraggingAGroupAboveTheFirstMovesItToTheStart)
{
    show({0, 5, 0, 5});
    click(2);
    click(4, Qt::ControlModifier);
    drag(centerOf(2), gapAbove(0));
    // Both rows of the group were selected, so it moves whole. Its actions also become neighbours
    // in the case, where action 3 used to separate them.
    EXPECT_EQ(shown(), (QList<QList<int>>{{2, 4}, {1}, {3}}));
    EXPECT_EQ(caseOrder(), (QList<int>{2, 4, 1, 3}));
    EXPECT_EQ(view().groupItems()[0]->number(), QStringLiteral("1"));
}

TEST_F(TriggerActionListTest, DraggingPartOfAGroupIntoAGapSplitsIt)
{
    show({0, 5, 5, 5, 5});
    click(3);
    click(4, Qt::ControlModifier);
    const QRect last = view().groupItems().last()->geometry();
    drag(centerOf(3), QPoint(last.center().x(), last.bottom() + 4));
    ASSERT_EQ(shown(), (QList<QList<int>>{{1}, {2, 5}, {3, 4}}));
    EXPECT_EQ(action(2)->groupId, 5);
    // The pair leaves with an id of its own, shared by both; with 0 they would show as two items.
    EXPECT_NE(action(3)->groupId, 5);
    EXPECT_EQ(action(3)->groupId, action(4)->groupId);
    // The moved pair follows the lowest row above the gap that stayed.
    EXPECT_EQ(caseOrder(), (QList<int>{1, 2, 5, 3, 4}));
}

TEST_F(TriggerActionListTest, DraggingAnActionOntoAnotherJoinsThemInAGroup)
{
    show({0, 0, 0});
    click(3);
    // 6 pixels below the centre is the lower half of the row, so action 3 goes behind action 1.
    drag(centerOf(3), centerOf(1) + QPoint(0, 6));
    ASSERT_EQ(shown(), (QList<QList<int>>{{1, 3}, {2}}));
    EXPECT_NE(action(1)->groupId, 0);
    EXPECT_EQ(action(1)->groupId, action(3)->groupId);
    EXPECT_EQ(caseOrder(), (QList<int>{1, 3, 2}));
    EXPECT_EQ(view().groupItems()[1]->number(), QStringLiteral("2"));
}

TEST_F(TriggerActionListTest, DraggingAGroupsFirstRowBelowItsLastPutsItLast)
{
    show({5, 5, 5});
    click(1);
    // Below the middle of the last row.
    drag(centerOf(1), centerOf(3) + QPoint(0, 8));
    EXPECT_EQ(shown(), (QList<QList<int>>{{2, 3, 1}}));
    EXPECT_EQ(caseOrder(), (QList<int>{2, 3, 1}));
    EXPECT_EQ(action(1)->groupId, 5);
}

TEST_F(TriggerActionListTest, ControlClickedActionsMoveIntoAGapOneItemEach)
{
    show({0, 0, 0, 0});
    click(4);
    click(2, Qt::ControlModifier);
    // Pressed on one of them, the whole selection goes, in the list's order.
    drag(centerOf(4), gapAbove(0), QStringLiteral("trigger_action_list_drag_gap"));
    EXPECT_EQ(shown(), (QList<QList<int>>{{2}, {4}, {1}, {3}}));
    EXPECT_EQ(caseOrder(), (QList<int>{2, 4, 1, 3}));
    // Actions that stood alone stay alone after the move, unlike a pair taken out of a group,
    // which stays together.
    EXPECT_EQ(action(2)->groupId, 0);
    EXPECT_EQ(action(4)->groupId, 0);
    // The press made the dragged action current; the moved rows keep their marks.
    EXPECT_EQ(view().currentAction(), action(4));
    EXPECT_EQ(view().selectedActions(), (QList<ztc::TriggerAction*>{action(2), action(4)}));
}

TEST_F(TriggerActionListTest, ControlClickedActionsJoinAGroupBelowTheRowAbove)
{
    // The drop below aims 4 pixels above the second row's centre and is released 2 pixels lower,
    // still in the upper half, so the rows go in before action 2.
    show({5, 5, 0, 0});
    click(3);
    click(4, Qt::ControlModifier);
    // Above the middle of the group's second row: between its two actions.
    drag(centerOf(4), centerOf(2) - QPoint(0, 4), QStringLiteral("trigger_action_list_drag_into_group"));
    ASSERT_EQ(shown(), (QList<QList<int>>{{1, 3, 4, 2}}));
    EXPECT_EQ(caseOrder(), (QList<int>{1, 3, 4, 2}));
    for (int name : {1, 2, 3, 4})
        EXPECT_EQ(action(name)->groupId, 5) << name;
    EXPECT_EQ(view().groupItems()[0]->number(), QStringLiteral("1"));
    EXPECT_EQ(view().groupItems()[0]->rows()[3]->objectName(), QStringLiteral("last"));
}

TEST_F(TriggerActionListTest, ASelectionOfTwoGroupsIsNotDragged)
{
    show({5, 5, 0});
    click(1);
    click(3, Qt::ControlModifier);
    // The selection holds one row of group 5 and a lone action, so the gesture must leave both the
    // list and the case as they were.
    drag(centerOf(1), gapAbove(0));
    EXPECT_EQ(shown(), (QList<QList<int>>{{1, 2}, {3}}));
    EXPECT_EQ(caseOrder(), (QList<int>{1, 2, 3}));
}

} // namespace
