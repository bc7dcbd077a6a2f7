/*
 * Drives a page list widget in a scroll area with synthesized clicks, keys, drops, clipboard calls
 * and undo commands, then reads back its rows, selection and undo steps. The fixture builds a
 * fresh document for each test and shows the list on its first story, whose pages 11, 12 and 13
 * start as rows 0, 1 and 2. Changes reach the rows through the document: a command or a setter
 * alters the story and the list follows, partly at once and partly from queued events, hence the
 * calls to drainEvents and spinUntil before some checks. Calls that block in a menu or a message
 * box need their answer queued beforehand.
 */
#include "base/util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/timeline/pages/page_list_view_item.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/stories/story_commands.h"
#include "tests/editor/timeline/support/cancelled_renames.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using list_test::ListDocument;
using test_support::drainEvents;
using test_support::showAndActivate;
using test_support::spinUntil;

namespace {

// Relative luminance of a colour, from 0 for black to 1 for white; the three weights add up to 1.
// Alpha is left out, so the colour has to be one already blended on screen.
double luminance(const QColor& colour)
{
    // Undoes the sRGB curve of one channel in the range 0 to 1: a channel of 0.5 gives (0.555 /
    // 1.055) ^ 2.4, about 0.21. Very dark values lie on the straight part of the curve.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

/// How far the text of a band over a thumbnail stands out from the band, as contrast ratios count it (1 to 21).
double textContrast(const QLabel& band)
{
    // The parent is grabbed rather than the band, so that whatever lies under a translucent band
    // is blended in. The band's geometry is already in its parent's coordinates.
    const QImage image = band.parentWidget()->grab(band.geometry()).toImage();
    // The band's own colour is sampled near its right edge at mid-height, so the text must not
    // reach that pixel.
    const double ground = luminance(image.pixelColor(image.width() - 2, image.height() / 2));
    double most = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double ink = luminance(image.pixelColor(x, y));
            // White on black gives 1.05 / 0.05 = 21, and equal colours give 1. Keeping the largest
            // ratio measures the solid core of the letters, not their blended edges.
            most = std::max(most, (std::max(ink, ground) + 0.05) / (std::min(ink, ground) + 0.05));
        }
    }
    return most;
}

/// Counts the events of one type that an object receives.
class EventCount : public QObject
{
public:
    EventCount(QObject& watched, QEvent::Type type)
        : m_type(type)
    {
        // Counting starts here: events that the object received earlier are not included.
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == m_type;
        // False lets the event go on to the watched object, which behaves as if nobody counted.
        return false;
    }

    int count = 0;

private:
    QEvent::Type m_type;
};

} // namespace

// Sets up the shown list and holds the helpers that the tests share. Rows are looked up by
// position and pages by id, so a test can tell a row that moved from a page that changed.
class PageListViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // style and on an active window.
        ASSERT_TRUE(useEditorStyle());
        area = std::make_unique<QScrollArea>();
        area->resize(260, 560);
        list = new PageListView(&story());
        area->setWidget(list);
        list->resizeToContent(240);
        ASSERT_TRUE(showAndActivate(*area));
        drainEvents();
    }

    Story& story() { return *doc.courseware().storyAt(0); }
    StorySelectionModel& selection() { return *story().selectionModel(); }
    // Looked up anew at each call, so after an insertion or a move the same index may give another
    // row. The index must exist.
    PageListViewItem& row(int index) { return *list->items().at(index); }
    /// The title of the second page, renamed in place as F2 does.
    list_test::Renaming titleRenaming()
    {
        return {[this](const QString& title) { doc.page(12).setTitle(title); },
                [this] {
                    // The key goes to the list, which opens the edit in the row of the current
                    // page. Row 1 and page 12 belong together only while the pages stand in their
                    // first order.
                    selection().setCurrentIndex(1, true);
                    QTest::keyClick(list, Qt::Key_F2);
                },
                [this] { return row(1).findChild<QLineEdit*>("title_edit"); },
                [this] { return doc.page(12).title(); },
                doc.stack(),
                *list};
    }
    // In the list's coordinates, because the clicks are sent to the list and not to the row under
    // them.
    QPoint centreOf(int index) { return row(index).geometry().center(); }
    QList<Id> rowIds()
    {
        QList<Id> ids;
        for (PageListViewItem* each : list->items())
            ids << each->page()->id();
        return ids;
    }
    QStringList numbers()
    {
        QStringList texts;
        for (PageListViewItem* each : list->items())
            texts << each->number();
        return texts;
    }
    QList<Id> selectedIds()
    {
        QList<Id> ids;
        for (const Page* page : selection().selectedPages())
            ids << page->id();
        return ids;
    }

    // Builds what a drag from a list carries: the story's id, then the page ids, each as 32 bits.
    // Story 1 with page 11 makes 8 bytes. No count is written, so the length alone tells how many
    // pages follow. The caller owns the result, and drop() takes it over.
    static QMimeData* pageDrag(int storyId, const QList<int>& pageIds)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(storyId);
        for (int id : pageIds)
            stream << qint32(id);
        auto* data = new QMimeData;
        data->setData(PageListView::kMimeType, bytes);
        return data;
    }

    /// Enters and drops at a point, as a drag would end there; answers whether the entry was accepted.
    bool drop(QMimeData* data, const QPoint& pos)
    {
        // The events only point at the data, so it has to live until both were delivered; it is
        // freed on either return.
        std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list, &enter);
        // A refused entry ends here, as Qt sends no drop to a widget that refused the drag.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(pos, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list, &dropped);
        // True says only that the entry was accepted. Whether the drop moved a page has to be read
        // from the rows or the undo stack.
        return true;
    }

    /// Opens the context menu and hands it to `look` before closing it.
    void inContextMenu(const std::function<void(QMenu&)>& look)
    {
        bool looked = false;
        // Queued before the menu opens, since showContextMenu returns only after the menu has
        // closed. The callback runs inside the menu's own event loop, while the locals captured by
        // reference are still alive.
        QTimer::singleShot(0, list, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            look(*menu);
            looked = true;
            // Closing the menu is what lets showContextMenu return.
            menu->close();
        });
        list->showContextMenu({});
        // Without this check a menu that never appeared would skip the expectations in `look`
        // unnoticed.
        EXPECT_TRUE(looked);
    }

    // Finds an action by its exact text, searching submenus depth first, and answers null when
    // there is none.
    static QAction* entry(const QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions()) {
            if (action->text() == text)
                return action;
            if (action->menu())
                if (QAction* inner = entry(*action->menu(), text))
                    return inner;
        }
        return nullptr;
    }

    // Must be called before the call that opens the box, because that call blocks until the box is
    // answered. It answers one box only, so each question needs its own call.
    void answerNextBox(Qt::Key key)
    {
        QTimer::singleShot(0, list, [key] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            ASSERT_TRUE(showAndActivate(*box));
            // Sent to the window rather than to a chosen button, so the box itself decides what
            // the key means.
            QTest::keyClick(box->windowHandle(), key);
        });
    }

    // Declared before the area so that it is destroyed after it: the list points into the story
    // until it goes.
    ListDocument doc;
    std::unique_ptr<QScrollArea> area;
    // Owned by the scroll area since setWidget, hence a plain pointer.
    PageListView* list = nullptr;
};

TEST_F(PageListViewTest, RowsShowNumberTitleAndDurationAndFollowInsertions)
{
    EXPECT_EQ(rowIds(), (QList<Id>{11, 12, 13}));
    EXPECT_EQ(numbers(), (QStringList{"1.1", "1.2", "1.3"}));
    EXPECT_EQ(row(1).findChild<QLabel*>("page_title")->toolTip(), "Quiz");
    EXPECT_EQ(row(1).findChild<QLabel*>("duration")->text(), ztcb::util::clockDisplayString(9000));
    EXPECT_EQ(list->heightForWidth(240), 3 * row(0).heightForWidth(240));
    // A row's height for a width is the thumbnail's and 42, and its layout gives it that height, so that sizing a row
    // resizes it once and the rows stand one under the other without gaps.
    EXPECT_EQ(row(0).heightForWidth(240), int(190 / (16.0 / 9)) + 42);
    // 190 / (16 / 9) is 106.875, cut to 106, so a row is 148 high and three rows make 444.
    EXPECT_EQ(row(0).findChild<QLabel*>("snapshot")->height(), int(190 / (16.0 / 9)));
    EXPECT_EQ(row(0).heightForWidth(240), row(0).height());
    // QRect::bottom() is the last line inside the rectangle, hence the 1: a row covering 0 to 147
    // is followed by one at 148.
    EXPECT_EQ(row(1).y(), row(0).geometry().bottom() + 1);
    EXPECT_EQ(list->height(), row(2).geometry().bottom() + 1);
    // Installed once the layout has settled, so it sees only what the next call causes. Asking for
    // the size the row already has must not resize it.
    const EventCount resizes(row(1), QEvent::Resize);
    row(1).resizeToContent(240);
    EXPECT_EQ(resizes.count, 0);
    test_support::grab(*area, "page_list");

    QSignalSpy resized(list, &PageListView::resized);
    // The current page decides where the new one goes: after row 0, at index 1.
    selection().setCurrentIndex(0, true);
    undo_stack::push(new undo_cmds::AddPageCommand(story())); // after the current page
    ASSERT_EQ(list->items().size(), 4);
    drainEvents();
    EXPECT_EQ(resized.count(), 1);
    // The first two rows are left out because the document chooses the new page's id. Pages 12 and
    // 13 have each moved down by one.
    EXPECT_EQ(rowIds().mid(2), (QList<Id>{12, 13}));
    EXPECT_EQ(numbers(), (QStringList{"1.1", "1.2", "1.3", "1.4"}));

    doc.stack().undo();
    drainEvents();
    EXPECT_EQ(rowIds(), (QList<Id>{11, 12, 13}));
    EXPECT_EQ(numbers(), (QStringList{"1.1", "1.2", "1.3"}));
}

// A new page has no length until it gets narration or silence: its thumbnail says so, and its tip how to give it one.
TEST_F(PageListViewTest, APageWithoutLengthSaysSoOnItsThumbnail)
{
    selection().setCurrentIndex(0, true);
    undo_stack::push(new undo_cmds::AddPageCommand(story()));
    ASSERT_EQ(list->items().size(), 4);
    Page& added = *story().findPageAt(1);
    // Ties the row to the page before its texts are checked, so that a misplaced row fails here.
    ASSERT_EQ(row(1).page(), &added);
    ASSERT_EQ(added.duration(), 0);
    // The same label is read again after the silence is inserted: the row updates it in place.
    const QLabel* duration = row(1).findChild<QLabel*>("duration");
    EXPECT_EQ(duration->text(), "No length");
    EXPECT_EQ(row(1).toolTip(),
              "This page has no length yet: record or add narration, or use Add Silence on the timeline.");
    EXPECT_NE(duration->palette().color(QPalette::WindowText),
              row(0).findChild<QLabel*>("duration")->palette().color(QPalette::WindowText));
    // The mark reads over the white of a new page as over any other (it was red on grey).
    QPixmap blank(390, 220);
    blank.fill(Qt::white);
    row(1).setSnapshot(blank);
    drainEvents();
    // Were the band itself pure white, 3.0 would need a letter pixel with a luminance of 0.30 or
    // less: 1.05 / 0.35.
    EXPECT_GE(textContrast(*duration), 3.0);
    test_support::grab(*area, "page_list_without_length");

    MediaResource silence;
    silence.model()->type = ztc::MediaType::Empty;
    silence.model()->endTime = silence.model()->maxEndTime = 5000;
    undo_stack::push(new undo_cmds::InsertMediaCommand(added, 0, silence, false, -1));
    // No events are drained after the push, so the text and the tip have to follow the page's
    // length at once.
    EXPECT_EQ(duration->text(), ztcb::util::clockDisplayString(5000));
    EXPECT_TRUE(row(1).toolTip().isEmpty());
}

TEST_F(PageListViewTest, TheCurrentRowFollowsTheStoryAndAsksToBeSeen)
{
    QSignalSpy seen(list, &PageListView::ensureVisibleRequest);
    selection().setCurrentIndex(2, true);
    EXPECT_TRUE(row(2).isCurrent());
    EXPECT_FALSE(row(0).isCurrent());
    // One change of page makes exactly one request, carrying the row's top left corner in the
    // list's coordinates.
    ASSERT_EQ(seen.count(), 1);
    EXPECT_EQ(seen.at(0).at(0).toPoint(), row(2).pos());
    EXPECT_EQ(list->currentItem(), &row(2));
}

TEST_F(PageListViewTest, InsertionIndexesFollowTheRowHalves)
{
    const QRect first = row(0).geometry();
    // The upper half of a row stands for the place before it and the lower half for the place
    // after it. Below the last of three rows the answer is 3, the end of the list.
    EXPECT_EQ(list->insertionIndexAt(QPoint(10, first.top() + 2)), 0);
    EXPECT_EQ(list->insertionIndexAt(QPoint(10, first.bottom() - 2)), 1);
    EXPECT_EQ(list->insertionIndexAt(QPoint(10, row(2).geometry().bottom() + 5)), 3);
    EXPECT_EQ(list->insertionIndexAt(QPoint(-20, first.center().y())), 0); // inside no row
}

TEST_F(PageListViewTest, DroppingMovesTheDraggedPagesUnlessTheyStayWhereTheyAre)
{
    QTest::mouseClick(list, Qt::LeftButton, {}, centreOf(0));
    // Counted after the click, which may itself record a step for the current page.
    const int pushed = doc.stack().count();

    // The upper half of the row that started the drag: nothing moves.
    EXPECT_TRUE(drop(pageDrag(1, {11}), row(0).geometry().topLeft() + QPoint(10, 4)));
    EXPECT_EQ(doc.stack().count(), pushed);
    // Its lower half: the page goes after itself, which is a real move to index 1.
    EXPECT_TRUE(drop(pageDrag(1, {11}), row(1).geometry().bottomLeft() + QPoint(10, -4)));
    // The lower half of row 1 means insertion index 2, but taking page 11 out first shifts the
    // rest up: 12, 13, then 11 goes in at index 1.
    EXPECT_EQ(rowIds(), (QList<Id>{12, 11, 13}));
    // Numbers belong to places, not to pages, so they read the same after a move.
    EXPECT_EQ(numbers(), (QStringList{"1.1", "1.2", "1.3"}));

    // Unknown pages are skipped; pages of another story's list are refused as they enter.
    EXPECT_TRUE(drop(pageDrag(1, {999}), row(2).geometry().bottomLeft() + QPoint(10, 10)));
    EXPECT_FALSE(drop(pageDrag(2, {21}), centreOf(1)));
    // One undo brings the first order back, which also shows that neither the unknown page nor the
    // refused drag left a step on top of the move.
    doc.stack().undo();
    EXPECT_EQ(rowIds(), (QList<Id>{11, 12, 13}));
}

TEST_F(PageListViewTest, ClicksSelectAndRecordTheCurrentPage)
{
    selection().setCurrentIndex(0, true);
    doc.courseware().selectionModel()->setCurrentStory(&story());
    // Drops the steps that the preparation may have recorded, so that the counts below start from
    // 0.
    doc.stack().clear();

    // A click on the page shown changes nothing, so it is no step.
    QTest::mouseClick(list, Qt::LeftButton, {}, centreOf(0));
    EXPECT_EQ(doc.stack().count(), 0);
    EXPECT_FALSE(doc.stack().canUndo());

    // A click on another page makes it current at once; undo goes back. Neither changes the document.
    QTest::mouseClick(list, Qt::LeftButton, {}, centreOf(2));
    EXPECT_EQ(selection().currentPage()->id(), 13);
    EXPECT_EQ(doc.stack().count(), 1);
    EXPECT_FALSE(doc.courseware().isModified());
    doc.stack().undo();
    EXPECT_EQ(selection().currentPage()->id(), 11);
    EXPECT_FALSE(doc.courseware().isModified());
    // Puts page 13 back as the current one, from which the Shift click then extends the selection
    // up to row 0.
    doc.stack().redo();

    QTest::mouseClick(list, Qt::LeftButton, Qt::ShiftModifier, centreOf(0));
    EXPECT_EQ(selectedIds(), (QList<Id>{11, 12, 13}));

    // A plain click on a selected page other than the current one keeps it alone and makes it current, which the
    // press did already: the step goes back to the page current before it.
    const int before = doc.stack().count();
    QTest::mouseClick(list, Qt::LeftButton, {}, centreOf(1));
    EXPECT_EQ(selectedIds(), (QList<Id>{12}));
    EXPECT_EQ(selection().currentPage()->id(), 12);
    ASSERT_EQ(doc.stack().count(), before + 1);
    doc.stack().undo();
    EXPECT_EQ(selection().currentPage()->id(), 13);
    // Makes page 12 current again, so the next Shift click spans rows 1 and 2 only.
    doc.stack().redo();
    QTest::mouseClick(list, Qt::LeftButton, Qt::ShiftModifier, centreOf(2));
    EXPECT_EQ(selectedIds(), (QList<Id>{12, 13}));
    selection().selectPages({&doc.page(11), &doc.page(12), &doc.page(13)}, true);
    // False moves the current page and leaves all three selected; true would keep this page alone.
    selection().setCurrentIndex(2, false);

    // Control-clicking the current page of several deselects it; the selected page before it becomes current.
    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, centreOf(2));
    EXPECT_FALSE(selectedIds().contains(13));
    EXPECT_EQ(selection().currentPage()->id(), 12);
    // When it is the first selected, the second becomes current.
    selection().selectPages({&doc.page(11), &doc.page(12), &doc.page(13)}, true);
    selection().setCurrentIndex(0, false);
    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, centreOf(0));
    EXPECT_FALSE(selectedIds().contains(11));
    EXPECT_EQ(selection().currentPage()->id(), 12);

    // Every one of these steps has a name for the Edit menu.
    ASSERT_GE(doc.stack().count(), 3);
    for (int i = 0; i < doc.stack().count(); ++i)
        EXPECT_FALSE(doc.stack().text(i).isEmpty()) << "step " << i;
}

TEST_F(PageListViewTest, RenamingTrimsAndKeepsToThirtyCharacters)
{
    // Looked up at each use, because an edit lives only as long as one renaming.
    const auto editOf = [&](int index) { return row(index).findChild<QLineEdit*>("title_edit"); };
    auto* title = row(1).findChild<QLabel*>("page_title");
    QTest::mouseDClick(list, Qt::LeftButton, {}, title->mapTo(list, title->rect().center()));
    ASSERT_TRUE(editOf(1));
    EXPECT_EQ(editOf(1)->maxLength(), 30);
    editOf(1)->setText("   ");
    QTest::keyClick(editOf(1), Qt::Key_Return);
    // Spaces trim to nothing, and an empty title is not taken over, so no step is recorded.
    EXPECT_EQ(doc.stack().count(), 0);
    // The edit goes away from the event loop, not within the key press.
    ASSERT_TRUE(spinUntil([&] { return !editOf(1); }));

    selection().setCurrentIndex(1, true);
    QTest::keyClick(list, Qt::Key_F2);
    ASSERT_TRUE(editOf(1));
    // The field says why it stops, under itself, and keeps the keys while it says so: a letter typed into a full
    // field, and the letter that fills it.
    const auto note = [&] { return editOf(1)->findChild<QLabel*>("length_limit_notice"); };
    ASSERT_NE(note(), nullptr);
    editOf(1)->setText(QString(30, 'y'));
    // Text set by code may fill the field without a notice; only typing brings it up.
    EXPECT_FALSE(note()->isVisible());
    QTest::keyClick(editOf(1), Qt::Key_Z);
    EXPECT_EQ(editOf(1)->text(), QString(30, 'y'));
    EXPECT_TRUE(note()->isVisible());
    // Hidden by hand, so that its next appearance can come only from the keys typed below.
    note()->hide();
    editOf(1)->selectAll();
    // The first key replaces the selected text. A space, the 8 letters of the word and 20 more
    // make 29 characters.
    QTest::keyClicks(editOf(1), QString(" Question") + QString(20, 'x'));
    EXPECT_FALSE(note()->isVisible()) << "29 characters, one short of the length";
    // The first of these fills the field at 30 and the other 19 are refused.
    QTest::keyClicks(editOf(1), QString(20, 'x'));
    EXPECT_TRUE(note()->isVisible());
    EXPECT_EQ(note()->text(), "A page title has at most 30 characters.");
    EXPECT_EQ(note()->mapToGlobal(QPoint()), editOf(1)->mapToGlobal(QPoint(0, editOf(1)->height())));
    test_support::grab(*note(), "page_title_length_limit");
    EXPECT_TRUE(editOf(1)->hasFocus());
    QTest::keyClick(editOf(1), Qt::Key_Return);
    // The limit counts the leading space and trimming comes afterwards: 30 characters typed, 29
    // kept, 8 + 21.
    EXPECT_EQ(doc.page(12).title(), "Question" + QString(21, 'x'));
    EXPECT_EQ(title->toolTip(), doc.page(12).title());
    doc.stack().undo();
    EXPECT_EQ(title->toolTip(), "Quiz");
}

TEST_F(PageListViewTest, EscapeAndAnUntouchedFieldLeaveTheTitleAsItWas)
{
    list_test::expectTitleKeptAtEveryCancel(titleRenaming(), "Quiz");
}

TEST_F(PageListViewTest, ALongTitleOpensWholeAndAnEditKeepsItsTail)
{
    list_test::expectALongTitleKeptWholeByAnEdit(titleRenaming());
}

TEST_F(PageListViewTest, F2WithoutACurrentPageIsConsumedAndDoesNothing)
{
    // This list is never shown, so the key event is sent to it directly instead of relying on the
    // focus.
    PageListView other(doc.courseware().storyAt(1));
    other.story()->selectionModel()->setCurrentPage(nullptr, true);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &f2);
    // A plain QWidget ignores keys it has no use for, so an accepted event shows that the list
    // took it.
    EXPECT_TRUE(f2.isAccepted());
    EXPECT_FALSE(other.findChild<QLineEdit*>("title_edit"));
}

TEST_F(PageListViewTest, TheMenuEnablesItsEntriesByTheSelectionAndTheClipboard)
{
    // Clipboard and selection are both emptied: Paste depends on the first, and the entries that
    // act on pages depend on the second. New Page needs neither.
    QApplication::clipboard()->clear();
    selection().unselectAllPages();
    inContextMenu([](QMenu& menu) {
        EXPECT_FALSE(entry(menu, "Cut")->isEnabled());
        EXPECT_FALSE(entry(menu, "Copy")->isEnabled());
        EXPECT_FALSE(entry(menu, "Paste")->isEnabled());
        EXPECT_FALSE(entry(menu, "Rename")->isEnabled());
        EXPECT_TRUE(entry(menu, "New Page")->isEnabled());
        EXPECT_FALSE(entry(menu, "Delete Primary Media")->isEnabled());
    });

    // Only pages with primary media lose it.
    undo_stack::push(new undo_cmds::AddPageCommand(story()));
    const Page* plain = selection().currentPage();
    ASSERT_EQ(plain->primaryMedia()->count(), 0);
    // False adds page 13 to the new page already selected. One page with primary media among them
    // is enough for the entry, while renaming wants a single page.
    selection().selectPage(&doc.page(13), false);
    inContextMenu([](QMenu& menu) {
        EXPECT_TRUE(entry(menu, "Delete Primary Media")->isEnabled());
        EXPECT_FALSE(entry(menu, "Rename")->isEnabled());
    });
    answerNextBox(Qt::Key_Y);
    list->delPrimaryMedias();
    EXPECT_EQ(doc.page(13).primaryMedia()->count(), 0);
    // Page 12 has media too but was not selected, so it keeps its clip.
    EXPECT_EQ(doc.page(12).primaryMedia()->count(), 1);
}

TEST_F(PageListViewTest, CopyAndPasteWithinTheCoursewareAskNothing)
{
    selection().setCurrentIndex(1, true);
    list->copy();
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("application/x.zt.velbor.page-list"));
    bool asked = false;
    QTimer guard;
    // Fires inside whatever modal loop the paste might start. Closing the box turns an unexpected
    // question into a failed check instead of a test that hangs.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            asked = true;
            box->close();
        }
    });
    guard.start(10);
    EXPECT_TRUE(list->paste(undo_cmds::PagePasteOption::Whole));
    EXPECT_FALSE(asked);
    drainEvents();
    EXPECT_EQ(list->items().size(), 4);
    // The copy goes in after the current page, which is row 1, and so becomes row 2.
    EXPECT_EQ(list->items().at(2)->text(), "Quiz");

    // With nothing on the clipboard, paste answers false.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(list->paste(undo_cmds::PagePasteOption::Whole));
}

TEST_F(PageListViewTest, PagesPasteIntoAnotherCoursewareUnderNewIds)
{
    selection().selectPages({&doc.page(12), &doc.page(13)}, true);
    list->copy();

    ListDocument other;
    // Both documents are built alike, page ids included, so this id is what tells the two
    // coursewares apart.
    other.courseware().setId(QStringLiteral("other"));
    Story& target = *other.courseware().storyAt(1);
    PageListView otherList(&target);
    EXPECT_TRUE(otherList.paste(undo_cmds::PagePasteOption::Whole));
    test_support::drainEvents();
    ASSERT_EQ(otherList.items().size(), 3);
    EXPECT_EQ(otherList.items().at(1)->text(), "Quiz");
    EXPECT_EQ(otherList.items().at(2)->text(), "Close");
    // The page gets an id of its own instead of bringing 12 along.
    EXPECT_NE(otherList.items().at(1)->page()->id(), 12);
    EXPECT_EQ(otherList.items().at(2)->number(), "2.3");
    // The paste is recorded on the stack of the document pasted into, and both pages are one step:
    // a single undo goes from three rows back to one.
    other.stack().undo();
    EXPECT_EQ(otherList.items().size(), 1);
}

TEST_F(PageListViewTest, DeletingAsksAndCuttingDoesNot)
{
    selection().setCurrentIndex(0, true);
    // Escape declines the question and leaves all the rows; Y, further down, confirms it.
    answerNextBox(Qt::Key_Escape);
    list->del();
    EXPECT_EQ(list->items().size(), 3);
    answerNextBox(Qt::Key_Y);
    list->del();
    EXPECT_EQ(rowIds(), (QList<Id>{12, 13}));
    // The rows go at once, but their numbers are brought up to date from the event loop.
    drainEvents();
    EXPECT_EQ(numbers(), (QStringList{"1.1", "1.2"}));

    selection().setCurrentIndex(1, true);
    // No answer is queued, so a question here would block the test.
    list->cut();
    EXPECT_EQ(rowIds(), QList<Id>{12});
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("application/x.zt.velbor.page-list"));
    // The first undo brings back the page that was cut, the second the one deleted before it.
    doc.stack().undo();
    doc.stack().undo();
    drainEvents();
    EXPECT_EQ(rowIds(), (QList<Id>{11, 12, 13}));
    EXPECT_EQ(numbers(), (QStringList{"1.1", "1.2", "1.3"}));
}

TEST_F(PageListViewTest, PagesAreDraggedWithThePointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "dragging needs an X server";
    // In screen coordinates, since xdotool moves the real pointer.
    const QPoint from = list->mapToGlobal(centreOf(0));
    // 10 pixels above the last row's bottom lies in its lower half, so the page is dropped after
    // that row.
    const QPoint to = list->mapToGlobal(row(2).geometry().bottomLeft() + QPoint(40, -10));
    QStringList chain{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
    // Four moves, at a quarter, a half, three quarters and the whole of the way. The pauses give
    // the list time to start the drag and follow it before the button is released.
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = from + (to - from) * i / 4;
        chain << "sleep"
              << "0.1"
              << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    chain << "sleep"
          << "0.2"
          << "mouseup"
          << "1";
    // Detached, because this process has to keep handling events while the pointer moves;
    // spinUntil does that below.
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("xdotool"), chain));
    ASSERT_TRUE(spinUntil([&] { return rowIds() == QList<Id>{12, 13, 11}; }));
    EXPECT_EQ(numbers(), (QStringList{"1.1", "1.2", "1.3"}));
    // The line marking the place of the drop must not outlive the drag.
    EXPECT_FALSE(list->findChild<QFrame*>("insertion_separator"));
}

// A long story's rows hold the decoded thumbnails of the rows in sight and of a bounded few more: each of them would
// hold one for the list's life. A row out of sight shows its thumbnail again once it is scrolled to.
TEST_F(PageListViewTest, RowsHoldTheThumbnailsInSightAndABoundedFewMore)
{
    constexpr int kPages = 80;
    for (int i = int(story().pageCount()); i < kPages; ++i)
        undo_stack::push(new undo_cmds::AddPageCommand(story()));
    ASSERT_EQ(list->items().size(), kPages);
    list->resizeToContent(240);
    // At 4 bytes a pixel this picture takes 390 * 219 * 4 = 341,640 bytes once decoded; 80 rows
    // holding one each would come to about 27 million.
    QImage picture(390, 219, QImage::Format_RGB32);
    picture.fill(QColor(0x4e, 0x8c, 0xe0));
    const QString file = test_support::scratchPath() + QStringLiteral("/thumbnail.png");
    ASSERT_TRUE(picture.save(file, "PNG"));
    const QString id = doc.courseware().resourceManager()->add(file, ztc::ResourceLocation::Local).id();
    for (PageListViewItem* each : list->items())
        each->pageToEdit()->setSnapshotResId(id);

    const auto shows = [&](int index) {
        // The picture is recognised by its size, so a row counts as showing it only when its label
        // holds it unscaled.
        return row(index).findChild<QLabel*>("snapshot")->pixmap(Qt::ReturnByValue).size() == picture.size();
    };
    // Counts one full picture for each row that shows it, although all the pages name the same
    // resource.
    const auto heldBytes = [&] {
        qint64 bytes = 0;
        for (int index = 0; index < kPages; ++index)
            bytes += shows(index) ? qint64(picture.sizeInBytes()) : 0;
        return bytes;
    };
    const auto scrollTo = [&](int index) {
        area->ensureWidgetVisible(&row(index), 0, 0);
        // Waits, because a row gets its thumbnail back through the event loop after it comes into
        // sight.
        return spinUntil([&] { return shows(index); });
    };
    for (int index = 0; index < kPages; ++index) {
        ASSERT_TRUE(scrollTo(index)) << "row " << index;
        // Checked after every single scroll, so going over the limit for a moment fails as well,
        // not only the final state.
        EXPECT_LE(heldBytes(), PageListViewItem::kHeldSnapshotBytes) << "row " << index;
    }
    // Row 0 was painted longest ago, so by the end of the list its thumbnail has been let go.
    // Scrolling back has to bring it up again.
    EXPECT_FALSE(shows(0));
    EXPECT_TRUE(scrollTo(0));
    EXPECT_TRUE(shows(kPages - 1)) << "a row painted lately keeps its thumbnail";
}

// A new background, given to one page or to all, takes the page's thumbnail from the document, and the row shows the
// one it had until the page is pictured anew: an empty picture would blank every row at once.
TEST_F(PageListViewTest, ARowKeepsShowingItsThumbnailWhenItsPageGetsANewBackground)
{
    QImage picture(390, 219, QImage::Format_RGB32);
    picture.fill(QColor(0x4e, 0x8c, 0xe0));
    const QString file = test_support::scratchPath() + QStringLiteral("/thumbnail.png");
    ASSERT_TRUE(picture.save(file, "PNG"));
    const QString id = doc.courseware().resourceManager()->add(file, ztc::ResourceLocation::Local).id();
    Page& page = *list->items().first()->pageToEdit();
    page.setSnapshotResId(id);
    const auto shows = [&] {
        return row(0).findChild<QLabel*>("snapshot")->pixmap(Qt::ReturnByValue).size() == picture.size();
    };
    // The background must not change before the thumbnail is up, or there would be nothing for the
    // row to keep.
    ASSERT_TRUE(spinUntil(shows));
    // Created after the thumbnail was set, so the count covers the change of background alone.
    QSignalSpy told(&doc.courseware(), &Courseware::pageSnapshotChanged);

    page.setBackgroundColor(QColor(0xff, 0xba, 0x00));
    drainEvents();
    EXPECT_TRUE(page.snapshotResId().isEmpty());
    EXPECT_EQ(told.count(), 1) << "the thumbnail keeper hears that the thumbnail went";
    EXPECT_TRUE(shows());

    // Gives the page a thumbnail again; otherwise the check that the second background takes it
    // away would pass without doing so.
    page.setSnapshotResId(id);
    page.setBackgroundUrl(file);
    drainEvents();
    EXPECT_TRUE(page.snapshotResId().isEmpty());
    EXPECT_TRUE(shows());
}

TEST_F(PageListViewTest, TheTitlesEditShowsItsWholeFrameOverTheTitle)
{
    auto* title = row(1).findChild<QLabel*>("page_title");
    QTest::mouseDClick(list, Qt::LeftButton, {}, title->mapTo(list, title->rect().center()));
    auto* edit = row(1).findChild<QLineEdit*>("title_edit");
    ASSERT_TRUE(edit);
    // Both rectangles are brought into the row's coordinates, as the title and its edit need not
    // share a parent.
    const QRect titleInRow(title->mapTo(&row(1), QPoint()), title->size());
    const QRect editInRow(edit->mapTo(&row(1), QPoint()), edit->size());
    // Its parent must not cut the frame: the title's strip is lower than the edit.
    EXPECT_TRUE(edit->parentWidget()->rect().contains(edit->geometry()));
    EXPECT_TRUE(editInRow.contains(titleInRow)) << "the frame stands around the title's letters";
    EXPECT_GT(editInRow.height(), titleInRow.height());
}
