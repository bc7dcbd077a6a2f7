// An entry dragged from the media library onto a page's track, and a clip dragged back.

#include "tests/editor/timeline/media_list/media_list_fixture.h"
#include "tests/editor/timeline/support/drops.h"

#include "editor/document/pages/page.h"
#include "editor/timeline/track/media_edit_view.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/undo_stack.h"
#include "tests/support/qt/event_loop.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

using media_list_test::MediaList;

namespace {

/// Drags the library's first entry out and, while the drag runs, drops it on the track behind its clips.
void dragFirstEntryOnto(MediaList& list, MediaEditView& track, Qt::KeyboardModifiers modifiers)
{
    // The timer is queued before the press and the move because the move below starts the drag,
    // which blocks in an event loop of its own. This callback runs inside that loop, while the
    // view still has a QDrag child to take the data from.
    QTimer::singleShot(0, list.view.get(), [&] {
        auto* drag = list.view->findChild<QDrag*>();
        ASSERT_TRUE(drag);
        const QPoint at(track.width() - 5, track.height() / 2);
        QDragEnterEvent enter(at, drag->supportedActions(), drag->mimeData(), Qt::LeftButton, modifiers);
        QApplication::sendEvent(&track, &enter);
        QDragMoveEvent move(at, drag->supportedActions(), drag->mimeData(), Qt::LeftButton, modifiers);
        QApplication::sendEvent(&track, &move);
        QDropEvent drop(at, drag->supportedActions(), drag->mimeData(), Qt::LeftButton, modifiers);
        QApplication::sendEvent(&track, &drop);
        // Ends the drag's loop, so that sending the move below returns; the drop itself was
        // delivered by hand just before.
        QDrag::cancel();
    });
    MediaResourceListViewItem& first = list.item(0);
    QTest::mousePress(&first, Qt::LeftButton, modifiers, QPoint(4, 4));
    // The press is at (4, 4), so the pointer travels twice the drag distance across and 8 down.
    // With a distance of 10 it ends at (24, 12), a Manhattan length of 28 and well past the
    // threshold.
    const QPoint away(4 + 2 * QApplication::startDragDistance(), 12);
    QMouseEvent move(QEvent::MouseMove, away, first.mapToGlobal(away), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(list.view.get(), &move);
}

} // namespace

TEST(LibraryToTrack, AltCopiesAnEntryOntoATrackAndAPlainDragTakesItOutOfTheLibrary)
{
    MediaList list({"Narration", "Music"});
    test_support::drainEvents();
    Page& page = list.document.page(11);
    MediaEditView track({[](qint64 ms) { return int(ms / 20); }, [](int px) { return qint64(px) * 20; }});
    // The track hands out its commands by a signal; this connection puts them on the stack that is
    // counted at the end.
    QObject::connect(&track, &MediaEditView::undoCommandYielded, &track, &undo_stack::pushYielded);
    track.setPage(&page);
    track.resize(900, 60);
    track.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&track));

    // With Alt the entry stays in the library, so its name is still taken and the copy becomes
    // "Narration-1".
    dragFirstEntryOnto(list, track, Qt::AltModifier);
    ASSERT_EQ(page.primaryMedia()->count(), 2);
    EXPECT_EQ(page.primaryMedia()->at(1).name(), QStringLiteral("Narration-1"));
    EXPECT_EQ(list.libraryNames(), QStringList({"Narration", "Music"}));

    dragFirstEntryOnto(list, track, {});
    ASSERT_EQ(page.primaryMedia()->count(), 3);
    EXPECT_EQ(page.primaryMedia()->at(2).name(), QStringLiteral("Narration"));
    EXPECT_EQ(list.libraryNames(), QStringList({"Music"}));

    // And back: the clip leaves the page for the front of the library.
    QWidget* panel = list.view->scrollArea()->widget();
    // Two pixels into the panel lies at the left edge of the first entry, so the clip goes in
    // front of "Music".
    const QPoint at = panel->mapTo(list.view.get(), QPoint(2, 10));
    EXPECT_TRUE(timeline_test::dropFrom(
        track, *list.view, MediaResourceItemMimeData::toQMimeData(page.primaryMedia()->at(2), int(page.id()), 2, 0),
        at));
    EXPECT_EQ(list.libraryNames(), QStringList({"Narration", "Music"}));
    EXPECT_EQ(page.primaryMedia()->count(), 2);

    // Each of the three was one step.
    EXPECT_EQ(list.document.stack().count(), 3);
    // The two undos take back the drop into the library and then the plain drag out of it. The Alt
    // copy stays, so the page keeps its first clip and "Narration-1".
    list.document.stack().undo();
    list.document.stack().undo();
    EXPECT_EQ(list.libraryNames(), QStringList({"Narration", "Music"}));
    EXPECT_EQ(page.primaryMedia()->count(), 2);
}
