/*
 * Drives the media list as a user and as the undo stack would: clicks, keys, menus, drags and
 * drops on one side, library commands on the other. Most tests change the library or the view and
 * then compare the library's names, the items' names, the current index and the number of undo
 * steps. Item positions are up to date only after pending events have run, hence the drainEvents
 * calls before items are compared or aimed at. Drags, menus and message boxes block in event loops
 * of their own, so whatever acts on them is queued before they start.
 */
#include "tests/editor/timeline/media_list/media_list_fixture.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/timeline/media_list/insertion_cursor.h"
#include "editor/timeline/media_list/media_probe.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/media_library/media_library_commands.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/timeline/support/cancelled_renames.h"
#include "tests/editor/timeline/support/drops.h"
#include "tests/support/qt/event_loop.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>

using media_list_test::MediaList;

namespace {

void push(QUndoCommand* command)
{
    undo_stack::push(command);
}

// The entry lasts 1000 ms and refers to a resource that has no file, which is enough for tests of
// names and order.
ztc::MediaResource entryNamed(const char* name)
{
    ztc::MediaResource entry = builder::Slice("res", 0, 1000);
    entry.genRes.clear();
    entry.name = name;
    return entry;
}

void click(QWidget& widget, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(&widget, Qt::LeftButton, modifiers, widget.rect().center());
}

} // namespace

TEST(MediaResourceListView, FollowsTheLibraryAndKeepsTheSelectionOnItsEntry)
{
    MediaList list({"A", "B", "C", "D"});
    EXPECT_EQ(list.itemNames(), QStringList({"A", "B", "C", "D"}));
    EXPECT_TRUE(list.view->importButton()->isEnabled());

    // The selection belongs to the entry, not to the index: "E" inserted at 0 moves "C" from 2 to
    // 3, and removing "A" in front of it brings it back to 2.
    list.view->setCurrentIndex(2); // C
    push(new undo_cmds::InsertResourcesCommand(list.document.courseware(), entryNamed("E"), 0));
    test_support::drainEvents();
    EXPECT_EQ(list.itemNames(), QStringList({"E", "A", "B", "C", "D"}));
    EXPECT_EQ(list.view->currentIndex(), 3);
    EXPECT_EQ(list.view->selection(), QList<int>{3});

    push(new undo_cmds::RemoveResourceCommand(list.document.courseware(), 1)); // A
    EXPECT_EQ(list.view->currentIndex(), 2);
    push(new undo_cmds::RenameResourceCommand(list.document.courseware(), 2, QStringLiteral("Cee")));
    EXPECT_EQ(list.item(2).toolTip(), QStringLiteral("Cee"));

    // Moves: the library puts the entry in front of the one that was at `to`.
    struct Move
    {
        int from, to, current;
    };
    // The library starts as E, B, Cee, D with "Cee" selected at 2. Moving 2 to 4 gives E, B, D,
    // Cee (index 3); 0 to 4 gives B, D, Cee, E (index 2); 3 to 0 gives E, B, D, Cee (index 3). A
    // target of 4 means behind the last of the four.
    for (const Move& move : {Move{2, 4, 3}, Move{0, 4, 2}, Move{3, 0, 3}}) {
        const int before = list.view->currentIndex();
        // The name is read before the move, as the index may point to another entry afterwards.
        const QString selected = list.libraryNames().value(before);
        push(new undo_cmds::MoveResourceCommand(list.document.courseware(), move.from, move.to));
        test_support::drainEvents();
        EXPECT_EQ(list.itemNames(), list.libraryNames());
        EXPECT_EQ(list.view->currentIndex(), move.current) << move.from << "->" << move.to;
        EXPECT_EQ(list.libraryNames().value(list.view->currentIndex()), selected);
    }

    // Removing the selected entry clears the selection; undo brings the item back unselected.
    push(new undo_cmds::RemoveResourceCommand(list.document.courseware(), list.view->currentIndex()));
    EXPECT_EQ(list.view->currentIndex(), -1);
    EXPECT_TRUE(list.view->selection().isEmpty());
    list.document.stack().undo();
    test_support::drainEvents();
    EXPECT_EQ(list.itemNames(), list.libraryNames());
    EXPECT_TRUE(list.view->selection().isEmpty());

    // Clearing the whole courseware is not a removal of single entries, yet the view must not keep
    // items for entries that are gone.
    list.document.courseware().clear();
    test_support::drainEvents();
    EXPECT_TRUE(list.view->items().isEmpty());
}

TEST(MediaResourceListView, ACoursewareWithoutAnIdTakesNoImportsOrDrops)
{
    list_test::ListDocument document;
    // The id is emptied before the view is built, so this covers the state a view starts in, not a
    // later change.
    document.courseware().setId({});
    MediaResourceListView view(&document.courseware(), {});
    EXPECT_FALSE(view.importButton()->isEnabled());
    EXPECT_FALSE(view.acceptDrops());
}

TEST(MediaResourceListView, AClickSelectsASecondDeselectsAndEmptySpaceClears)
{
    MediaList list;
    test_support::drainEvents();
    QSignalSpy clicked(list.view.get(), &MediaResourceListView::itemClicked);
    click(list.item(1));
    EXPECT_EQ(list.view->currentIndex(), 1);
    EXPECT_TRUE(list.item(1).isSelected());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);

    click(list.item(1));
    EXPECT_EQ(list.view->currentIndex(), -1);
    EXPECT_FALSE(list.item(1).isSelected());
    // Deselecting emits no itemClicked, so the count stays at the one from the first click.
    EXPECT_EQ(clicked.count(), 1);

    // Selects an entry again, so that the click on empty space has something to clear.
    click(list.item(2));
    QWidget* panel = list.view->scrollArea()->widget();
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 5, 5));
    EXPECT_EQ(list.view->currentIndex(), -1);
}

TEST(MediaResourceListView, TheWheelScrollsTheStripSideways)
{
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("Entry %1").arg(i);
    MediaList list(names);
    test_support::drainEvents();
    QScrollBar* bar = list.view->scrollArea()->horizontalScrollBar();
    // The strip must be able to scroll well beyond one notch, or the value checked below could be
    // the end of the bar.
    ASSERT_GT(bar->maximum(), 240);
    bar->setValue(0);
    // One notch of a common wheel is 120, negative when turned towards the user. It is a vertical
    // turn, and the strip answers by moving 120 pixels to the right.
    QWheelEvent notch(QPointF(10, 10), list.view->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.view.get(), &notch);
    EXPECT_EQ(bar->value(), 120);
}

TEST(MediaResourceListView, CopiesTheSelectedEntryAndPastesBehindTheSelection)
{
    MediaList list({"N", "N-1", "Other"});
    // A known text on the clipboard shows that copying without a selection leaves the clipboard
    // alone.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keySequence(list.view.get(), QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    list.view->setCurrentIndex(0);
    QTest::keySequence(list.view.get(), QKeySequence::Copy);
    QList<MediaResource> copied;
    // The data is read back from the clipboard, so this covers both writing and reading the
    // format.
    ASSERT_TRUE(MediaResourceMimeData::extractFromQMimeData(*QApplication::clipboard()->mimeData(), copied));
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.first().name(), QStringLiteral("N"));

    // "N" and "N-1" are taken, so the copy is "N-2", right behind the selected entry.
    QTest::keySequence(list.view.get(), QKeySequence::Paste);
    EXPECT_EQ(list.libraryNames(), QStringList({"N", "N-2", "N-1", "Other"}));

    // Two entries keep the clipboard's order, at the front when nothing is selected.
    QApplication::clipboard()->setMimeData(
        MediaResourceMimeData::toQMimeData({MediaResource(entryNamed("X")), MediaResource(entryNamed("Y"))}));
    // Without this the two entries would land behind the selected one instead of at the front.
    list.view->clearSelection();
    QTest::keySequence(list.view.get(), QKeySequence::Paste);
    test_support::drainEvents();
    EXPECT_EQ(list.libraryNames(), QStringList({"X", "Y", "N", "N-2", "N-1", "Other"}));
    EXPECT_EQ(list.itemNames(), list.libraryNames());
    // One undo takes both pasted entries, as they were pasted in one step; "N-2" from the earlier
    // paste stays.
    list.document.stack().undo();
    EXPECT_EQ(list.libraryNames(), QStringList({"N", "N-2", "N-1", "Other"}));
}

TEST(MediaResourceListView, DeleteRemovesTheHighlightedEntryAfterAsking)
{
    MediaList list({"A", "B", "C"});
    list.view->setCurrentIndex(1);
    // An entry inserted in front moves the highlight with its entry.
    push(new undo_cmds::InsertResourcesCommand(list.document.courseware(), entryNamed("New"), 0));

    test_support::ModalAnswers answers;
    // The answer has to be waiting before the key is pressed, because the question blocks until it
    // is closed.
    answers.answer(QMessageBox::No);
    QTest::keyClick(list.view.get(), Qt::Key_Delete);
    EXPECT_EQ(list.libraryNames(), QStringList({"New", "A", "B", "C"}));

    // Backspace asks and deletes just as Delete does.
    answers.answer(QMessageBox::Yes);
    QTest::keyClick(list.view.get(), Qt::Key_Backspace);
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.titles().last(), QStringLiteral("Delete Media"));
    // "B" is gone, which stood at 2 after the insertion. Had the highlight stayed at index 1, "A"
    // would have been deleted.
    EXPECT_EQ(list.libraryNames(), QStringList({"New", "A", "C"}));
    EXPECT_EQ(list.view->currentIndex(), -1);

    // With nothing highlighted, nothing is asked.
    QTest::keyClick(list.view.get(), Qt::Key_Delete);
    // No answer is waiting here, and the library still holds its three entries.
    EXPECT_EQ(list.library().count(), 3);
}

TEST(MediaResourceListView, RenamesInPlaceButNeverToATakenName)
{
    MediaList list({"A", "B"});
    struct Case
    {
        const char* typed;
        QStringList names;
    };
    // Trimmed; a taken, unchanged or empty name changes nothing.
    const Case cases[] = {{"  Intro  ", {"Intro", "B"}}, {"B", {"Intro", "B"}}, {"   ", {"Intro", "B"}}};
    // The cases build on each other: the first renames "A" to "Intro", and the others must leave
    // that name standing. "B" belongs to the second entry, and the three blanks are empty once
    // trimmed.
    for (const Case& c : cases) {
        QTest::mouseDClick(&list.item(0), Qt::LeftButton);
        auto* edit = list.item(0).findChild<QLineEdit*>();
        ASSERT_TRUE(edit) << c.typed;
        EXPECT_EQ(edit->maxLength(), 40);
        // Selects the old name so that typing replaces it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        // The field can outlive the Return key for a moment; the next double click must not find
        // the old one.
        ASSERT_TRUE(test_support::spinUntil([&] { return !list.item(0).findChild<QLineEdit*>(); })) << c.typed;
        EXPECT_EQ(list.libraryNames(), c.names) << c.typed;
    }
    // Only the first case changed a name, so only that one made an undo step.
    EXPECT_EQ(list.document.stack().count(), 1);
}

TEST(MediaResourceListView, EscapeAndAnUntouchedFieldLeaveTheNameAsItWas)
{
    MediaList list({"A", "B"});
    // The shared check works through these callbacks: set the name, open the field, find it, read
    // the name back. The name is set directly in the library, so preparing it adds no undo step.
    list_test::expectTitleKeptAtEveryCancel(
        {[&](const QString& name) { list.library().changeResourceName(0, name); },
         [&] { QTest::mouseDClick(&list.item(0), Qt::LeftButton); },
         [&] { return list.item(0).findChild<QLineEdit*>(QStringLiteral("name_edit")); },
         [&] { return list.library().at(0).name(); }, list.document.stack(), *list.view},
        "Intro");
}

TEST(MediaResourceListView, TheMenuOfABlankEntryOffersNoFile)
{
    MediaList list({"Sound"});
    // An entry of type Empty has no resource behind it, so the actions that need a file have to be
    // disabled.
    list.addEntry(QStringLiteral("Silence"), ztc::MediaType::Empty, {});
    for (int index : {0, 1}) {
        QStringList enabled;
        // Queued before the menu is asked for, because the request below returns only when the
        // menu has closed. The callback reads the enabled actions while the menu is open.
        QTimer::singleShot(0, list.view.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->isEnabled())
                    enabled << action->text();
            menu->close();
        });
        emit list.item(index).customContextMenuRequested({});
        // Asking for the menu also selects the entry it belongs to.
        EXPECT_EQ(list.view->currentIndex(), index);
        if (index == 0)
            EXPECT_EQ(enabled, QStringList({"Show in Folder", "Delete", "Save As…", "Rename"}));
        else
            EXPECT_EQ(enabled, QStringList({"Delete", "Rename"}));
    }
}

TEST(MediaResourceListView, DraggingAnEntryOutCarriesItAndReordersWithinTheList)
{
    MediaList list({"A", "B", "C"});
    test_support::drainEvents();
    // What the callback found inside the running drag. An empty name means that no drag has run
    // yet.
    struct Seen
    {
        int kind = -1;
        QString name;
        Qt::DropActions actions;
    };
    // Presses the first entry, moves, and while the drag runs drops it at `dropX` in the panel.
    const auto drag = [&](Qt::KeyboardModifiers modifiers, int dropX) {
        Seen seen;
        QWidget* panel = list.view->scrollArea()->widget();
        // The callback runs in the drag's own event loop and plays the whole way over the list:
        // enter, move, drop. Cancelling at the end lets the mouse move that started the drag
        // return.
        QTimer::singleShot(0, list.view.get(), [&] {
            auto* running = list.view->findChild<QDrag*>();
            ASSERT_TRUE(running);
            MediaResource slice;
            int page = -1, index = -1;
            ASSERT_TRUE(
                MediaResourceItemMimeData::extractFromQMimeData(*running->mimeData(), slice, page, index, seen.kind));
            // An entry from the library names page 0, and its index is its place in the library.
            EXPECT_EQ(page, 0);
            EXPECT_EQ(index, 0);
            seen.name = slice.name();
            seen.actions = running->supportedActions();
            const QPoint at = panel->mapTo(list.view.get(), QPoint(dropX, 10));
            QDragEnterEvent enter(at, seen.actions, running->mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(list.view.get(), &enter);
            // Entering the list creates the cursor; it must be gone again once the drag is over.
            EXPECT_TRUE(list.view->insertionCursor());
            QDragMoveEvent move(at, seen.actions, running->mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(list.view.get(), &move);
            QDropEvent drop(at, seen.actions, running->mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(list.view.get(), &drop);
            QDrag::cancel();
        });
        MediaResourceListViewItem& first = list.item(0);
        QTest::mousePress(&first, Qt::LeftButton, modifiers, QPoint(4, 4));
        // A tremble is no drag yet.
        const auto moveTo = [&](QPoint at) {
            // The event goes to the view while its local position is in the item's coordinates;
            // the global position is mapped from the item to match.
            QMouseEvent move(QEvent::MouseMove, at, first.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(list.view.get(), &move);
        };
        // From (4, 4) to (6, 5) is a Manhattan length of 3, below the usual drag distance of 10.
        // The empty name below shows that the callback has not run.
        moveTo({6, 5});
        EXPECT_TRUE(seen.name.isEmpty());
        moveTo({4 + QApplication::startDragDistance(), 12});
        // After the drag the cursor is gone and the source item, hidden while it was dragged, is
        // visible again.
        EXPECT_FALSE(list.view->insertionCursor());
        EXPECT_FALSE(list.item(0).isHidden());
        return seen;
    };

    // Dropped between B and C: the move from 0 to 2 leaves A at index 1.
    const QWidget& c = list.item(2);
    // Two pixels left of "C" is behind the middle of "B", so the insertion index is 2.
    Seen seen = drag({}, c.x() - 2);
    EXPECT_EQ(seen.kind, int(MediaResourceItemMimeData::ResourceFromLibrary));
    EXPECT_EQ(seen.actions, Qt::MoveAction);
    EXPECT_EQ(list.libraryNames(), QStringList({"B", "A", "C"}));

    // Alt carries a copy under a free name; dropped on its own place it moves nothing.
    seen = drag(Qt::AltModifier, 5);
    EXPECT_EQ(seen.kind, int(MediaResourceItemMimeData::CopyFromLibrary));
    EXPECT_EQ(seen.name, QStringLiteral("B-1"));
    EXPECT_EQ(seen.actions, Qt::CopyAction);
    // The copy is meant for other targets: dropped in its own list it adds no entry, and the undo
    // count below stays at the one move.
    EXPECT_EQ(list.libraryNames(), QStringList({"B", "A", "C"}));
    EXPECT_EQ(list.document.stack().count(), 1);
}

TEST(MediaResourceListView, TakesAClipDraggedFromAPageAtTheCursor)
{
    MediaList list({"A", "B"});
    test_support::drainEvents();
    Page& page = list.document.page(12);
    const MediaResource clip(*page.primaryMedia()->at(0).model());
    // Keeps only the bytes, so that each QMimeData made from them knows no more than one that came
    // from another process. The temporary object is freed once the bytes are taken.
    const QByteArray record = std::unique_ptr<QMimeData>(MediaResourceItemMimeData::toQMimeData(clip, 12, 0, 0))
                                  ->data(MediaResourceItemMimeData::kType);
    const auto clipData = [&] {
        auto* data = new QMimeData;
        data->setData(MediaResourceItemMimeData::kType, record);
        return data;
    };
    QWidget* panel = list.view->scrollArea()->widget();
    // Two pixels into the second item is left of its middle, so a clip dropped here goes between
    // "A" and "B".
    const QPoint at = panel->mapTo(list.view.get(), QPoint(list.item(1).x() + 2, 10));

    // A clip dragged from another program, as another editor window, names a page and a place of its own lesson:
    // it is added, and this lesson's page keeps its clip.
    std::unique_ptr<QMimeData> foreign(clipData());
    // No drag is running in this program, so the event has no source widget; that is how a drag
    // from elsewhere looks.
    QDragEnterEvent enter(at, Qt::MoveAction, foreign.get(), Qt::LeftButton, {});
    QApplication::sendEvent(list.view.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent foreignDrop(at, Qt::MoveAction, foreign.get(), Qt::LeftButton, {});
    QApplication::sendEvent(list.view.get(), &foreignDrop);
    EXPECT_EQ(list.library().count(), 3);
    EXPECT_EQ(page.primaryMedia()->count(), 1);
    // Takes the foreign clip out again, so that the next drop starts from two entries and a page
    // that still has its clip.
    list.document.stack().undo();
    ASSERT_EQ(list.library().count(), 2);

    // One dragged from the page's track moves here.
    QWidget track;
    // The bytes are the same as before; what differs is that the drag now has a source widget in
    // this program, so the clip is taken off its page.
    EXPECT_TRUE(timeline_test::dropFrom(track, *list.view, clipData(), at));
    EXPECT_EQ(list.library().count(), 3);
    // The length tells the clip from the fixture's entries, which last 2000 ms, and index 1 is the
    // place under the pointer.
    EXPECT_EQ(list.library().at(1).duration(), 9000);
    EXPECT_EQ(page.primaryMedia()->count(), 0);
    EXPECT_FALSE(list.view->insertionCursor());

    // Bytes that do not read whole are refused.
    QMimeData cut;
    // The first ten bytes have the right type but end in the middle of the record, so reading it
    // has to fail.
    cut.setData(MediaResourceItemMimeData::kType, record.left(10));
    QDropEvent broken(at, Qt::MoveAction, &cut, Qt::LeftButton, {});
    QApplication::sendEvent(list.view.get(), &broken);
    EXPECT_FALSE(broken.isAccepted());
    EXPECT_EQ(list.library().count(), 3);
}

TEST(MediaResourceListView, FilesWithoutMediaAreRefusedAtTheDoor)
{
    MediaList list;
    QMimeData files;
    // The refusal comes on entering, before any drop, so no insertion cursor may appear either.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))});
    QDragEnterEvent enter(QPoint(100, 10), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(list.view.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_FALSE(list.view->insertionCursor());
}

TEST(MediaResourceListView, AnUnknownLengthCountsAsNone)
{
    // The largest int and negative values stand for a length that is not known and become 0, while
    // a real length such as 1500 passes unchanged. The overload for a path gives 0 for a file that
    // does not exist.
    EXPECT_EQ(media_probe::knownDuration(qint64(std::numeric_limits<int>::max())), 0);
    EXPECT_EQ(media_probe::knownDuration(qint64(-1)), 0);
    EXPECT_EQ(media_probe::knownDuration(qint64(1500)), 1500);
    EXPECT_EQ(media_probe::knownDuration(QStringLiteral("/nonexistent.mp3")), 0);
}
