/*
 * Drives the timeline's media track with synthetic and real pointer input and checks what it
 * shows, selects and edits. The fixture puts the track over page 11 of a fixed document, whose
 * three clips last 4000, 2000 and 2000 ms, and pushes each command that the track hands out onto
 * the document's undo stack. A test then acts through the mouse, a popup, a menu, a drop or a
 * command, and reads the outcome from three places: the page's slices and timers, the track's
 * items and points, and the number of undo steps. Work that finishes later is awaited with
 * drainEvents() or spinUntil() before it is checked.
 */
#include "editor/timeline/track/media_edit_view.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/settings/user_settings.h"
#include "editor/timeline/ruler/timeline_widget.h"
#include "editor/timeline/track/duration_setting_widget.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/time_point_item.h"
#include "editor/timeline/track/timer_setting_widget.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/media/move_media_command.h"
#include "editor/undo/timers/timer_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/time_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/timeline/support/drops.h"
#include "tests/editor/timeline/support/timeline_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>

#include <gtest/gtest.h>

using test_support::drainEvents;
using test_support::spinUntil;
using timeline_test::TimelineDocument;

namespace {

// One pixel stands for 20 ms at this scale, so the times that the tests turn into an x all fall on
// whole pixels: 500 ms is 25, 2500 ms is 125.
constexpr int kPixelsPerSecond = 50; // the ruler's scale 1

/// The track of page 11 on a ruler, its commands pushed onto the document's stack.
class TrackTest : public testing::Test
{
protected:
    // The page is set before the layer, since the layer is one of that page's. updateSize() comes
    // before adjustSize(), so that the widget takes a width that already counts the clips: 8 s
    // make 400 px, and the extra room brings it to 500.
    TrackTest()
    {
        EXPECT_TRUE(useEditorStyle());
        // The track hands its commands out through this signal. Without the connection they would
        // not reach the stack, and the step counts and undos in the tests would have nothing to
        // work on.
        QObject::connect(&track, &MediaEditView::undoCommandYielded, &doc.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(doc.stack(), command); });
        window.resize(900, 120);
        track.move(5, 40);
        track.setPage(&page());
        track.setLayer(page().layerAt(0));
        track.updateSize();
        track.adjustSize();
        track.resize(track.width() + 100, track.height()); // room after the last clip
        // The tests ask points and labels whether they are visible, which Qt answers with yes only
        // while the window around them is shown too. Activating it lets the popups' fields take
        // keys.
        EXPECT_TRUE(test_support::showAndActivate(window));
    }

    Page& page() { return doc.page(11); }
    MediaResourceManager& media() { return *page().primaryMedia(); }
    // Looked up on each call, so that after an edit a test gets the item that now stands at the
    // index, not one remembered from before.
    MediaEditViewItem& item(int index) { return *track.items().at(index); }
    // Reads order and length in one comparison; the document starts as 4000, 2000, 2000. The blank
    // and "a2" last equally long, so where a test must tell those two apart it checks the resource
    // id as well.
    QList<qint64> durations()
    {
        QList<qint64> result;
        for (int i = 0; i < media().count(); ++i)
            result << media().at(i).duration();
        return result;
    }
    /// The x of a time inside its clip item, as the track places a point.
    static int xOf(qint64 time) { return int(time * kPixelsPerSecond / 1000); }

    // Sends the event straight to the widget, so no real pointer moves and Qt makes no double
    // click of two quick presses. As Qt has it, a move names no button of its own but lists the
    // held ones, and a release lists those still held after it, which is why click() passes none
    // there.
    void mouse(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButtons held = Qt::LeftButton)
    {
        QMouseEvent event(type, pos, widget.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
    void click(QWidget& widget, QPoint pos)
    {
        mouse(widget, QEvent::MouseButtonPress, pos);
        mouse(widget, QEvent::MouseButtonRelease, pos, Qt::NoButton);
    }

    // Members go in reverse order, so the track and the window are destroyed before the document
    // that they show.
    TimelineDocument doc;
    QWidget window;
    // The ruler and the track are children of the window but also members. Declared after it, they
    // are destroyed first and leave its list of children, so the window does not delete them a
    // second time. The ruler comes before the track because the track is built from its
    // calculator.
    TimelineWidget ruler{&window};
    MediaEditView track{ruler.calculator(), &window};
};

} // namespace

TEST_F(TrackTest, ShowsEachClipAsWideAsItLastsWithItsTimersAndTheLayersEffectPoints)
{
    ASSERT_EQ(track.items().size(), 3);
    EXPECT_EQ(track.sizeHint(), QSize(8 * kPixelsPerSecond, 30));
    EXPECT_EQ(track.itemRect(1).width(), 2 * kPixelsPerSecond);
    // An index on either side of the three clips yields a rectangle of negative size instead of
    // reaching past the list.
    EXPECT_EQ(track.itemRect(-1), QRect(0, 0, -1, -1));
    EXPECT_EQ(track.itemRect(3), QRect(0, 0, -1, -1));
    EXPECT_TRUE(item(0).showsRightBorder());
    EXPECT_FALSE(item(2).showsRightBorder());

    ASSERT_EQ(track.timerPoints().size(), 2);
    TimePointItem* timer = track.timerPoints().at(1);
    EXPECT_EQ(timer->parentWidget(), &item(2));
    // A point is a child of its clip's item, so its x counts from the clip's start: the timer at
    // 500 in slice 2 centres at 25 px, though on the page it stands at 6500.
    EXPECT_EQ(timer->x() + timer->width() / 2, xOf(500));
    EXPECT_EQ(timer->y(), 7);

    // The base layer shows every placed group; one on the boundary of two clips stands at the earlier one's end.
    ASSERT_EQ(track.effectPoints().size(), 2);
    // Three groups exist, but group 2 has no time and so no point. Group 3 is at 6000, where the
    // blank ends and "a2" starts, and shows at 2000 in the blank, not at 0 in "a2".
    TimePointItem* first = track.effectPoints().at(0);
    TimePointItem* boundary = track.effectPoints().at(1);
    EXPECT_EQ(first->parentWidget(), &item(0));
    EXPECT_EQ(first->x() + first->width() / 2, xOf(3000));
    EXPECT_EQ(first->label(), "1");
    EXPECT_TRUE(first->findChild<QLabel*>("label")->isVisible());
    EXPECT_EQ(boundary->parentWidget(), &item(1));
    EXPECT_EQ(boundary->x() + boundary->width() / 2, xOf(2000));

    // Another layer shows its own groups, and one added later whatever its layer.
    track.setLayer(page().layerById(202));
    ASSERT_EQ(track.effectPoints().size(), 1);
    EXPECT_EQ(track.effectPoints().at(0)->effectGroup(), page().effectManager()->groupById(3));
    EffectGroup* untimed = page().effectManager()->groupById(2);
    // Group 2 belongs to a rectangle of the base layer, yet gets its point while layer 202 is
    // shown. At 7000 it falls into "a2", which runs from 6000 to 8000. The time -1 then takes it
    // off the track again.
    doc.stack().push(new undo_cmds::SetEffectsTimesCommand(&page(), {untimed}, {7000}));
    ASSERT_EQ(track.effectPoints().size(), 2);
    EXPECT_EQ(track.effectPoints().at(1)->parentWidget(), &item(2));
    doc.stack().push(new undo_cmds::SetEffectsTimesCommand(&page(), {untimed}, {-1}));
    EXPECT_EQ(track.effectPoints().size(), 1);

    // Showing the same page again changes nothing.
    track.select(1);
    track.setPage(&page());
    // The selection stands in for the track's state: it would be lost if setting the same page
    // built the row anew.
    EXPECT_EQ(track.selection(), QList<int>{1});
}

// An effect is tied to a place in its clip, so its time on the page changes when clips before it
// come or go. The test compares each point with the group's current absolute time after a move, an
// insertion and the undo of both.
TEST_F(TrackTest, EffectPointsStayAtTheirTimesWhenClipsMoveOrComeBefore)
{
    EffectManager& effects = *page().effectManager();
    EffectGroup& start = *effects.groupById(1); // moved to the start of "a1"
    doc.stack().push(new undo_cmds::SetEffectsTimesCommand(&page(), {&start}, {0}));
    EffectGroup& boundary = *effects.groupById(3); // at the blank's end
    // A point stands over its group's time on the ruler, or as near as the clip's start lets it.
    const auto standsAtItsTime = [&](const EffectGroup& group) {
        drainEvents(); // the row lays its items out anew
        // The points are read from the track on each call, as an edit may have replaced them.
        // Mapping to the track's coordinates lets the centre be compared with a time on the page,
        // whichever clip holds the point.
        for (const TimePointItem* point : track.effectPoints()) {
            if (point->effectGroup() == &group)
                return point->isVisible()
                       && qAbs(point->mapTo(&track, QPoint(point->width() / 2, 0)).x() - xOf(group.absoluteTime()))
                              <= point->width() / 2;
        }
        // A group without a point counts as standing wrong, so a point lost by an edit fails the
        // test too.
        return false;
    };
    ASSERT_TRUE(standsAtItsTime(start));
    ASSERT_TRUE(standsAtItsTime(boundary));

    // "a1" goes last: the blank, "a2", "a1"; its start is now the end of "a2".
    doc.stack().push(new undo_cmds::MoveMediaCommand(page(), 0, 3));
    // The group sits at 0 in "a1", which now follows the blank and "a2": 2000 + 2000 = 4000. The
    // boundary group moves with the blank, whose end is now at 2000.
    ASSERT_EQ(start.absoluteTime(), 4000);
    EXPECT_TRUE(standsAtItsTime(start));
    EXPECT_TRUE(standsAtItsTime(boundary));
    doc.stack().undo();
    EXPECT_TRUE(standsAtItsTime(start));
    EXPECT_TRUE(standsAtItsTime(boundary));

    // A blank before them all.
    MediaResource blank;
    blank.model()->type = ztc::MediaType::Empty;
    blank.model()->maxEndTime = 999900;
    blank.model()->endTime = 1000;
    doc.stack().push(new undo_cmds::InsertMediaCommand(page(), 0, blank, false, -1));
    // The new blank of 1000 pushes the other clips back, so the group that stood at 6000 is now at
    // 7000.
    ASSERT_EQ(boundary.absoluteTime(), 1000 + 6000);
    EXPECT_TRUE(standsAtItsTime(start));
    EXPECT_TRUE(standsAtItsTime(boundary));
    doc.stack().undo();
    EXPECT_TRUE(standsAtItsTime(start));
    EXPECT_TRUE(standsAtItsTime(boundary));
}

TEST_F(TrackTest, AClickSelectsAClipAloneAndASecondClickOnItUnselectsIt)
{
    QSignalSpy began(&track, &Frame::interactionBeginning);
    click(track, track.itemRect(1).center());
    EXPECT_EQ(track.selection(), QList<int>{1});
    // value() gives a default instead of asserting on a missing entry, so the test runs on even if
    // the signal never came.
    EXPECT_EQ(began.value(0).value(0).toInt(), int(Frame::PressMedia));
    click(track, track.itemRect(2).center());
    EXPECT_EQ(track.selection(), QList<int>{2});
    click(track, track.itemRect(2).center());
    EXPECT_TRUE(track.selection().isEmpty());
    track.select(0);
    track.setEffectSelection({page().effectManager()->groupById(1)});
    EXPECT_TRUE(track.effectPoints().at(0)->isSelected());
    // The clips end at 400 px and the track is 500 wide, so this click at 498 meets no clip. It
    // clears the selected clip and the selected effect together.
    click(track, QPoint(track.width() - 2, 10)); // empty track
    EXPECT_TRUE(track.selection().isEmpty());
    EXPECT_FALSE(track.effectPoints().at(0)->isSelected());
}

// Points and timers are matched by the timer, not by position: with a timer that has no point at
// the head of the list, point 0 belongs to timer 1 and point 1 to timer 2.
TEST_F(TrackTest, PointsFollowTheirOwnTimerAlsoBesideATimerWithoutAClip)
{
    // A timer that names no slice gets no point, and the points after it still belong to their own timers.
    page().timerManager()->insert(0, ztc::Timer{9, 100, 1000, false});
    ASSERT_EQ(page().timerManager()->count(), 3);
    EXPECT_EQ(track.timerPoints().size(), 2);

    // The command takes a time on the page: 6500 less the 6000 at which "a2" starts gives 500 in
    // that clip. The time is the one it had, so what counts is that point 1 still belongs to timer
    // 2.
    doc.stack().push(new undo_cmds::ChangeTimerCommand(page(), 2, 6500, 3000, true)); // the one on clip 2 to 500
    TimePointItem* moved = track.timerPoints().at(1);
    EXPECT_EQ(moved->timer(), page().timerManager()->at(2));
    EXPECT_EQ(moved->x() + moved->width() / 2, xOf(500));
    doc.stack().push(new undo_cmds::ChangeTimerCommand(page(), 1, 2500, 5000, false)); // clip 0's to 2500
    EXPECT_EQ(track.timerPoints().at(0)->x() + track.timerPoints().at(0)->width() / 2, xOf(2500));

    doc.stack().push(new undo_cmds::RemoveTimerCommand(page(), 1));
    ASSERT_EQ(track.timerPoints().size(), 1);
    // Removing timer 1 moves the timer of clip 2 from place 2 to place 1, while its point becomes
    // the only one.
    EXPECT_EQ(track.timerPoints().at(0)->timer(), page().timerManager()->at(1));
    EXPECT_EQ(track.timerPoints().at(0)->parentWidget(), &item(2));
}

// The confirmation is answered with No first, which must leave the clips alone, and then with Yes.
TEST_F(TrackTest, RemovingAClipTakesItsPointsAndLaterClipsKeepTheirs)
{
    test_support::ModalAnswers answers;
    track.select(0);
    answers.answer(QMessageBox::No);
    track.del();
    EXPECT_EQ(media().count(), 3);

    answers.answer(QMessageBox::Yes);
    track.del();
    EXPECT_EQ(answers.titles(), (QStringList{"Delete Clips", "Delete Clips"}));
    ASSERT_EQ(media().count(), 2);
    drainEvents();
    ASSERT_EQ(track.items().size(), 2);
    ASSERT_EQ(track.timerPoints().size(), 1);
    // The blank and "a2" move up to places 0 and 1. The timer and the effect on "a1" went with the
    // clip, and the timer on "a2" is now found on item 1.
    EXPECT_EQ(track.timerPoints().at(0)->parentWidget(), &item(1));
    ASSERT_EQ(track.effectPoints().size(), 1); // the boundary group stays on the blank
    EXPECT_EQ(track.effectPoints().at(0)->parentWidget(), &item(0));
    // The clip and its points go in a single step, so the one undo below brings back all of them.
    EXPECT_EQ(doc.stack().count(), 1);

    doc.stack().undo();
    drainEvents();
    EXPECT_EQ(track.items().size(), 3);
    EXPECT_EQ(track.timerPoints().size(), 2);
    EXPECT_EQ(track.timerPoints().at(0)->parentWidget(), &item(0));
}

TEST_F(TrackTest, CopiesInClipOrderAndPastesAfterTheSelection)
{
    // Nothing is selected yet, so there is no place to paste at and the call answers false.
    EXPECT_FALSE(track.paste());
    track.select(2);
    track.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(MediaResourceMimeData::kType));
    track.select(0);
    ASSERT_TRUE(track.paste());
    EXPECT_EQ(durations(), (QList<qint64>{4000, 2000, 2000, 2000}));
    // Durations alone cannot show what was pasted, since the blank also lasts 2000; the resource
    // id proves that it is "a2" that landed after clip 0.
    EXPECT_EQ(media().at(1).refResId(), "a2");
    EXPECT_EQ(track.selection(), QList<int>{1});
    track.clearSelection();
    EXPECT_FALSE(track.paste());
    // The paste without a selection pushed nothing: the one step is that of the earlier paste.
    EXPECT_EQ(doc.stack().count(), 1);
}

// The timers stand at 1000 and 6500 on the page. A new one is refused when it is less than 1000 ms
// from another, both by the question canNewTimer() and by newTimer() itself.
TEST_F(TrackTest, TimersKeepASecondFromEachOtherAndOpenTheirPopup)
{
    EXPECT_FALSE(track.canNewTimer(1999)); // 999 ms from the timer at 1000
    track.newTimer(1999);
    EXPECT_EQ(page().timerManager()->count(), 2);
    ASSERT_TRUE(track.canNewTimer(4000)); // the boundary: the earlier clip's end
    track.newTimer(4000);
    ASSERT_EQ(page().timerManager()->count(), 3);
    // The new timer is appended, not sorted in: it stands at 4000, before the one at 6500, and is
    // still last in the list.
    const ztc::Timer& added = *page().timerManager()->at(2);
    EXPECT_EQ(added.mediaIndex, 0);
    EXPECT_EQ(added.start, 4000);
    EXPECT_EQ(added.duration, 5000);
    ASSERT_TRUE(track.timerPopup());
    EXPECT_EQ(track.timerPopup()->timeEdit()->time(), 4000);
    track.timerPopup()->close();
}

// The refused times are the start of the track, the boundary of two clips and the end, where one
// half would be empty. 7000 lies 1000 into "a2", so its 2000 ms become two clips of 1000.
TEST_F(TrackTest, SplitsOnlyInsideAClipAndSelectsTheFirstHalf)
{
    EXPECT_FALSE(track.canSplit(0));
    EXPECT_FALSE(track.canSplit(4000));
    EXPECT_FALSE(track.canSplit(8000));
    ASSERT_TRUE(track.canSplit(7000));
    track.split(4000);
    EXPECT_EQ(doc.stack().count(), 0);
    track.split(7000);
    EXPECT_EQ(durations(), (QList<qint64>{4000, 2000, 1000, 1000}));
    EXPECT_EQ(track.selection(), QList<int>{2});
    // The timer at 500 stays with the first half.
    EXPECT_EQ(track.timerPoints().at(1)->parentWidget(), &item(2));
}

TEST_F(TrackTest, StretchingAnEdgeStopsAtTheFilesEndsAndASecondAndIsOneStep)
{
    // Presses one pixel inside the edge of a selected clip, drags in steps of 10 px and releases.
    // updateSize() afterwards fits the row to the new lengths, so that the next stretch starts
    // from the edge where it now is.
    const auto stretch = [&](int index, bool front, int dx) {
        MediaEditViewItem& clip = item(index);
        clip.setSelected(true);
        const QRect r = clip.contentsRect();
        const QPoint start(front ? r.left() + 1 : r.right() - 1, r.center().y());
        mouse(clip, QEvent::MouseButtonPress, start);
        // In steps, as a hand moves; each lands beyond the edge that it drags.
        for (int moved = 10; moved <= std::abs(dx); moved += 10)
            mouse(clip, QEvent::MouseMove, start + QPoint(dx < 0 ? -moved : moved, 0));
        mouse(clip, QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
        track.updateSize();
    };
    // 300 px ask for 6000 ms more, an end at 10000, but the file holds only 6000.
    stretch(0, false, 300); // clip 0 ends at 4000 of 6000: it stops at the file's end
    EXPECT_EQ(media().at(0).endTime(), 6000);
    EXPECT_EQ(doc.stack().count(), 1);
    stretch(0, false, -400); // down to a second, no less
    EXPECT_EQ(media().at(0).duration(), 1000);
    EXPECT_EQ(media().at(0).startTime(), 0);
    EXPECT_EQ(doc.stack().count(), 2);

    // 200 px to the left ask for 4000 ms, far more than the 1000 that the file has before the cut.
    // The later drag to the right stops at 2000, which leaves a second before the end at 3000.
    stretch(2, true, -200); // clip 2 starts at 1000 of its file: it stops at 0
    EXPECT_EQ(media().at(2).startTime(), 0);
    EXPECT_EQ(media().at(2).endTime(), 3000);
    stretch(2, true, 400); // then to a second before its end
    EXPECT_EQ(media().at(2).startTime(), 2000);
    EXPECT_EQ(doc.stack().count(), 4);

    // Each stretch is undone in one step, with the timers it moved.
    doc.stack().undo();
    doc.stack().undo();
    EXPECT_EQ(media().at(2).startTime(), 1000);
    // A timer's start counts from its clip's start, so a moved front edge has to shift it; the
    // undo must bring it back to 500 along with the clip.
    EXPECT_EQ(page().timerManager()->at(1)->start, 500);
    doc.stack().undo();
    doc.stack().undo();
    EXPECT_EQ(durations(), (QList<qint64>{4000, 2000, 2000}));

    // A press released without a move changes nothing and hands out nothing.
    stretch(1, false, 0);
    // All four steps are undone by now but still on the stack. A push would drop them and leave a
    // count of 1, so a count of 4 shows that nothing was pushed.
    EXPECT_EQ(doc.stack().count(), 4);
}

// An audio clip's double click opens no popup, a blank's does. The field reads seconds, so "2.3"
// becomes 2300 ms.
TEST_F(TrackTest, ABlankClipsDurationIsTypedAboveIt)
{
    QTest::mouseDClick(&track, Qt::LeftButton, {}, track.itemRect(0).center());
    EXPECT_FALSE(track.findChild<DurationSettingWidget*>());
    QTest::mouseDClick(&track, Qt::LeftButton, {}, track.itemRect(1).center());
    auto* popup = track.findChild<DurationSettingWidget*>();
    ASSERT_TRUE(popup);
    EXPECT_LE(popup->geometry().bottom(), item(1).mapToGlobal(QPoint(0, 0)).y());
    test_support::grab(*popup, "duration_popup");
    popup->lineEdit()->setText("2.3");
    QTest::keyClick(popup->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(media().at(1).duration(), 2300);
    EXPECT_EQ(doc.stack().count(), 1);
    doc.stack().undo();
    EXPECT_EQ(media().at(1).duration(), 2000);
}

TEST_F(TrackTest, AClipDroppedFromTheLibraryLeavesItAndComesBackOnUndo)
{
    // The courseware's own list is the library, apart from the page's slices. It gets two equal
    // entries, so that one is left after the other has been dragged out.
    MediaResourceManager& library = *doc.courseware().mediaResourceManager();
    ztc::MediaResource entry = timeline_test::detail::sliceOf("lib", 0, 3000, 3000);
    library.add(entry);
    library.add(entry);
    MediaResource dragged(*library.at(1).model());
    // What the drag starts from, as the library's list.
    QWidget libraryList;

    // Two pixels short of the second clip's right end, so the drop lands after that clip, at place
    // 2.
    const QPoint afterSecond = track.itemRect(1).center() + QPoint(track.itemRect(1).width() / 2 - 2, 0);
    EXPECT_TRUE(timeline_test::dropFrom(
        libraryList, track,
        MediaResourceItemMimeData::toQMimeData(dragged, 0, 1, MediaResourceItemMimeData::ResourceFromLibrary),
        afterSecond));
    EXPECT_EQ(durations(), (QList<qint64>{4000, 2000, 3000, 2000}));
    EXPECT_EQ(track.selection(), QList<int>{2});
    // The insertion and the removal from the library are one step: the single undo below returns
    // the entry and takes the clip off the page.
    EXPECT_EQ(library.count(), 1);
    doc.stack().undo();
    EXPECT_EQ(library.count(), 2);
    EXPECT_EQ(media().count(), 3);

    // A copy leaves the library as it is.
    std::unique_ptr<QMimeData> copy(
        MediaResourceItemMimeData::toQMimeData(dragged, 0, 1, MediaResourceItemMimeData::CopyFromLibrary));
    // Twenty pixels past the last clip, so what is dropped here is appended. The events below are
    // sent without a running drag, so the mime data stays with its owner in the test.
    const QPoint last(track.itemRect(2).right() + 20, 10);
    QDragEnterEvent copyEnter(last, Qt::CopyAction, copy.get(), Qt::LeftButton, Qt::AltModifier);
    QCoreApplication::sendEvent(&track, &copyEnter);
    QDropEvent copied(last, Qt::CopyAction, copy.get(), Qt::LeftButton, Qt::AltModifier);
    QCoreApplication::sendEvent(&track, &copied);
    EXPECT_EQ(durations(), (QList<qint64>{4000, 2000, 2000, 3000}));
    EXPECT_EQ(library.count(), 2);

    // An entry dragged from another program, as another editor window's library, is copied: the place that it names is
    // not in this lesson's library.
    std::unique_ptr<QMimeData> foreign(
        MediaResourceItemMimeData::toQMimeData(dragged, 0, 0, MediaResourceItemMimeData::ResourceFromLibrary));
    // With no drag running in this program, the drop has no source widget, just as one from
    // another program has none. That alone makes the difference from the first drop, since the
    // data again says that it comes from the library.
    QDragEnterEvent foreignEnter(last, Qt::MoveAction, foreign.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&track, &foreignEnter);
    QDropEvent foreignDrop(last, Qt::MoveAction, foreign.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&track, &foreignDrop);
    EXPECT_EQ(media().count(), 5);
    EXPECT_EQ(library.count(), 2);

    // Bytes that do not read are refused.
    QMimeData junk;
    // The format is the expected one and only the content is unreadable, so the refusal has to
    // come from reading the data, and it comes as early as the enter event.
    junk.setData(MediaResourceItemMimeData::kType, "not a slice");
    QDragEnterEvent refused(QPoint(10, 10), Qt::MoveAction, &junk, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&track, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(TrackTest, AClipIsReorderedByDraggingItWithThePointer)
{
    // The pointer is moved by xdotool, which speaks to an X server, so the test is skipped on
    // other platforms.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "dragging needs an X server";
    const QPoint from = track.mapToGlobal(track.itemRect(0).center());
    // Three pixels short of the last clip's right end, so that the dragged clip lands behind it.
    const QPoint to = track.mapToGlobal(track.itemRect(2).center() + QPoint(track.itemRect(2).width() / 2 - 3, 0));
    QStringList chain{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
    for (int i = 1; i <= 6; ++i) {
        const QPoint at = from + (to - from) * i / 6;
        chain << "sleep"
              << "0.1"
              << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    chain << "sleep"
          << "0.3"
          << "mouseup"
          << "1";
    // Started detached, so that this process goes on handling events while the pointer moves; the
    // pauses give the running drag time to follow each step.
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("xdotool"), chain));
    ASSERT_TRUE(spinUntil([&] { return durations() == QList<qint64>{2000, 2000, 4000}; }));
    EXPECT_EQ(media().at(2).refResId(), "a1");
    EXPECT_EQ(doc.stack().count(), 1);
    // The clips are already reordered while the drag may still be winding up, so the points are
    // read only after the interaction has ended.
    ASSERT_TRUE(spinUntil([&] { return track.interaction() == Frame::NoInteraction; }));
    // The clip's timer went with it.
    EXPECT_EQ(track.timerPoints().at(0)->parentWidget(), &item(2));
}

// As a teacher does it, with X pointer events: a click selects the clip, whose end then drags to a shorter length.
TEST_F(TrackTest, ASelectedClipsEndIsDraggedWithThePointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "dragging needs an X server";
    const QPoint middle = track.mapToGlobal(track.itemRect(0).center());
    ASSERT_TRUE(QProcess::execute(QStringLiteral("xdotool"),
                                  {"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "1"})
                == 0);
    ASSERT_TRUE(spinUntil([&] { return track.selection() == QList<int>{0}; }));

    // From the last pixel of the clip, 4 s long, one second to the left.
    const QPoint end = item(0).mapToGlobal(QPoint(item(0).contentsRect().right() - 1, item(0).height() / 2));
    QStringList chain{"mousemove", QString::number(end.x()), QString::number(end.y()), "sleep", "0.2", "mousedown",
                      "1"};
    // Ten steps of 5 px, 100 ms each, make 50 px or one second: the clip goes from 4000 to 3000.
    for (int moved = 5; moved <= kPixelsPerSecond; moved += 5)
        chain << "sleep"
              << "0.03"
              << "mousemove" << QString::number(end.x() - moved) << QString::number(end.y());
    chain << "sleep"
          << "0.2"
          << "mouseup"
          << "1";
    ASSERT_TRUE(QProcess::execute(QStringLiteral("xdotool"), chain) == 0);
    ASSERT_TRUE(spinUntil([&] { return doc.stack().count() == 1; }));
    EXPECT_EQ(media().at(0).duration(), 3000);
    EXPECT_EQ(durations().mid(1), (QList<qint64>{2000, 2000}));
    doc.stack().undo();
    EXPECT_EQ(media().at(0).duration(), 4000);
}

TEST_F(TrackTest, TheTimerPopupEditsItsTimerAndAnEmptyCountDownChangesNothing)
{
    TimePointItem* point = track.timerPoints().at(0);
    click(*point, QPoint(3, 3));
    // A guarded pointer, since the popup is deleted once it closes; the test asks it below whether
    // the popup is gone.
    QPointer<TimerSettingWidget> popup = track.timerPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->durationEdit()->text(), "5");
    test_support::grab(*popup, "timer_popup");

    popup->durationEdit()->setText("");
    emit popup->durationEdit()->editingFinished(); // as when the field loses the focus
    EXPECT_EQ(doc.stack().count(), 0);
    popup->durationEdit()->setText("2.5");
    // Return commits the 2.5 s as 2500 ms and closes the popup, in a single step.
    QTest::keyClick(popup->durationEdit(), Qt::Key_Return);
    ASSERT_EQ(doc.stack().count(), 1);
    EXPECT_EQ(page().timerManager()->at(0)->duration, 2500);
    drainEvents();
    EXPECT_FALSE(popup);

    click(*point, QPoint(3, 3)); // closes the old one's memory, then opens again
    if (!track.timerPopup())
        click(*point, QPoint(3, 3));
    popup = track.timerPopup();
    ASSERT_TRUE(popup);
    popup->findChildren<QRadioButton*>().at(0)->click(); // "Count down": plays on by itself
    EXPECT_TRUE(page().timerManager()->at(0)->autoPlaying);
    EXPECT_EQ(doc.stack().count(), 2);

    // A new time may put the timer on another clip.
    auto* time = popup->timeEdit()->findChild<LineEdit*>();
    // The field holds a time on the page. 4.5 s lies past the end of "a1" at 4000, so the timer
    // moves to the blank, at 500 in it, and its point changes its parent item.
    time->setText("4.5");
    emit time->editingFinished();
    ASSERT_EQ(doc.stack().count(), 3);
    EXPECT_EQ(page().timerManager()->at(0)->mediaIndex, 1);
    EXPECT_EQ(page().timerManager()->at(0)->start, 500);
    EXPECT_EQ(track.timerPoints().at(0)->parentWidget(), &item(1));
    drainEvents();
    if (!popup) { // the new time closed it, the pointer being elsewhere
        click(*track.timerPoints().at(0), QPoint(3, 3));
        if (!track.timerPopup())
            click(*track.timerPoints().at(0), QPoint(3, 3));
        popup = track.timerPopup();
    }
    ASSERT_TRUE(popup);
    popup->findChild<QPushButton*>("del")->click();
    EXPECT_EQ(page().timerManager()->count(), 1);
    drainEvents();
    EXPECT_EQ(track.timerPoints().size(), 1);
    EXPECT_FALSE(popup);
}

TEST_F(TrackTest, TheEffectPopupMovesOrUnplacesItsGroupButJunkMovesNothing)
{
    EffectGroup* group = page().effectManager()->groupById(1);
    // Clicks the point of the group and answers the popup that is then open. The answer can be
    // null when the click only settles an earlier popup, which is why later calls are repeated
    // once.
    const auto open = [&] {
        for (TimePointItem* point : track.effectPoints())
            if (point->effectGroup() == group)
                click(*point, QPoint(3, 3));
        return QPointer<EffectTimeSettingWidget>(track.effectPopup());
    };
    QPointer<EffectTimeSettingWidget> popup = open();
    ASSERT_TRUE(popup);
    test_support::grab(*popup, "effect_time_popup");
    auto* field = popup->findChild<LineEdit*>();
    ASSERT_TRUE(field);
    field->setText("1:2:3"); // characters that the field takes, in no shape of a time
    emit field->editingFinished();
    drainEvents();
    EXPECT_EQ(doc.stack().count(), 0);
    EXPECT_EQ(group->absoluteTime(), 3000);

    popup = open();
    if (!popup)
        popup = open();
    ASSERT_TRUE(popup);
    field = popup->findChild<LineEdit*>();
    field->setText("5.5");
    emit field->editingFinished();
    drainEvents();
    EXPECT_EQ(group->absoluteTime(), 5500);
    EXPECT_EQ(doc.stack().count(), 1);

    popup = open();
    if (!popup)
        popup = open();
    ASSERT_TRUE(popup);
    popup->findChild<QPushButton*>("del")->click();
    drainEvents();
    // Deleting in the popup takes away the group's time, not the group: -1 marks it as unplaced,
    // and its point disappears.
    EXPECT_EQ(group->absoluteTime(), -1);
    EXPECT_EQ(track.effectPoints().size(), 1); // the boundary group's
    EXPECT_EQ(doc.stack().count(), 2);
}

TEST_F(TrackTest, ClipsCutFromOneFileAllGetItsWaveformAndABlankNone)
{
    // The page is taken off while the file is added and the clip is split, so that the track
    // builds its items with both already in place.
    track.setPage(nullptr);
    doc.addAudioFile("a1", 6);
    // Splits on the manager itself, without an undo step. "a1" becomes [0, 2000] and [2000, 4000],
    // so the row is two clips of one file, the blank and "a2".
    media().split(0, 2000);
    track.setPage(&page());
    ASSERT_TRUE(spinUntil([&] { return !item(0).audioLevel().levels.isEmpty(); }));
    // Checked without another wait: when the first clip has its levels, the second clip of the
    // same file must have them as well.
    EXPECT_FALSE(item(1).audioLevel().levels.isEmpty());
    EXPECT_TRUE(item(2).audioLevel().levels.isEmpty());
    EXPECT_TRUE(item(3).audioLevel().levels.isEmpty()); // no file backs "a2"
    test_support::grab(track, "track_waveform");
}

namespace {

/// Chooses `path` in the next file dialog.
void chooseInNextFileDialog(test_support::ModalAnswers& answers, const QString& path)
{
    // The answer runs later, when the dialog opens, so the path is captured by value. The second
    // function admits file dialogs only, and the cast in the first relies on that.
    answers.answerDialog(
        [path](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            test_support::choosePath(files, path);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(&files, "accept");
            return nullptr;
        },
        [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
}

/// The entries of the next menu, enabled ones marked with "+", then chooses the one with `text`, if any.
QStringList runMenu(const std::function<void()>& open, const QString& text)
{
    QStringList entries;
    // open() does not return while the menu is up, so the work is queued before it and runs in the
    // menu's own event loop. The captures by reference hold because the menu is closed, and the
    // list filled, before open() returns.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(spinUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        test_support::grab(*menu, "clip_menu");
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries << action->text() + (action->isEnabled() ? "+" : "");
            if (action->text() == text)
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        menu->close();
    });
    open();
    return entries;
}

} // namespace

TEST_F(TrackTest, TheClipMenuReplacesAClipsFileAndRefusesWhatCannotBePlaced)
{
    test_support::ModalAnswers answers;
    const QString tone =
        QString::fromStdString(test_support::makeTone(test_support::scratchDir() / "tone.wav", {3}).string());
    // Emptied first, so that the folder found there later can only come from the dialog of this
    // test.
    UserSettings::instance()->previousDir.clear();

    // A blank clip offers only what needs no file; "Replace..." makes it play the new file from its start.
    chooseInNextFileDialog(answers, tone);
    const QStringList blankMenu = runMenu([&] { track.showMediaItemMenu(&item(1)); }, "Replace...");
    // Three entries lack the "+" because a blank has no file to show, save or replace elsewhere.
    EXPECT_EQ(blankMenu, (QStringList{"Show File in Folder", "Delete+", "Save Clip As...", "Replace...+",
                                      "Replace Everywhere..."}));
    ASSERT_TRUE(spinUntil([&] { return media().at(1).type() == ztc::MediaType::Audio; }));
    EXPECT_EQ(media().at(1).startTime(), 0);
    // The clip takes the length of the new file, 3 s, not the 2000 ms of the blank; the margin
    // allows for how exactly the length is read.
    EXPECT_NEAR(double(media().at(1).duration()), 3000, 50);
    EXPECT_EQ(UserSettings::instance()->previousDir, QFileInfo(tone).absolutePath());
    EXPECT_EQ(doc.stack().count(), 1);

    // A file whose length cannot be read changes nothing.
    const QString junk = QString::fromStdString(
        test_support::writeFile(test_support::scratchDir() / "junk.mp3", "not a sound").string());
    chooseInNextFileDialog(answers, junk);
    runMenu([&] { track.showMediaItemMenu(&item(0)); }, "Replace...");
    drainEvents();
    EXPECT_EQ(doc.stack().count(), 1);
    EXPECT_EQ(media().at(0).refResId(), "a1");

    // Replacing everywhere wants the same length within 100 ms; a larger file than 1 GB is refused by its size.
    const QString longer =
        QString::fromStdString(test_support::makeTone(test_support::scratchDir() / "longer.wav", {3.5}).string());
    // The clip's file lasts 3 s and this one 3.5, so they differ by 500 ms and a warning comes up
    // instead of a step.
    chooseInNextFileDialog(answers, longer);
    answers.answer(QMessageBox::Ok);
    runMenu([&] { track.showMediaItemMenu(&item(1)); }, "Replace Everywhere...");
    // Both the file dialog and the warning must have appeared; an unused answer would mean that
    // the refusal was silent.
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.titles().last(), "Replace Everywhere");
    EXPECT_EQ(doc.stack().count(), 1);

    QFile huge(test_support::toQString(test_support::scratchDir() / "huge.wav"));
    // One byte more than 1024 * 1024 * 1024. Resizing sets the length without writing the content.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(1073741825)); // sparse
    huge.close();
    chooseInNextFileDialog(answers, huge.fileName());
    answers.answer(QMessageBox::Ok);
    runMenu([&] { track.showMediaItemMenu(&item(1)); }, "Replace...");
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.titles().last(), "Replace Clip");
    EXPECT_EQ(doc.stack().count(), 1);
}

TEST_F(TrackTest, TheClipMenuSavesTheClipsCutAsAPlayableFile)
{
    test_support::ModalAnswers answers;
    // The clip needs a real file to be cut from; the fixture's document only names "a1".
    doc.addAudioFile("a1", 6);
    const QString target = test_support::toQString(test_support::scratchDir() / "cut.mp3");
    chooseInNextFileDialog(answers, target);
    runMenu([&] { track.showMediaItemMenu(&item(0)); }, "Save Clip As...");
    ASSERT_TRUE(answers.allAnswered());
    // Slice 0 plays 0 to 4000 of its file of 6000.
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(target).size() > 0 && !track.findChild<QDialog*>(); },
                          std::chrono::seconds(30)));
    EXPECT_NEAR(test_support::probeSeconds(target.toStdString()), 4.0, 0.1);
    // Saving a clip writes a file but does not edit the lesson, so there is nothing to undo.
    EXPECT_EQ(doc.stack().count(), 0);
}
