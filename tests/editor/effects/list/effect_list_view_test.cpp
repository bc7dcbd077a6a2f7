/*
 * Drives two EffectListView widgets over one in-memory page, the first with its time-line groups
 * and the second with its triggered ones, through real mouse and key events. The fixture fills
 * both lists once, so what a test sees after a regroup or an undo is how the lists follow the page
 * on their own. Events go in through the time-line list or its rows; results are read from the
 * page's selection model, the effects' group ids and start times, and the undo stack. Rows are
 * looked up again by effect id, because a regroup can take a row away.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/effects/list/effect_list_view.h"
#include "editor/effects/list/effect_list_view_group_item.h"
#include "editor/effects/list/effect_list_view_item.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/undo_stack.h"
#include "model/effects/effect.h"
#include "model/elements/element_shape.h"
#include "tests/editor/effects/support/effects_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kRect = 101;
// Four time-line effects in three groups (the first two together) and one triggered effect.
constexpr int kA = 401;
constexpr int kB = 402;
constexpr int kC = 403;
constexpr int kD = 404;
constexpr int kTriggered = 405;

// After the id, addFade() takes the group number, the purpose and the start time in milliseconds.
// So kA and kB share group 1 at 1000, kC is alone at 2000 and kD alone at 3000.
std::unique_ptr<Courseware> makeDocument()
{
    using effects_test::addFade;
    return effects_test::effectsDocument([](ztc::Page& page) {
        auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
        rect.SetName("Box");
        addFade(rect, kA, 1, ztc::EffectPurpose::Timeline, 1000);
        addFade(rect, kB, 1, ztc::EffectPurpose::Timeline, 1000);
        addFade(rect, kC, 2, ztc::EffectPurpose::Timeline, 2000);
        addFade(rect, kD, 3, ztc::EffectPurpose::Timeline, 3000);
        // A start time of -1 means no time, as fits an effect that waits for a trigger.
        addFade(rect, kTriggered, 4, ztc::EffectPurpose::Trigger, -1, 2);
    });
}

// Members are destroyed in reverse order of declaration, so the lists go while the courseware they
// show is still alive, and the undo stack they yield to goes last.
class EffectListViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    EffectListViewTest()
    {
        page = courseware->storyPageAt(0);
        for (EffectListView* list : {&timeline, &triggers}) {
            // The lists do not push their commands themselves but hand them over by signal. The
            // stack is the connection's context, so the connection ends with it.
            QObject::connect(list, &EffectListView::undoCommandYielded, &undo.stack(),
                             [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
            list->setLayer(page->baseLayer());
        }
        triggers.setPurpose(ztc::EffectPurpose::Trigger);
        rebuild();
        // The height of 240 leaves free room below the three groups, which the clicks and
        // insertion points at y = 230 count on. The window must be exposed before row positions
        // are turned into mouse positions.
        timeline.resize(360, 240);
        timeline.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&timeline));
    }
    /// As the tab rebuilds both lists: each with the groups of its purpose.
    void rebuild()
    {
        QList<EffectGroup*> timed;
        QList<EffectGroup*> triggered;
        // Appending in the manager's order keeps that order within both lists, and the order of
        // the rows is checked later.
        for (EffectGroup* group : page->effectManager()->groups())
            (group->purpose() == int(ztc::EffectPurpose::Trigger) ? triggered : timed).append(group);
        timeline.setEffectGroups(timed);
        triggers.setEffectGroups(triggered);
    }
    // Gives null when no group holds the id. Many callers dereference the result at once, so the
    // id must still be on the page.
    Effect* effect(int id)
    {
        for (EffectGroup* group : page->effectManager()->groups()) {
            if (Effect* found = group->effectById(id))
                return found;
        }
        return nullptr;
    }
    // The point is in the time-line list's coordinates, since the clicks are sent to the list and
    // not to the row. A missing row fails the test and yields (0, 0) instead of crashing.
    QPoint centerOf(int id)
    {
        QWidget* row = timeline.item(effect(id)->model());
        EXPECT_NE(row, nullptr);
        return row ? row->mapTo(&timeline, row->rect().center()) : QPoint();
    }
    // Sorted, so that expectations can be written in ascending ids whatever the order of the
    // clicks.
    QList<int> selectedIds()
    {
        QList<int> ids;
        for (const Effect* selected : page->selectionModel()->selectedEffects())
            ids.append(selected->id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int groupCount() const { return timeline.groupItems().size(); }

    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = makeDocument();
    Page* page = nullptr;
    EffectListView timeline;
    EffectListView triggers;
};

TEST_F(EffectListViewTest, EachListShowsTheGroupsOfItsPurpose)
{
    // Five effects make four groups: three timed ones here and the triggered one in the other
    // list.
    EXPECT_EQ(groupCount(), 3);
    ASSERT_EQ(triggers.groupItems().size(), 1);
    EXPECT_EQ(triggers.groupItems().first()->children().first()->effect()->id(), kTriggered);
    EXPECT_EQ(timeline.item(effect(kTriggered)->model()), nullptr);
    test_support::grab(timeline, "effect-list-view");
}

TEST_F(EffectListViewTest, ClicksSelectAsTheModifiersSay)
{
    QTest::mouseClick(&timeline, Qt::LeftButton, Qt::NoModifier, centerOf(kA));
    EXPECT_EQ(selectedIds(), QList<int>({kA}));
    QTest::mouseClick(&timeline, Qt::LeftButton, Qt::ControlModifier, centerOf(kC));
    EXPECT_EQ(selectedIds(), QList<int>({kA, kC}));
    // The row's own flag has to follow the selection model, since it is the row that shows the
    // selection.
    EXPECT_TRUE(static_cast<EffectListViewItem*>(timeline.item(effect(kC)->model()))->isSelected());

    // A plain press on one of several selected rows keeps them until the release.
    QTest::mousePress(&timeline, Qt::LeftButton, Qt::NoModifier, centerOf(kC));
    EXPECT_EQ(selectedIds(), QList<int>({kA, kC}));
    QTest::mouseRelease(&timeline, Qt::LeftButton, Qt::NoModifier, centerOf(kC));
    EXPECT_EQ(selectedIds(), QList<int>({kC}));

    // With kC alone selected, Shift on the next row gives both. Ctrl+A then takes the four effects
    // of this list and leaves out kTriggered, which is selectable only in the other one.
    QTest::mouseClick(&timeline, Qt::LeftButton, Qt::ShiftModifier, centerOf(kD));
    EXPECT_EQ(selectedIds(), QList<int>({kC, kD}));
    QTest::keyClick(&timeline, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(), QList<int>({kA, kB, kC, kD}));
    // Below the rows nothing changes; on a group's number the selection goes, unless Control is held.
    QTest::mouseClick(&timeline, Qt::LeftButton, Qt::NoModifier, QPoint(200, 230));
    EXPECT_EQ(selectedIds().size(), 4);
    // The number belongs to the group's row and not to an effect's row, so a click on it hits the
    // group itself. Its centre is mapped because the click is sent to the list.
    const QLabel* number = timeline.groupItems().first()->findChild<QLabel*>("number");
    const QPoint onNumber = number->mapTo(&timeline, number->rect().center());
    QTest::mouseClick(&timeline, Qt::LeftButton, Qt::ControlModifier, onNumber);
    EXPECT_EQ(selectedIds().size(), 4);
    QTest::mouseClick(&timeline, Qt::LeftButton, Qt::NoModifier, onNumber);
    EXPECT_TRUE(selectedIds().isEmpty());
}

TEST_F(EffectListViewTest, ShiftGJoinsTheSelectionIntoTheFirstGroupAsOneStep)
{
    // Two effects of one group of two: nothing moves, the key is still taken.
    page->selectionModel()->selectEffects({effect(kA), effect(kB)});
    QTest::keyClick(&timeline, Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(undo.stack().count(), 0);

    // kD leaves its own group and joins kA and kB, which makes three children, and takes over that
    // group's start: 3000 becomes 1000. The undo has to restore both the group and the time.
    page->selectionModel()->selectEffects({effect(kA), effect(kD)});
    QTest::keyClick(&timeline, Qt::Key_G, Qt::ShiftModifier);
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(effect(kD)->groupId(), effect(kA)->groupId());
    EXPECT_EQ(effect(kD)->model()->startTime, 1000);
    EXPECT_EQ(timeline.groupItem(effect(kA)->groupId())->children().size(), 3);
    undo.stack().undo();
    EXPECT_NE(effect(kD)->groupId(), effect(kA)->groupId());
    EXPECT_EQ(effect(kD)->model()->startTime, 3000);
    EXPECT_EQ(groupCount(), 3);

    // A group that an undo founds again between two others comes back in its place, before the group that took its
    // number meanwhile.
    page->selectionModel()->selectEffects({effect(kA), effect(kC)});
    // This leaves two groups, {kA, kB, kC} and {kD}, so the undo must put kC's group back in the
    // middle.
    QTest::keyClick(&timeline, Qt::Key_G, Qt::ShiftModifier);
    ASSERT_EQ(groupCount(), 2);
    undo.stack().undo();
    QList<int> shown;
    QStringList numbers;
    // The first effect stands for its group. Order and number labels are collected apart, so a row
    // in the right place with a stale number fails too.
    for (const EffectListViewGroupItem* row : timeline.groupItems()) {
        shown.append(row->group()->effectAt(0)->id());
        numbers.append(row->findChild<QLabel*>("number")->text());
    }
    EXPECT_EQ(shown, QList<int>({kA, kC, kD}));
    EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
}

TEST_F(EffectListViewTest, KeysStayWithTheListWhenARegroupTakesTheClickedRowAway)
{
    timeline.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the keys below would have
    // no receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&timeline));
    const auto click = [&](int id, Qt::KeyboardModifiers modifiers) {
        QWidget* row = timeline.item(effect(id)->model());
        QTest::mouseClick(row, Qt::LeftButton, modifiers, row->rect().center());
    };
    click(kA, Qt::NoModifier);
    click(kD, Qt::ControlModifier);
    ASSERT_EQ(selectedIds(), QList<int>({kA, kD}));
    // The key goes to whichever widget has the focus, as a typed one would, so the test also
    // depends on where the clicks left it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ShiftModifier);
    ASSERT_EQ(undo.stack().count(), 1);
    ASSERT_EQ(groupCount(), 2);
    // Runs the pending deleteLater() calls now. Until then the old row could still exist and hold
    // the focus, and the check below would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The row of the joined group has gone; the list keeps the keys, so that Ctrl+A still selects its effects.
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == &timeline || timeline.isAncestorOf(focused))
        << (focused ? focused->metaObject()->className() : "no widget");
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(), QList<int>({kA, kB, kC, kD}));
}

TEST_F(EffectListViewTest, AGroupThatLosesItsTimeMovesToTheTriggerListOnlyWhenItsPurposeChanges)
{
    // A new time-line group, made by a command, shows in the time-line list alone.
    page->selectionModel()->selectEffects({effect(kC)});
    // Pushing runs the command at once, with one time for the one group: kC goes from 2000 to 5000
    // ms. It still has a time, so the lists keep their counts of one and three groups.
    undo.stack().push(
        new undo_cmds::SetEffectsTimesCommand(page, {page->effectManager()->groupById(effect(kC)->groupId())}, {5000}));
    EXPECT_EQ(triggers.groupItems().size(), 1);
    EXPECT_EQ(groupCount(), 3);
    EXPECT_EQ(static_cast<QLabel*>(timeline.item(effect(kC)->model())->findChild<QLabel*>("time"))->text(), "00:05.0");
}

TEST_F(EffectListViewTest, RebuildingFromARowsOwnEditorLeavesItAliveUntilItReturns)
{
    page->selectionModel()->selectEffects({effect(kD)});
    // A QPointer turns null when its widget is deleted, which tells a row that is merely taken out
    // of the list from one that is destroyed.
    QPointer<QWidget> row = timeline.item(effect(kD)->model());
    // The tab rebuilds the lists while the row's editor is still running: here, with the group left out.
    QList<EffectGroup*> without = page->effectManager()->groups();
    // groups() holds both purposes, so the triggered group is taken out as well. What remains is
    // {kA, kB} and {kC}.
    without.removeOne(page->effectManager()->groupById(effect(kD)->groupId()));
    without.removeOne(page->effectManager()->groupById(effect(kTriggered)->groupId()));
    // The dropped row must survive this call and go only with the deferred deletions: code of its
    // editor may be further up the call stack and would return into a destroyed widget.
    timeline.setEffectGroups(without);
    EXPECT_FALSE(row.isNull());
    EXPECT_EQ(groupCount(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row.isNull());
}

TEST_F(EffectListViewTest, AnEditorWhoseEffectGoesClosesWithoutStoringWhatItHolds)
{
    // Where the focus goes when an editor's row is hidden, as the panel's other fields are in the editor.
    QLineEdit elsewhere(&timeline);
    // A child added to a parent that is already visible stays hidden until it is shown, and a
    // hidden field cannot take the focus.
    elsewhere.show();
    QApplication::setActiveWindow(&timeline);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&timeline));
    page->selectionModel()->selectEffects({effect(kC), effect(kD)});
    // Each effect is alone in its group; an undo of its adding, chosen from the menu, takes it while its editor
    // still holds a new name or time.
    const auto typeAndRemove = [this](int id, const char* editorName, const char* typed) {
        auto* row = static_cast<EffectListViewItem*>(timeline.item(effect(id)->model()));
        // The two editors open differently: the name through rename(), the time by a click on its
        // label.
        if (QLatin1String(editorName) == QLatin1String("name_edit"))
            row->rename();
        else
            QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier,
                              row->findChild<QLabel*>("time")->geometry().center());
        QWidget* editor = row->findChild<QWidget*>(editorName);
        ASSERT_NE(editor, nullptr);
        // The named editor can be a line edit itself or a widget that contains one, so both are
        // tried.
        auto* field =
            qobject_cast<QLineEdit*>(editor) ? qobject_cast<QLineEdit*>(editor) : editor->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        // The focus matters: removing the effect takes it from the field, and that loss must not
        // be taken as the end of an ordinary edit.
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, typed);
        // Removed through the manager and not by a command, so that a step on the stack could come
        // only from an editor storing its text.
        page->effectManager()->removeEffect(effect(id)->model());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(timeline.findChild<QWidget*>(editorName), nullptr);
    };
    typeAndRemove(kC, "name_edit", "Gone");
    typeAndRemove(kD, "time_edit", "5.0");
    EXPECT_EQ(undo.stack().count(), 0);
    EXPECT_FALSE(courseware->isModified());
}

/// Drags the selection from `from` to `to` with the mouse, as the drag's own event loop sees it.
void dragWithMouse(QWidget& widget, const QPoint& from, const QPoint& to)
{
    // A drag runs its own event loop inside the call that starts it, so the rest of the mouse's
    // path is queued first and played from within that loop.
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, from);
    QTimer::singleShot(0, &widget, [&widget, to] {
        QWindow* window = widget.window()->windowHandle();
        const QPoint at = widget.mapTo(widget.window(), to);
        // Three moves one pixel apart make the drag see motion over the target; the release comes
        // where the last one ended.
        for (int step = 0; step < 3; ++step)
            QTest::mouseMove(window, at + QPoint(0, step));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 2));
    });
    // A move of 20 pixels with the left button held is past Qt's default drag distance of 10.
    // Sending it directly means that this call returns once the drag is over.
    QMouseEvent start(QEvent::MouseMove, from + QPoint(0, 20), widget.mapToGlobal(from + QPoint(0, 20)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &start);
}

TEST_F(EffectListViewTest, DraggingOntoAGroupOrBelowTheLastRegroups)
{
    page->selectionModel()->selectEffects({effect(kD)});
    dragWithMouse(timeline, centerOf(kD), centerOf(kC));
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(effect(kD)->groupId(), effect(kC)->groupId());
    EXPECT_EQ(groupCount(), 2);
    EXPECT_FALSE(static_cast<EffectListViewItem*>(timeline.item(effect(kD)->model()))->isDragging());

    // kC and kD now share a group. Dropped 6 pixels below the last one they come apart, so {kA,
    // kB}, {kC, kD} becomes three groups.
    page->selectionModel()->selectEffects({effect(kC), effect(kD)});
    const QRect last = timeline.groupItems().last()->geometry();
    dragWithMouse(timeline, centerOf(kC), QPoint(last.center().x(), last.bottom() + 6));
    ASSERT_EQ(undo.stack().count(), 2);
    EXPECT_NE(effect(kD)->groupId(), effect(kC)->groupId());
    EXPECT_EQ(groupCount(), 3);
}

TEST_F(EffectListViewTest, InsertionPointsFollowTheRows)
{
    // The point at the very top gives 1, not 0, while one below the rows gives 3, the number of
    // groups. An empty list gives 0.
    EXPECT_EQ(timeline.calculateInsertionPoint(QPoint(50, 0)), 1);
    EXPECT_EQ(timeline.calculateInsertionPoint(QPoint(50, 230)), 3);
    EXPECT_EQ(timeline.indexOf(effect(kC)->groupId()), 1);
    EXPECT_EQ(timeline.groupItemAt(centerOf(kD))->group()->id(), effect(kD)->groupId());
    EffectListView empty;
    EXPECT_EQ(empty.calculateInsertionPoint(QPoint(0, 0)), 0);
}

} // namespace
