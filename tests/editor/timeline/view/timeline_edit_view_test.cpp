/*
 * Exercises the whole timeline view on a small courseware document: key presses, clicks and mouse
 * events go in, and the results are read from the document, the undo stack and the widgets. The
 * fixture puts the view and a page view into one window and pushes the commands that the view
 * yields onto the document's stack, so the stack's count tells how many undo steps an action made.
 * Tests choose a page with show() before they act on it. Late updates are awaited with spinUntil
 * or drainEvents; a check without either demands that the change is visible at once.
 */
#include "editor/timeline/view/timeline_edit_view.h"

#include "base/widgets/toast_label.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/timeline/player/timeline_media_player.h"
#include "editor/timeline/ruler/timeline_widget.h"
#include "editor/timeline/track/media_edit_view.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/timer_setting_widget.h"
#include "editor/timeline/view/speed_edit.h"
#include "editor/timeline/view/timeline_tool_bar.h"
#include "editor/undo/element_values.h"
#include "editor/undo/media/move_media_command.h"
#include "editor/undo/media/remove_medias_command.h"
#include "editor/undo/stories/remove_pages_command.h"
#include "editor/undo/timers/timer_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/time_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "media/media_video_surface.h"
#include "player/core/timeline.h"
#include "tests/editor/timeline/support/timeline_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>

#include <gtest/gtest.h>

using test_support::spinUntil;
using timeline_test::TimelineDocument;

namespace {

// A base class rather than a member: bases are constructed before members, so the style is in
// place before the fixture creates its first widget.
struct Styled
{
    Styled() { EXPECT_TRUE(useEditorStyle()); }
};

/// The timeline as the editor view builds it, in the editor's look: under a page view, its commands pushed onto the
/// document's stack.
class TimelineTest : public testing::Test, private Styled
{
protected:
    TimelineTest()
    {
        // The view only yields its commands; without this connection a button or shortcut would
        // build a command that nobody pushes, and the document would stay as it was.
        QObject::connect(&view, &TimelineEditView::undoCommandYielded, &doc.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(doc.stack(), command); });
        window.resize(1100, 400);
        view.setParent(&window);
        view.resize(1100, 200);
        view.move(0, 200);
        pageView.resize(1100, 200);
    }

    // The story goes in first, because setPage() refuses a page that the view's present story does
    // not hold.
    void show(int pageId)
    {
        view.setStory(&doc.story());
        view.setPage(&doc.page(pageId));
    }

    QPushButton* button(const char* name) const { return view.toolBar()->button(name); }

    // Sent straight to the view, so neither focus nor a shown window is needed. When the key opens
    // a modal dialog, the call returns only after the dialog has closed.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&view, &event);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // view and the page view leave the window before it goes, and the document outlives the
    // widgets that show it.
    TimelineDocument doc;
    QWidget window;
    PageView pageView{true, &window};
    TimelineEditView view{&pageView};
};

/// Runs `answer` on the next modal dialog, from the loop that the dialog runs.
void onNextModal(std::function<void(QDialog&)> answer)
{
    // Polls every 10 ms, since a modal dialog blocks the code that opened it while timers still
    // fire in the dialog's own loop. It must therefore be armed before the dialog opens, and what
    // `answer` captures by reference has to live until the dialog is answered.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs: the answer may process events itself, and another
            // tick would answer the same dialog twice. Deferred deletion keeps the timer and this
            // lambda alive until the answer has returned.
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start();
}

} // namespace

TEST_F(TimelineTest, ShowsOnlyPagesOfItsStoryAndRemembersEachPagesCursor)
{
    EXPECT_FALSE(view.toolBar()->isEnabled());
    EXPECT_EQ(view.toolBar()->durationLabel()->text(), "/ 00:00.0");

    // Page 11 does not belong to story(1), so the view stays empty; an empty view reports its time
    // as -1.
    view.setStory(&doc.story(1));
    view.setPage(&doc.page(11));
    EXPECT_EQ(view.page(), nullptr);
    EXPECT_FALSE(view.toolBar()->isEnabled());
    EXPECT_EQ(view.currentTime(), -1);

    show(11);
    EXPECT_TRUE(view.toolBar()->isEnabled());
    EXPECT_EQ(view.duration(), 8000);
    EXPECT_EQ(view.currentTime(), 0);
    EXPECT_EQ(view.layer(), doc.page(11).layerAt(0));
    EXPECT_EQ(view.toolBar()->durationLabel()->text(), "/ 00:08.0");
    view.setCurrentTime(5500);
    view.setPage(&doc.page(12));
    EXPECT_EQ(view.currentTime(), 0);
    view.setPage(&doc.page(11));
    EXPECT_EQ(view.currentTime(), 5500);
    EXPECT_EQ(view.clock()->position(), 5500);

    // A page that has become shorter than its remembered cursor shows the cursor at its end.
    view.setPage(&doc.page(12));
    // Written while page 12 is shown, because the remembered time is read when the view comes back
    // to page 11; 20000 is then limited to the page's 8000.
    doc.page(11).model()->SetTimeCursor(20000);
    view.setPage(&doc.page(11));
    EXPECT_EQ(view.currentTime(), 8000);

    // The timeline works on the layer that the page has current, as its layer list shows.
    Layer* upper = doc.page(12).newLayer(doc.page(12).baseLayer()->id());
    ASSERT_TRUE(upper);
    // Also set while another page is shown: setPage() has to pick the layer up from the page's
    // selection.
    doc.page(12).selectionModel()->setCurrentLayer(upper);
    view.setPage(&doc.page(12));
    EXPECT_EQ(view.layer(), upper);
}

// A page without length tells the teacher so where its track would be, and how to give it one.
TEST_F(TimelineTest, APageWithoutLengthSaysHowToGiveItOne)
{
    ASSERT_TRUE(test_support::showAndActivate(window));
    show(12);
    EXPECT_FALSE(view.lengthHint()->isVisible());
    // Clip 0 is the page's one clip, so its removal brings the length to 0.
    doc.stack().push(new undo_cmds::RemoveMediasCommand(doc.page(12), {0}));
    ASSERT_TRUE(spinUntil([&] { return view.lengthHint()->isVisible(); }));
    // The editor records no narration, so the hint offers only what it can do.
    EXPECT_EQ(view.lengthHint()->text(), "This page has no length yet: drop a sound here, or use Add Silence.");
    EXPECT_EQ(button("space")->toolTip(), "Add Silence");
    // The hint lies on the track's row, whole, within what the timeline shows.
    const QRect hint(view.lengthHint()->mapTo(&view, QPoint(0, 0)), view.lengthHint()->size());
    EXPECT_GE(hint.top(), view.scrollArea()->geometry().top());
    EXPECT_LE(view.lengthHint()->fontMetrics().horizontalAdvance(view.lengthHint()->text()), hint.width());
    test_support::grab(window, "timeline_without_length");

    button("space")->click();
    ASSERT_TRUE(spinUntil([&] { return !view.lengthHint()->isVisible(); }));
    EXPECT_GT(view.duration(), 0);
}

// The hint of a page that lost its length while the timeline was hidden (a collapsed panel, a window not shown yet)
// shows on the track's row, whole, once the timeline shows: it stood at the ruler's top, 100 pixels wide.
TEST_F(TimelineTest, TheHintOfAPageThatLostItsLengthWhileHiddenShowsWhole)
{
    show(12);
    doc.stack().push(new undo_cmds::RemoveMediasCommand(doc.page(12), {0}));
    // Lets the view finish its reaction while the window is still hidden; otherwise the hint could
    // be placed after showing, which is the easier case.
    test_support::drainEvents();
    ASSERT_TRUE(test_support::showAndActivate(window));
    ASSERT_TRUE(spinUntil([&] { return view.lengthHint()->isVisible(); }));
    const QLabel& hint = *view.lengthHint();
    EXPECT_GE(hint.width(), hint.fontMetrics().horizontalAdvance(hint.text()));
    EXPECT_GE(hint.y(), view.mediaView()->y()) << "below the ruler's labels, on the track's row";
    test_support::grab(window, "timeline_without_length_after_hidden");
}

TEST_F(TimelineTest, TheCursorStandsOnItsTimeAndMovesWithinThePage)
{
    show(11);
    view.setCurrentTime(-5);
    EXPECT_EQ(view.currentTime(), 0);
    view.setCurrentTime(2000);
    const QFrame* cursor = view.timeCursor();
    // Time 0 stands 5 pixels in from the ruler's left edge, and it is the middle of the cursor
    // that marks the time, not its left side.
    EXPECT_EQ(cursor->x() + cursor->width() / 2, view.ruler()->timePixelLength(2000) + 5);

    // An arrow key moves by 5000 ms and stops at the page's ends: 2000, 7000, then 12000 cut to
    // 8000; back to 3000, then -2000 cut to 0.
    press(Qt::Key_Right);
    EXPECT_EQ(view.currentTime(), 7000);
    press(Qt::Key_Right);
    EXPECT_EQ(view.currentTime(), 8000);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(view.currentTime(), 0);
    press(Qt::Key_2); // a digit without Ctrl is no shortcut
    EXPECT_EQ(doc.stack().count(), 0);
}

TEST_F(TimelineTest, AClickOnTheRulerMovesTheCursorAndDraggingTheCursorSeeks)
{
    show(11);
    ASSERT_TRUE(test_support::showAndActivate(window));
    // Takes ruler coordinates but delivers to the view, so the point is mapped through global
    // coordinates. The window is shown first, so that the mapping matches the final layout.
    const auto send = [this](QEvent::Type type, int rulerX, int rulerY = 20) {
        const QPoint global = view.ruler()->mapToGlobal(QPoint(rulerX, rulerY));
        QMouseEvent event(type, view.mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    };
    const int x3s = 5 + view.ruler()->timePixelLength(3000);
    send(QEvent::MouseButtonPress, x3s);
    send(QEvent::MouseButtonRelease, x3s);
    EXPECT_EQ(view.currentTime(), 3000);
    // Pixel 2 lies left of pixel 5, where time 0 stands; such a click is ignored and does not
    // count as time 0.
    send(QEvent::MouseButtonPress, 2); // before time zero
    send(QEvent::MouseButtonRelease, 2);
    EXPECT_EQ(view.currentTime(), 3000);

    QSignalSpy began(&view, &Frame::interactionBeginning);
    const int centre = view.timeCursor()->geometry().center().x();
    send(QEvent::MouseButtonPress, centre);
    // value() yields a default when no signal came, so a missing one does not read past the end of
    // the list.
    EXPECT_EQ(began.value(0).value(0).toInt(), int(Frame::DragTimeCursor));
    send(QEvent::MouseMove, centre + view.ruler()->timePixelLength(1000));
    EXPECT_NEAR(double(view.currentTime()), 4000, 40);
    send(QEvent::MouseMove, 5000); // far beyond the page's end
    EXPECT_EQ(view.currentTime(), 8000);
    send(QEvent::MouseButtonRelease, 5000);
    EXPECT_EQ(view.interaction(), int(Frame::NoInteraction));
}

TEST_F(TimelineTest, TheToolBarFollowsTheGuards)
{
    show(12);
    EXPECT_TRUE(button("play")->isEnabled());
    EXPECT_TRUE(view.toolBar()->speedEdit()->isEnabled());
    EXPECT_FALSE(button("effect")->isEnabled());
    EXPECT_FALSE(button("new_effect")->isEnabled());
    EXPECT_TRUE(button("timer")->isEnabled());
    EXPECT_FALSE(button("split")->isEnabled()); // at 0
    view.setCurrentTime(1500);
    EXPECT_TRUE(button("split")->isEnabled());
    EXPECT_TRUE(button("split_to")->isEnabled());
    view.setPage(&doc.page(13)); // the story's last page
    view.setCurrentTime(500);
    EXPECT_TRUE(button("split")->isEnabled());
    // A clip on the last page can still be split, but there is no next page to take the rest.
    EXPECT_FALSE(button("split_to")->isEnabled());

    // A timer at the cursor disables "timer" at once.
    button("timer")->click();
    EXPECT_EQ(doc.page(13).timerManager()->count(), 1);
    EXPECT_FALSE(button("timer")->isEnabled());
    if (TimerSettingWidget* popup = view.mediaView()->timerPopup())
        popup->close();

    // A page of no length plays nothing.
    doc.page(13).primaryMedia()->clear();
    // The clips were cleared on the manager directly, without a command, and no event loop has run
    // since: the tool bar has to follow the document itself, at once.
    EXPECT_FALSE(button("play")->isEnabled());
    EXPECT_FALSE(view.toolBar()->speedEdit()->isEnabled());
    EXPECT_EQ(view.toolBar()->durationLabel()->text(), "/ 00:00.0");
    view.play();
    EXPECT_FALSE(view.isPlaying());
    // click() on a disabled button does nothing, so the checkable button must not be left looking
    // pressed.
    button("play")->click();
    EXPECT_FALSE(button("play")->isChecked());
}

TEST_F(TimelineTest, TheTimerButtonFollowsThePagesTimersWhateverChangesThem)
{
    show(12);
    view.setCurrentTime(500);
    QPushButton& timer = *button("timer");
    // Reads the button right after the change, with no event processing in between, so a late
    // update counts as a failure.
    const auto enabledAfter = [&](const std::function<void()>& change) {
        change();
        return timer.isEnabled();
    };
    ASSERT_TRUE(timer.isEnabled());
    timer.click();
    ASSERT_EQ(doc.page(12).timerManager()->count(), 1);
    EXPECT_FALSE(timer.isEnabled());

    // The pop-up's Delete, then undo and redo of both steps, with the cursor where it stands.
    TimerSettingWidget* popup = view.mediaView()->timerPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(enabledAfter([&] { popup->findChild<QPushButton*>("del")->click(); }));
    EXPECT_EQ(doc.page(12).timerManager()->count(), 0);
    // Adding and deleting are two steps. The undos and redos below end with the first done and the
    // second undone, which leaves the timer at 500 for the moves that follow.
    ASSERT_EQ(doc.stack().count(), 2);
    EXPECT_FALSE(enabledAfter([&] { doc.stack().undo(); })); // the timer is back
    EXPECT_TRUE(enabledAfter([&] { doc.stack().undo(); }));  // never added
    EXPECT_FALSE(enabledAfter([&] { doc.stack().redo(); }));
    EXPECT_TRUE(enabledAfter([&] { doc.stack().redo(); }));
    EXPECT_FALSE(enabledAfter([&] { doc.stack().undo(); }));

    // A timer moved onto the cursor takes it, and one moved away frees it.
    view.setCurrentTime(2500);
    ASSERT_TRUE(timer.isEnabled());
    // The first push lands on top of the addition; QUndoStack drops the undone deletion at that
    // moment.
    const auto moveTimer = [&](qint64 time) {
        undo_stack::pushYieldedTo(doc.stack(), new undo_cmds::ChangeTimerCommand(doc.page(12), 0, time, 5000, false));
    };
    EXPECT_FALSE(enabledAfter([&] { moveTimer(2500); }));
    EXPECT_TRUE(enabledAfter([&] { moveTimer(500); }));
    // Takes back the second move alone, so the timer stands at 2500 on the cursor again. Had the
    // two moves merged into one step, it would return to 500 and the button would be enabled.
    EXPECT_FALSE(enabledAfter([&] { doc.stack().undo(); }));
    test_support::drainEvents();
    EXPECT_FALSE(timer.isEnabled());
}

TEST_F(TimelineTest, TheButtonsFollowAClipThatMovesWithItsTimers)
{
    // Page 11 holds a clip of 4000, a blank of 2000 and a clip of 2000. After the move the blank
    // starts at 0, so 2000 changes from the inside of a clip to a boundary, where no split is
    // offered, and the undo changes it back. Target index 3 counts places before the removal:
    // behind the last of three clips.
    show(11);
    view.setCurrentTime(1000); // on the first clip's timer, inside it
    ASSERT_FALSE(button("timer")->isEnabled());
    ASSERT_TRUE(button("split")->isEnabled());

    // The first clip goes last: the blank now stands at the cursor, and its end at 2000.
    doc.stack().push(new undo_cmds::MoveMediaCommand(doc.page(11), 0, 3));
    test_support::drainEvents();
    EXPECT_TRUE(button("timer")->isEnabled());
    view.setCurrentTime(2000);
    EXPECT_FALSE(button("split")->isEnabled());
    doc.stack().undo();
    test_support::drainEvents();
    EXPECT_TRUE(button("split")->isEnabled());
    view.setCurrentTime(1000);
    EXPECT_FALSE(button("timer")->isEnabled());
}

TEST_F(TimelineTest, NewEffectFollowsTheLockOfTheSelectedElements)
{
    show(11);
    Page& page = doc.page(11);
    Element* rectangle = page.elementById(101);
    // A selected, unlocked element enables the button. The selection does not change below, so the
    // button has to react to the element's lock itself.
    page.layerById(201)->selectionModel()->selectElements({rectangle}, true);
    QPushButton& newEffect = *button("new_effect");
    ASSERT_TRUE(newEffect.isEnabled());
    doc.stack().push(new undo_cmds::ChangeElementLockedCommand(page, {rectangle}, true));
    ASSERT_TRUE(rectangle->isLocked());
    EXPECT_FALSE(newEffect.isEnabled());
    doc.stack().undo();
    EXPECT_TRUE(newEffect.isEnabled());
    doc.stack().redo();
    EXPECT_FALSE(newEffect.isEnabled());
}

TEST_F(TimelineTest, TheSpeedMenuOffersTheSpeedsAndReportsTheChoiceAlsoWhenUnchanged)
{
    show(12);
    SpeedEdit* speed = view.toolBar()->speedEdit();
    QSignalSpy chosen(speed, &SpeedEdit::speedChanged);
    QStringList offered;
    const auto choose = [&](const QString& text) {
        // Queued before the click, because the click opens the menu and returns when the menu has
        // closed. This code runs in between, so `offered` is filled by the time choose() returns.
        QTimer::singleShot(0, [&, text] {
            ASSERT_TRUE(spinUntil([&] { return speed->menu() && speed->menu()->isVisible(); }));
            test_support::grab(*speed->menu(), "speed_menu");
            offered.clear();
            for (QAction* action : speed->menu()->actions()) {
                // The star marks the checked action, that is the speed in force when the menu
                // opened.
                offered << action->text() + (action->isChecked() ? "*" : "");
                if (action->text() == text)
                    speed->menu()->setActiveAction(action);
            }
            QTest::keyClick(speed->menu(), Qt::Key_Return);
        });
        speed->button()->click();
    };
    EXPECT_EQ(speed->button()->text(), "Speed 1×");
    choose("2×");
    EXPECT_EQ(offered, (QStringList{"0.5×", "1×*", "1.25×", "1.5×", "1.75×", "2×", "2.5×", "3×"}));
    EXPECT_DOUBLE_EQ(view.clock()->speed(), 2);
    EXPECT_EQ(speed->button()->text(), "Speed 2×");
    choose("2×");
    EXPECT_TRUE(offered.contains("2×*"));
    EXPECT_EQ(chosen.count(), 2);
    // Once the menu has closed, the button must be released and the menu gone; the next click then
    // opens a new one.
    EXPECT_FALSE(speed->button()->isChecked());
    EXPECT_EQ(speed->menu(), nullptr);
}

TEST_F(TimelineTest, ABlankClipGoesAfterTheSelectionUnderANewNameAsOneStep)
{
    show(11);
    MediaEditView& track = *view.mediaView();
    // The first blank goes behind the page's three clips, at index 3. It is selected then, so the
    // second follows it at 4.
    view.addEmptyMedia();
    view.addEmptyMedia();
    MediaResourceManager& media = *doc.page(11).primaryMedia();
    ASSERT_EQ(media.count(), 5);
    EXPECT_EQ(media.at(3).type(), ztc::MediaType::Empty);
    EXPECT_EQ(media.at(3).duration(), 5000);
    EXPECT_NE(media.at(3).name(), media.at(4).name());
    EXPECT_TRUE(media.at(3).name().startsWith("Silence"));
    EXPECT_EQ(track.selection(), QList<int>{4});

    track.select(1);
    view.addEmptyMedia();
    EXPECT_EQ(media.at(2).type(), ztc::MediaType::Empty);
    EXPECT_EQ(media.at(2).duration(), 5000);
    EXPECT_EQ(track.selection(), QList<int>{2});
    EXPECT_EQ(doc.stack().count(), 3);
    doc.stack().undo();
    EXPECT_EQ(media.count(), 5);
}

TEST_F(TimelineTest, EffectTimesAndFadeInsGoToTheCursorAsOneStepEach)
{
    show(11);
    Page& page = doc.page(11);
    EffectManager& effects = *page.effectManager();
    view.setCurrentTime(5000);
    press(Qt::Key_2, Qt::ControlModifier); // nothing selected
    EXPECT_EQ(doc.stack().count(), 0);

    // Only a trigger effect: no command.
    EffectGroup* triggerGroup = effects.groupById(2);
    ASSERT_TRUE(triggerGroup);
    page.selectionModel()->selectEffect(triggerGroup->effectAt(0), true);
    EXPECT_FALSE(view.canSetEffectTime());
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(doc.stack().count(), 0);

    EffectGroup* group = effects.groupById(1);
    page.selectionModel()->selectEffect(group->effectAt(0), true);
    EXPECT_TRUE(view.canSetEffectTime());
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(doc.stack().count(), 1);
    EXPECT_EQ(group->absoluteTime(), 5000);
    doc.stack().undo();
    EXPECT_EQ(group->absoluteTime(), 3000);

    Layer& base = *page.layerById(201);
    base.selectionModel()->selectElements({page.elementById(101), page.elementById(102)}, true);
    EXPECT_TRUE(view.canNewEffect());
    const int before = effects.groups().size();
    press(Qt::Key_3, Qt::ControlModifier);
    // Still 1: the push drops the undone time change from the stack, and one command covers both
    // elements.
    EXPECT_EQ(doc.stack().count(), 1);
    EXPECT_EQ(page.elementById(101)->model()->GetEffects().GetCount(), 2);
    EXPECT_EQ(page.elementById(102)->model()->GetEffects().GetCount(), 2);
    EXPECT_GT(int(effects.groups().size()), before);
    // The element had one effect before, so the new one is at index 1.
    const ztc::Effect* added = page.elementById(101)->model()->GetEffects().GetAt(1);
    EXPECT_EQ(added->effectValue, ztc::EffectActionType::FadeIn);
    EXPECT_EQ(added->startTime, 5000);
}

TEST_F(TimelineTest, SplittingToTheNextPageMovesTheRestOnlyFromInsideAClip)
{
    show(11);
    view.setCurrentTime(4000); // on a boundary
    press(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(doc.stack().count(), 0);

    view.setCurrentTime(5000); // inside the blank
    press(Qt::Key_4, Qt::ControlModifier);
    ASSERT_EQ(doc.stack().count(), 1);
    // The page keeps 0 to 5000; the remaining 3000 go to page 12, which had 3000 of its own. One
    // undo restores both pages.
    EXPECT_EQ(doc.page(11).duration(), 5000);
    EXPECT_EQ(doc.page(12).duration(), 3000 + 3000);
    EXPECT_EQ(doc.story().selectionModel()->currentPage(), &doc.page(12));
    doc.stack().undo();
    EXPECT_EQ(doc.page(11).duration(), 8000);
    EXPECT_EQ(doc.page(12).duration(), 3000);

    view.setPage(&doc.page(13));
    view.setCurrentTime(500);
    EXPECT_FALSE(view.canSplitToNext());
    press(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(doc.stack().count(), 1); // only the undone split
}

TEST_F(TimelineTest, AKnowledgePointIsAddedByNameAndASecondNearbyOneIsRefused)
{
    show(11);
    view.setCurrentTime(10200 - 5000);
    KnowledgePointManager& points = *doc.courseware().knowledgePointManager();
    // The whole document as XML: comparing it shows that undo and redo restore more than the
    // number of points.
    const QString before = courseware_util::toEditorXml(*doc.courseware().model());

    // An empty name keeps the dialog open; Cancel closes it.
    QStringList seen;
    onNextModal([&](QDialog& dialog) {
        seen << dialog.windowTitle();
        test_support::grab(dialog, "knowledge_point_dialog");
        dialog.findChild<LineEdit*>()->setText("   ");
        dialog.findChildren<QPushButton*>().at(0)->click();
        // Read after the click on the first button and before the second one closes the dialog: a
        // name of blanks counts as empty and is refused.
        seen << (dialog.isVisible() ? "open" : "closed");
        dialog.findChildren<QPushButton*>().at(1)->click();
    });
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(seen, (QStringList{"Add Knowledge Point", "open"}));
    EXPECT_EQ(points.count(), 0);

    onNextModal([](QDialog& dialog) {
        dialog.findChild<LineEdit*>()->setText("  Fractions ");
        dialog.findChildren<QPushButton*>().at(0)->click();
    });
    press(Qt::Key_0, Qt::ControlModifier);
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0)->name, "Fractions");
    EXPECT_EQ(points.at(0)->time, 5200);
    EXPECT_TRUE(doc.courseware().isModified());
    ASSERT_EQ(doc.stack().count(), 1);
    const QString added = courseware_util::toEditorXml(*doc.courseware().model());
    doc.stack().undo();
    EXPECT_EQ(points.count(), 0);
    EXPECT_EQ(courseware_util::toEditorXml(*doc.courseware().model()), before);
    doc.stack().redo();
    EXPECT_EQ(courseware_util::toEditorXml(*doc.courseware().model()), added);

    // Within 500 ms, ends included: a toast instead of the dialog.
    view.setCurrentTime(5700);
    // 5700 - 5200 = 500 is still too near. No answer is armed here, so a dialog that did open
    // would hold the test in its loop.
    press(Qt::Key_0, Qt::ControlModifier);
    const auto toasts = window.findChildren<ztcb::ToastLabel*>();
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last()->text(), "This moment already has a knowledge point.");
    EXPECT_EQ(points.count(), 1);
}

TEST_F(TimelineTest, PlaysVideoBlankAndAudioClipsToThePagesEndAtEachSpeed)
{
    // Page 12: a video of 1000, a blank of 800 and 1000 of a tone.
    Page& page = doc.page(12);
    doc.addVideoFile("film", 1.2);
    doc.addAudioFile("tone", 1.5);
    MediaResourceManager& media = *page.primaryMedia();
    // Shortens the page's own clip to 800 in place, before the film goes in front of it and the
    // tone behind. The page then runs from 0 to 1000 with the film, to 1800 with the blank and to
    // 2800 with the tone.
    media.setResourceDuration(0, 800, true);
    ztc::MediaResource film = builder::Slice("film", 0, 1000, ztc::MediaType::Video);
    film.maxEndTime = 1200;
    media.insert(0, MediaResource(film));
    ztc::MediaResource tone = builder::Slice("tone", 200, 1200);
    tone.maxEndTime = 1500;
    media.add(tone);
    show(12);
    auto* surface = view.findChild<ztcm::MediaVideoSurface*>();
    ASSERT_TRUE(surface);

    QMap<double, double> playedSeconds;
    for (double speed : {0.5, 1.0, 3.0}) {
        view.setSpeed(speed);
        view.setCurrentTime(0);
        QSignalSpy frames(surface, &ztcm::MediaVideoSurface::frameProduced);
        QList<int> clips;
        // Notes the clip index when it differs from the last one noted; {0, 1, 2} means that the
        // clips came in order, with none skipped or repeated. `clips` dies with this round of the
        // loop, hence the disconnect below.
        const auto connection = QObject::connect(&view, &TimelineEditView::currentTimeChanged, [&] {
            const int index = view.mediaPlayer()->playlist().currentIndex();
            if (clips.isEmpty() || clips.last() != index)
                clips << index;
        });
        view.play();
        EXPECT_TRUE(view.isPlaying());
        EXPECT_TRUE(button("play")->isChecked());
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        ASSERT_TRUE(spinUntil([&] { return !view.isPlaying(); }, std::chrono::seconds(20))) << speed;
        const double seconds = (QDateTime::currentMSecsSinceEpoch() - started) / 1000.0;
        QObject::disconnect(connection);
        EXPECT_EQ(view.currentTime(), 2800) << speed;
        EXPECT_EQ(clips, (QList<int>{0, 1, 2})) << speed;
        EXPECT_GT(frames.count(), 3) << speed;
        playedSeconds[speed] = seconds;
        EXPECT_FALSE(button("play")->isChecked());
        EXPECT_EQ(view.mediaPlayer()->state(), TimelineMediaPlayer::State::Stopped);
    }

    // The clock follows the media at the chosen speed.
    EXPECT_GT(playedSeconds[0.5], playedSeconds[1.0] * 1.3);
    EXPECT_LT(playedSeconds[3.0], playedSeconds[1.0] * 0.75);

    // From the end, play starts again at 0; a seek while playing moves the media on.
    view.setSpeed(1);
    view.play();
    EXPECT_LT(view.currentTime(), 1000);
    view.setCurrentTime(2200);
    EXPECT_EQ(view.mediaPlayer()->playlist().currentIndex(), 2);
    // Waits for progress past the seek while still short of the end, so that the next check finds
    // playback running.
    ASSERT_TRUE(spinUntil([&] { return view.currentTime() > 2300 && view.currentTime() < 2800; }));
    EXPECT_TRUE(view.isPlaying());
    view.stop();
    view.setCurrentTime(1300); // and while stopped, at once
    // 1300 lies 300 into the blank, which starts at 1000.
    EXPECT_EQ(view.mediaPlayer()->playlist().currentIndex(), 1);
    EXPECT_EQ(view.mediaPlayer()->playlist().currentPosition(), 300);
}

TEST_F(TimelineTest, AnEditDuringPlaybackStopsItButASplitDoesNot)
{
    show(12);
    view.play();
    ASSERT_TRUE(view.isPlaying());
    view.addEmptyMedia();
    test_support::drainEvents();
    EXPECT_FALSE(view.isPlaying());

    // 1000 is inside a clip, so a split is possible: the page's clip and the new blank make two,
    // and the split makes three.
    view.setCurrentTime(1000);
    view.play();
    ASSERT_TRUE(view.isPlaying());
    view.split();
    EXPECT_EQ(doc.page(12).primaryMedia()->count(), 3);
    // Drained here as well, so that a stop which was merely queued would show.
    test_support::drainEvents();
    EXPECT_TRUE(view.isPlaying());
}

TEST_F(TimelineTest, LooksLikeTheEditorsTimeline)
{
    show(11);
    view.setCurrentTime(2500);
    view.mediaView()->select(2);
    ASSERT_TRUE(test_support::showAndActivate(window));
    view.adjustSize();
    test_support::drainEvents();
    const QImage picture = test_support::grab(view, "timeline_view");
    // The track's first 420 by 30 pixels are kept at three times their size for viewing; no check
    // reads them.
    const QRect track(view.mediaView()->mapTo(&view, QPoint(0, 0)), QSize(420, 30));
    test_support::keep(picture.copy(track).scaled(track.size() * 3), "timeline_track_zoomed");
    const QPoint cursor = view.timeCursor()->mapTo(&view, QPoint(view.timeCursor()->width() / 2, 20));
    EXPECT_TRUE(test_support::isNear(picture.pixelColor(cursor), QColor("#6698ff")));
    // Every button of the tool bar shows a picture.
    for (const char* name : {"space", "timer", "effect", "new_effect", "split", "split_to", "play"}) {
        const QImage icon = test_support::grab(*button(name));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                colours.insert(icon.pixel(x, y));
        // A bare button face could do with two colours; more of them show that a picture was
        // painted.
        EXPECT_GT(colours.size(), 2) << name;
    }
}

TEST_F(TimelineTest, InANarrowTimelineTheTimeBoxKeepsRoomForItsText)
{
    // As wide as the timeline is in a 1280 x 768 window with the knowledge points beside the pages.
    constexpr int kNarrowWidth = 454;
    show(11);
    view.setCurrentTime(2500);
    ASSERT_TRUE(test_support::showAndActivate(window));
    // Narrowed after the window is shown, so the layout has to shrink a bar that had room before.
    view.resize(kNarrowWidth, 200);
    test_support::drainEvents();
    const TimelineToolBar& bar = *view.toolBar();
    // The parts may sit in nested containers, so their places are compared in the bar's
    // coordinates.
    const auto place = [&bar](const QWidget* part) { return QRect(part->mapTo(&bar, QPoint(0, 0)), part->size()); };
    const QRect time = place(bar.timeEdit());
    const QRect duration = place(bar.durationLabel());
    const QRect speed = place(bar.speedEdit());
    EXPECT_LE(bar.minimumSizeHint().width(), kNarrowWidth);
    EXPECT_GE(time.width(), bar.timeEdit()->fontMetrics().horizontalAdvance(QStringLiteral("00:00.0")));
    EXPECT_LE(time.right(), duration.left()) << "the duration stands beside the time, not over it";
    EXPECT_GE(duration.width(), bar.durationLabel()->sizeHint().width());
    EXPECT_LE(duration.right(), speed.left());
    EXPECT_LE(speed.right(), bar.width());
    test_support::grab(view, "timeline_view_narrow");
}

TEST_F(TimelineTest, APageThatGoesWhileShownLeavesTheTimelineEmpty)
{
    show(13);
    // One clip item to begin with, so that the empty list below is a real change.
    ASSERT_EQ(view.mediaView()->items().size(), 1);
    doc.stack().push(new undo_cmds::RemovePagesCommand(doc.story(), {&doc.page(13)}));
    test_support::drainEvents();
    // The page was removed through the stack and not through the view, so the view has to notice
    // the loss and let go of the page by itself.
    EXPECT_EQ(view.page(), nullptr);
    EXPECT_TRUE(view.mediaView()->items().isEmpty());
    EXPECT_FALSE(view.toolBar()->isEnabled());
    view.grab(); // paints without touching the page's slices
}
