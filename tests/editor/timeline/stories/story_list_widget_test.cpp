/*
 * Drives a real StoryListWidget over a small two-story document and checks rows, filter, menu,
 * keys and thumbnail requests against the document model and its undo stack. Each test builds a
 * Stories fixture, which prepares the document first, then the panel, and records the page ids the
 * panel asks to have pictured. Layout and scrolling settle in the event loop, so tests drain
 * events or spin until a condition holds before they read geometry or requests. Tests that count
 * requests clear the recorded ids just before the step they watch. Later tests open a lesson of 40
 * pages to show that the requests stay limited to the rows in sight.
 */
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/timeline/pages/page_list_view_item.h"
#include "editor/timeline/stories/story_list_view.h"
#include "editor/timeline/stories/story_list_view_item.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/timeline/stories/template_page_list_widget.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/views/overlay_scroll_bar.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/timeline/support/cancelled_renames.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using list_test::ListDocument;

namespace {

/// The panel over the list document, whose stories are titled "First" and "Second", with story 1 and its page 11
/// current; shown 260 x 700.
struct Stories
{
    // Titles and the current page are set before the panel is built, so it starts from a document
    // in its final state. The grabber goes in before the panel is shown, so that the requests of
    // the first showing are recorded too.
    explicit Stories(QSize size = {260, 700})
    {
        EXPECT_TRUE(useEditorStyle());
        courseware().storyAt(0)->setTitle(QStringLiteral("First"));
        courseware().storyAt(1)->setTitle(QStringLiteral("Second"));
        courseware().selectionModel()->setCurrentStory(courseware().storyAt(0));
        courseware().storyAt(0)->selectionModel()->setCurrentIndex(0, true);
        panel = std::make_unique<StoryListWidget>(&courseware());
        panel->setSnapshotGrabber([this](const QList<int>& ids) { wanted << ids; });
        panel->resize(size);
        EXPECT_TRUE(test_support::showAndActivate(*panel));
        test_support::drainEvents();
    }

    Courseware& courseware() { return document.courseware(); }
    StoryListView& view() { return *panel->view(); }
    // The index is not checked: it must name an existing row, or a null pointer is dereferenced.
    StoryListViewItem& item(int index) { return *view().itemAt(index); }

    // Entry 0 stands for all stories, so the story at index i is entry i + 1: choosing entry 2
    // picks the second story.
    QStringList filterTexts() const
    {
        QStringList texts;
        for (int i = 0; i < panel->filter()->count(); ++i)
            texts << panel->filter()->itemText(i);
        return texts;
    }

    // Joins each row's number label and title, as in "2 Second", so that one comparison covers
    // order, numbering and text.
    QStringList numbers()
    {
        QStringList texts;
        for (const StoryListViewItem* each : view().items())
            texts << each->numberLabel()->text() + " " + each->text();
        return texts;
    }

    QString counter() const { return panel->findChild<QLabel*>(QStringLiteral("page_number"))->text(); }

    /// Waits until the column has been sized for what it holds, which the list does once the page lists report.
    bool sized()
    {
        // A view taller than its content needs also passes; only a column still too low for its
        // rows keeps the wait going. The needed height is worked out anew in each round, as the
        // width may change meanwhile.
        return test_support::spinUntil([this] { return view().height() >= view().heightForWidth(view().width()); });
    }

    /// The enabled entries of the context menu opened over `point` of the view.
    QStringList menuAt(const QPoint& point, const QString& choose = {})
    {
        QStringList enabled;
        // The call below passes an empty point, so the place of the menu has to come from the
        // cursor.
        QCursor::setPos(view().mapToGlobal(point));
        // Queued before the menu opens, because showContextMenu() holds this function until the
        // menu is closed; the lambda then runs inside the menu's own event loop. That is also why
        // it may capture the locals by reference.
        QTimer::singleShot(0, panel.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            // Disabled entries are listed as well, in parentheses: a greyed "Delete Story" reads
            // "(Delete Story)".
            for (QAction* action : menu->actions())
                enabled << (action->isEnabled() ? action->text() : "(" + action->text() + ")");
            for (QAction* action : menu->actions())
                if (action->text() == choose) {
                    // The menu goes first, so that a question asked by the action does not come up
                    // while the popup still holds the input.
                    menu->close();
                    action->trigger();
                    return;
                }
            menu->close();
        });
        panel->showContextMenu({});
        return enabled;
    }

    // Declared before the panel and so destroyed after it, since the panel is given a pointer to
    // the courseware in here.
    ListDocument document;
    std::unique_ptr<StoryListWidget> panel;
    // The page ids in the order they were asked for, over all calls of the grabber; an id asked
    // for twice stands here twice.
    QList<int> wanted;
};

// Clicks in the middle of the width, 5 pixels below the top edge, so the widget must be higher
// than that for the click to land in it.
void press(QWidget& widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(widget.width() / 2, 5));
}

} // namespace

TEST(StoryListWidget, ATitleThatFitsIsShownWholeInEveryWidthAndWeight)
{
    // The editor's own width of the list, where the sample's title was cut beside free room.
    Stories stories({160, 700});
    stories.courseware().storyAt(0)->setTitle(QStringLiteral("The water"));
    // Reads the label's own text, which may be shortened, unlike the title held by the story.
    const auto shown = [&](int index) { return stories.item(index).titleLabel()->text(); };
    test_support::drainEvents();
    EXPECT_EQ(shown(0), "The water"); // current, in bold
    EXPECT_EQ(shown(1), "Second");
    // Swapping the current story swaps the weights, so each of the two titles is measured both in
    // bold and in regular.
    stories.courseware().selectionModel()->setCurrentStory(stories.courseware().storyAt(1));
    test_support::drainEvents();
    EXPECT_EQ(shown(0), "The water");
    EXPECT_EQ(shown(1), "Second");
    ASSERT_TRUE(test_support::resizeWindow(*stories.panel, {260, 700}));
    stories.courseware().storyAt(1)->setTitle(QStringLiteral("A title far too long for the list's width"));
    test_support::drainEvents();
    // Fetched after the resize and the new title have been handled, so text and width belong to
    // the same layout.
    const QLabel& label = *stories.item(1).titleLabel();
    EXPECT_TRUE(shown(1).endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown(1)), label.contentsRect().width());
    // Guards against cutting too much: in a label 180 pixels wide the shortened text must take 91
    // to 180 pixels.
    EXPECT_GT(label.fontMetrics().horizontalAdvance(shown(1)), label.contentsRect().width() / 2);
}

TEST(StoryListWidget, ShowsEachStoryWithItsNumberTitleAndFilterEntry)
{
    Stories stories;
    EXPECT_EQ(stories.numbers(), QStringList({"1 First", "2 Second"}));
    EXPECT_EQ(stories.filterTexts(), QStringList({"All Stories", "1 First", "2 Second"}));
    EXPECT_TRUE(stories.item(0).isSelected());
    EXPECT_FALSE(stories.item(1).isSelected());
    // The state is carried in the object name, so the current story's title label has a name of
    // its own.
    EXPECT_EQ(stories.item(0).titleLabel()->objectName(), QStringLiteral("story_title_checked"));
    EXPECT_TRUE(stories.item(0).isExpanded());
    EXPECT_FALSE(stories.item(1).isExpanded());
    EXPECT_EQ(stories.counter(), QStringLiteral("1 / 3"));
    // The index counts from 0 and the counter from 1, so index 2 of the three pages reads "3 / 3".
    stories.courseware().storyAt(0)->selectionModel()->setCurrentIndex(2, true);
    EXPECT_EQ(stories.counter(), QStringLiteral("3 / 3"));
    test_support::drainEvents();
    test_support::grab(*stories.panel, QStringLiteral("story_list"));
}

TEST(StoryListWidget, AnEmptyCoursewareDisablesWhatNeedsAStory)
{
    // Two degrees of emptiness: a courseware without an id disables the whole panel, while one
    // with an id but no story leaves the panel usable and disables just the filter and the button
    // that adds a page.
    Courseware nameless;
    StoryListWidget without(&nameless);
    EXPECT_FALSE(without.isEnabled());

    Courseware empty;
    empty.setId(QStringLiteral("empty"));
    StoryListWidget panel(&empty);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_FALSE(panel.findChild<QPushButton*>(QStringLiteral("add_page"))->isEnabled());
    EXPECT_FALSE(panel.filter()->isEnabled());
    EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("page_number"))->text().isEmpty());
}

TEST(StoryListWidget, NewStoriesAndUndoneRemovalsKeepTheNumbersInStep)
{
    Stories stories;
    // The new stories land at indexes 2 and 3, and each becomes current, so the last one is
    // current and open afterwards.
    stories.panel->onNew();
    stories.panel->onNew();
    for (int i = 2; i < 4; ++i)
        stories.courseware().storyAt(i)->setTitle(QStringLiteral("S%1").arg(i + 1));
    EXPECT_TRUE(stories.view().itemAt(3)->isExpanded());
    EXPECT_EQ(stories.courseware().selectionModel()->currentIndex(), 3);

    // The command takes indexes, not ids: {1} removes "Second", and "S3" moves up from number 3 to
    // number 2 in the rows and in the filter alike.
    undo_stack::push(new undo_cmds::RemoveStoryCommand(stories.courseware(), {1}));
    test_support::drainEvents();
    EXPECT_EQ(stories.filterTexts(), QStringList({"All Stories", "1 First", "2 S3", "3 S4"}));
    EXPECT_EQ(stories.numbers(), QStringList({"1 First", "2 S3", "3 S4"}));

    // Undoing puts the story back in its old place, so the rows after it must be counted up again,
    // not just one row appended.
    stories.document.stack().undo();
    test_support::drainEvents();
    EXPECT_EQ(stories.filterTexts(), QStringList({"All Stories", "1 First", "2 Second", "3 S3", "4 S4"}));
    EXPECT_EQ(stories.numbers(), QStringList({"1 First", "2 Second", "3 S3", "4 S4"}));
    // The page numbers follow their story's.
    EXPECT_EQ(stories.item(1).pageList()->items().size(), 1);
}

TEST(StoryListWidget, RenamesATrimmedTitleOfAtMost30Characters)
{
    Stories stories;
    struct Case
    {
        QString typed;
        QString title;
    };
    // The cases build on one another: blanks alone are refused, so the second case still expects
    // the "Opening" left by the first.
    const Case cases[] = {{"  Opening  ", "Opening"}, {"    ", "Opening"}, {QString(40, 'x'), QString(30, 'x')}};
    for (const Case& c : cases) {
        QTest::keyClick(stories.panel.get(), Qt::Key_F2);
        auto* edit = stories.item(0).findChild<QLineEdit*>(QStringLiteral("title_edit"));
        ASSERT_TRUE(edit) << c.typed.toStdString();
        edit->selectAll();
        // Typed key by key, so the length limit of the field acts as it does for a user: of 40
        // letters the first 30 stay.
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // The field is removed in the event loop after Return, and the next F2 must not find the
        // old one.
        ASSERT_TRUE(test_support::spinUntil([&] { return !stories.item(0).findChild<QLineEdit*>(); }));
        EXPECT_EQ(stories.courseware().storyAt(0)->title(), c.title) << c.typed.toStdString();
        EXPECT_EQ(stories.item(0).text(), c.title);
    }
    // Three renames but two steps: the blank title changed nothing and so left nothing to undo.
    EXPECT_EQ(stories.document.stack().count(), 2);
    EXPECT_EQ(stories.filterTexts().at(1), "1 " + QString(30, 'x'));

    // The field says why it stops, under itself, when the letter that fills it is typed and at a letter typed into it
    // full, and keeps the keys.
    QTest::keyClick(stories.panel.get(), Qt::Key_F2);
    auto* edit = stories.item(0).findChild<QLineEdit*>(QStringLiteral("title_edit"));
    ASSERT_TRUE(edit);
    // A guarded pointer, so that the check at the end can see the label being destroyed.
    QPointer<QLabel> note = edit->findChild<QLabel*>(QStringLiteral("length_limit_notice"));
    ASSERT_TRUE(note);
    // The field holds the 30 letters of the last case; selecting them lets the first "y" replace
    // them all, and 29 letters leave room for exactly one more.
    edit->selectAll();
    QTest::keyClicks(edit, QString(29, 'y'));
    EXPECT_FALSE(note->isVisible()) << "one short of the length";
    QTest::keyClick(edit, Qt::Key_Y);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "A story title has at most 30 characters.");
    // Compared in global coordinates: the top left corner of the note lies at the bottom left
    // corner of the field.
    EXPECT_EQ(note->mapToGlobal(QPoint()), edit->mapToGlobal(QPoint(0, edit->height())));
    // Hidden by hand, so that the next check proves a new showing and not one left over from the
    // thirtieth letter.
    note->hide();
    QTest::keyClick(edit, Qt::Key_Z);
    EXPECT_EQ(edit->text(), QString(30, 'y'));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(test_support::spinUntil([&] { return note.isNull(); })) << "it goes with the field";

    // A double click on the title edits it too.
    QLabel* title = stories.item(1).titleLabel();
    QTest::mouseDClick(title, Qt::LeftButton, {}, title->rect().center());
    EXPECT_TRUE(stories.item(1).findChild<QLineEdit*>(QStringLiteral("title_edit")));
}

/// The title of the first story, renamed in place as F2 does.
list_test::Renaming titleRenaming(Stories& stories)
{
    // The steps the shared rename checks need: set a title, start editing, find the field, read
    // the title back, then the undo stack and the panel. The callbacks hold the fixture by
    // reference, so the result must not outlive it.
    return {[&](const QString& title) { stories.courseware().storyAt(0)->setTitle(title); },
            [&] { QTest::keyClick(stories.panel.get(), Qt::Key_F2); },
            [&] { return stories.item(0).findChild<QLineEdit*>(QStringLiteral("title_edit")); },
            [&] {
                // The row shows what the story holds.
                EXPECT_EQ(stories.item(0).text(), stories.courseware().storyAt(0)->title());
                return stories.courseware().storyAt(0)->title();
            },
            stories.document.stack(),
            *stories.panel};
}

TEST(StoryListWidget, EscapeAndAnUntouchedFieldLeaveTheTitleAsItWas)
{
    Stories stories;
    // "First" is the title the fixture gives the story, and so the one that has to survive.
    list_test::expectTitleKeptAtEveryCancel(titleRenaming(stories), "First");
}

TEST(StoryListWidget, ALongTitleOpensWholeAndAnEditKeepsItsTail)
{
    Stories stories;
    list_test::expectALongTitleKeptWholeByAnEdit(titleRenaming(stories));
}

TEST(StoryListWidget, TheMenuDeletesTheStoryItWasOpenedOnButNeverTheFirst)
{
    Stories stories;
    // A third story, so that after the deletion one that is neither "First" nor "Second" is left
    // to tell which went. The rows are folded below, to keep the title rows close together.
    stories.panel->onNew();
    stories.courseware().selectionModel()->setCurrentStory(stories.courseware().storyAt(0));
    for (int i = 0; i < 3; ++i)
        stories.view().setItemExpanded(i, false);
    test_support::drainEvents();
    // A point 40 pixels right of and 10 below the row's corner, which falls on its title.
    const QPoint first = stories.item(0).geometry().topLeft() + QPoint(40, 10);
    EXPECT_EQ(stories.menuAt(first), QStringList({"Rename", "New Story", "(Delete Story)"}));
    // Near the bottom edge of the view, under the last row: with no story there, nothing can be
    // renamed or deleted.
    const QPoint below(40, stories.view().height() - 5);
    EXPECT_EQ(stories.menuAt(below), QStringList({"New Story", "(Delete Story)"}));

    test_support::ModalAnswers answers;
    // The answer is queued before the menu entry is triggered, because the question is modal and
    // would otherwise wait for a user.
    answers.answer(QMessageBox::Cancel);
    // This point serves both attempts, as a cancelled deletion leaves the rows where they are.
    const QPoint second = stories.item(1).geometry().topLeft() + QPoint(40, 10);
    stories.menuAt(second, QStringLiteral("Delete Story"));
    EXPECT_EQ(stories.courseware().storyCount(), 3);

    answers.answer(QMessageBox::Ok);
    stories.menuAt(second, QStringLiteral("Delete Story"));
    EXPECT_TRUE(answers.allAnswered());
    ASSERT_EQ(stories.courseware().storyCount(), 2);
    EXPECT_EQ(stories.courseware().storyAt(0)->title(), QStringLiteral("First"));
    EXPECT_NE(stories.courseware().storyAt(1)->title(), QStringLiteral("Second"));
}

TEST(StoryListWidget, TheFilterShowsOneStoryOpenAndMakesItCurrent)
{
    Stories stories;
    // Entry 2 is the second story, at index 1, since "All Stories" takes entry 0.
    stories.panel->filter()->setCurrentIndex(2);
    test_support::drainEvents();
    EXPECT_EQ(stories.courseware().selectionModel()->currentIndex(), 1);
    EXPECT_TRUE(stories.item(0).isHidden());
    EXPECT_FALSE(stories.item(1).isHidden());
    // The title row is hidden as well, leaving the pages of the chosen story alone in the column.
    EXPECT_TRUE(stories.item(1).titlePanel()->isHidden());
    EXPECT_TRUE(stories.item(1).isExpanded());

    // Going back to all stories brings the rows and their titles back, but does not restore the
    // story that was current before the filter was used.
    stories.panel->filter()->setCurrentIndex(0);
    test_support::drainEvents();
    EXPECT_EQ(stories.courseware().selectionModel()->currentIndex(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(stories.item(i).isHidden());
        EXPECT_FALSE(stories.item(i).titlePanel()->isHidden());
    }
}

TEST(StoryListWidget, PressingAStoryMakesItCurrentAsAnUndoStepWhenItHasPages)
{
    Stories stories;
    press(*stories.item(1).titlePanel());
    EXPECT_EQ(stories.courseware().selectionModel()->currentIndex(), 1);
    EXPECT_TRUE(stories.item(1).isSelected());
    // The press is a single step, and undoing it restores both the story and the page that was
    // current in it.
    EXPECT_EQ(stories.document.stack().count(), 1);
    EXPECT_FALSE(stories.document.stack().undoText().isEmpty());
    stories.document.stack().undo();
    EXPECT_EQ(stories.courseware().selectionModel()->currentIndex(), 0);
    EXPECT_EQ(stories.courseware().selectionModel()->currentPageId(), 11);

    // A story without pages becomes current without one.
    stories.panel->onNew();
    Story* added = stories.courseware().storyAt(2);
    // Adding the story may have left steps behind; from here on the count must show just what the
    // press does.
    undo_stack::clear();
    stories.courseware().selectionModel()->setCurrentStory(stories.courseware().storyAt(0));
    // Pages are taken out through the story itself and not by commands, so the stack stays empty
    // for the check at the end. Removing index 0 until none is left works for whatever number of
    // pages a new story has.
    while (added->pageCount() > 0)
        added->removePageAt(0);
    test_support::drainEvents();
    press(*stories.item(2).titlePanel());
    EXPECT_EQ(stories.courseware().selectionModel()->currentStory(), added);
    EXPECT_EQ(stories.document.stack().count(), 0);
}

TEST(StoryListWidget, UpAndDownPageWithinTheCurrentStory)
{
    Stories stories;
    StorySelectionModel& pages = *stories.courseware().storyAt(0)->selectionModel();
    // Up on the first page stays there and does not wrap round to the last.
    QTest::keyClick(stories.panel.get(), Qt::Key_Up);
    EXPECT_EQ(pages.currentIndex(), 0);
    // Three presses on three pages: the index goes 0, 1, 2 and then stays at 2, without moving on
    // to the next story.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(stories.panel.get(), Qt::Key_Down);
    EXPECT_EQ(pages.currentIndex(), 2);
    EXPECT_EQ(stories.counter(), QStringLiteral("3 / 3"));
    QTest::keyClick(stories.panel.get(), Qt::Key_Up);
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_EQ(stories.document.stack().count(), 0);

    // Without a page record on the clipboard the paste key goes on to the parent.
    QApplication::clipboard()->setText(QStringLiteral("text"));
    // Built by hand instead of through QTest, so that its accepted flag can be read after
    // delivery.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(stories.panel.get(), &paste);
    EXPECT_FALSE(paste.isAccepted());
}

TEST(StoryListWidget, AsksForTheThumbnailsOfThePagesInSightThatLackOne)
{
    // Low enough that the pages of the first story fill the window and page 21 of the second lies
    // below it.
    Stories stories({260, 300});
    stories.view().setItemExpanded(1, true);
    test_support::drainEvents();
    // Drops what showing and opening asked for, so that the list holds the answer to this one
    // call.
    stories.wanted.clear();
    stories.panel->updateSnapshots();
    ASSERT_FALSE(stories.wanted.isEmpty());
    EXPECT_EQ(stories.wanted.first(), 11);
    EXPECT_FALSE(stories.wanted.contains(21)); // below the fold

    stories.wanted.clear();
    QScrollBar* bar = stories.panel->scrollArea()->verticalScrollBar();
    // Without room to scroll, setValue() would change nothing and no request would follow, and the
    // wait below would just time out.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(test_support::spinUntil([&] { return stories.wanted.contains(21); }));
    EXPECT_FALSE(stories.wanted.contains(11));
}

namespace {

// Far from the ids 11 to 21 of the list document, so that a request left over from it cannot be
// taken for one of these pages.
constexpr int kFirstOfManyPages = 1001;
constexpr int kManyPages = 40;

/// A lesson of one story of kManyPages pages, numbered from kFirstOfManyPages.
QString manyPagesXml()
{
    // Built as a bare model and turned into XML, so that the tests go through the same opening of
    // a lesson that replaces the whole content at once.
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    // Gives the ids 1001 to 1040, so the last page is kFirstOfManyPages + kManyPages - 1.
    for (int id = kFirstOfManyPages; id < kFirstOfManyPages + kManyPages; ++id)
        builder::AddPage(story, id);
    return courseware_util::toEditorXml(model);
}

/// Waits for what the panel asks for once its rows are placed, and checks that it is the first pages alone: a row of
/// the 260-pixel column is over 100 pixels high, so that fewer than 5 are in sight of 300 pixels.
void expectOnlyThePagesInSight(Stories& stories)
{
    // The wait comes before the checks of what was not asked for, which would pass on an empty
    // list. Sizing and draining follow, so that requests sent late, after the rows are placed, are
    // counted too.
    ASSERT_TRUE(test_support::spinUntil([&] { return !stories.wanted.isEmpty(); }));
    ASSERT_TRUE(stories.sized());
    test_support::drainEvents();
    EXPECT_TRUE(stories.wanted.contains(kFirstOfManyPages));
    EXPECT_FALSE(stories.wanted.contains(kFirstOfManyPages + kManyPages - 1));
    // Counted as a set, because a page may be asked for more than once; the message gives the raw
    // number.
    EXPECT_LT(QSet<int>(stories.wanted.begin(), stories.wanted.end()).size(), 5) << stories.wanted.size() << " asked";
}

} // namespace

// The rows of an opened lesson, or of a panel first shown, are placed by their layouts in the event loop, and until
// then each stands at the top of the list, in sight: a lesson of 1,000 pages would have every page pictured.
TEST(StoryListWidget, AnOpenedLessonAsksOnlyForThePagesInSight)
{
    Stories stories({260, 300});
    stories.wanted.clear();
    ASSERT_TRUE(courseware_util::openFromXml(stories.courseware(), manyPagesXml()));
    expectOnlyThePagesInSight(stories);
}

TEST(StoryListWidget, APanelShownOverALessonAsksOnlyForThePagesInSight)
{
    Stories stories({260, 300});
    ASSERT_TRUE(courseware_util::openFromXml(stories.courseware(), manyPagesXml()));
    test_support::drainEvents();
    // The new panel is built before the old one is destroyed by the assignment. The list is
    // cleared after that, so nothing the old panel asked for is left in it, and the new grabber is
    // set before the panel is shown.
    stories.panel = std::make_unique<StoryListWidget>(&stories.courseware());
    stories.wanted.clear();
    stories.panel->setSnapshotGrabber([&](const QList<int>& ids) { stories.wanted << ids; });
    stories.panel->resize(260, 300);
    ASSERT_TRUE(test_support::showAndActivate(*stories.panel));
    expectOnlyThePagesInSight(stories);
}

// Rows come into sight as the column is sized anew, and each way asks for their thumbnails: the second story's page
// 21 is shown by opening the story and by choosing the story in the filter.
TEST(StoryListWidget, RowsThatComeIntoSightAskForTheirThumbnails)
{
    const std::pair<const char*, std::function<void(Stories&)>> ways[] = {
        {"opening the story", [](Stories& stories) { stories.view().setItemExpanded(1, true); }},
        {"the filter", [](Stories& stories) { stories.panel->filter()->setCurrentIndex(2); }},
    };
    for (const auto& [way, show] : ways) {
        // High enough for the pages of both stories, so page 21 comes into sight without any
        // scrolling, which would ask for thumbnails by itself.
        Stories stories({260, 900});
        ASSERT_FALSE(stories.item(1).isExpanded());
        // What the panel asks for as it is first shown.
        ASSERT_TRUE(test_support::spinUntil([&] { return stories.wanted.contains(11); }));
        test_support::drainEvents();
        stories.wanted.clear();
        // Each way gets a fixture of its own, so neither finds the second story already open or
        // its page already asked for.
        show(stories);
        EXPECT_TRUE(test_support::spinUntil([&] { return stories.wanted.contains(21); })) << way;
    }
}

// Pages moved keep the column's size, and the rows that take the moved ones' places come into sight all the same.
TEST(StoryListWidget, RowsThatMovedPagesBringIntoSightAskForTheirThumbnails)
{
    Stories stories({260, 300});
    stories.wanted.clear();
    ASSERT_TRUE(courseware_util::openFromXml(stories.courseware(), manyPagesXml()));
    expectOnlyThePagesInSight(stories);
    // Page 1005 is the last of the five to be moved; that it was not asked for shows that the five
    // cover all the rows in sight.
    ASSERT_FALSE(stories.wanted.contains(kFirstOfManyPages + 4));
    Story& story = *stories.courseware().storyAt(0);
    QList<Page*> inSight;
    for (int i = 0; i < 5; ++i)
        inSight << story.findPageAt(i);
    // Moves pages 1001 to 1005 behind the last one, which puts page 1006 on top. The command is a
    // local run by hand, not pushed, so the undo stack does not own it.
    undo_cmds::MovePagesCommand move(story, inSight, story.pageCount());
    stories.wanted.clear();
    move.redo();
    ASSERT_EQ(story.findPageAt(0)->id(), kFirstOfManyPages + 5);
    EXPECT_TRUE(test_support::spinUntil([&] { return stories.wanted.contains(kFirstOfManyPages + 5); }));

    stories.wanted.clear();
    // The grabber of the fixture just records ids and makes no picture, so page 1001 still lacks
    // one and is asked for again.
    move.undo();
    EXPECT_TRUE(test_support::spinUntil([&] { return stories.wanted.contains(kFirstOfManyPages); }));
}

TEST(StoryListWidget, ATemplatePageBringsItsResources)
{
    Stories stories;
    // A second document acts as the source of the templates; its pages have the same ids as those
    // of the first, so page 13 below means the template's own.
    ListDocument templates;
    const QString picture = test_support::toQString(test_support::scratchDir() / "backdrop.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const QString id = templates.courseware()
                           .resourceManager()
                           ->add(QStringLiteral("Backdrop"), picture, ztc::ResourceLocation::Local)
                           .id();
    ASSERT_FALSE(id.isEmpty());
    Page& source = templates.page(13);
    // The id is written straight into the model of the page's media, which makes the page use the
    // picture; the next check confirms that the page reports it.
    source.primaryMedia()->model()->GetAt(0)->res = id.toStdString();
    ASSERT_TRUE(source.usedResourceList().contains(id));
    // The target must lack the resource beforehand, or finding it later would not prove a copy.
    EXPECT_FALSE(stories.courseware().resourceManager()->contains(id));
    stories.courseware().setTemplateCourseware(&templates.courseware());
    // Called after the template is set, since the button has to be visible before it can be
    // clicked.
    stories.panel->updateUiStatus();
    QPushButton* button = stories.panel->findChild<QPushButton*>(QStringLiteral("add_page_from_tmpl"));
    ASSERT_TRUE(button->isVisible());

    // Queued before the click, which opens a menu and does not return until that is closed.
    QTimer::singleShot(0, stories.panel.get(), [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        auto* picker = menu->findChild<TemplatePageListWidget*>();
        ASSERT_TRUE(picker);
        // Sends the picker's signal directly, in place of a press on the thumbnail of page 13.
        emit picker->pageClicked(13);
    });
    button->click();
    Story& story = *stories.courseware().storyAt(0);
    // Three pages and the new one make four, and it stands at index 1, right after the current
    // page.
    ASSERT_EQ(story.pageCount(), 4);
    EXPECT_EQ(story.findPageAt(1)->title(), QStringLiteral("Close"));
    const ztc::Resource* copied = stories.courseware().resourceManager()->resourceById(id);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->name, "Backdrop");
    // The record alone is not enough: the picture file must have been copied to this courseware's
    // own place too.
    EXPECT_TRUE(QFile::exists(stories.courseware().resourceLocalFileName(id)));
    // Page and resource arrive as one step, so a single undo covers both.
    EXPECT_EQ(undo_stack::current()->count(), 1);
}

TEST(StoryListWidget, PageRowsStandOneUnderAnotherAfterPagesAreAdded)
{
    // As narrow as the editor's page list, so that the added pages bring the scroll bar.
    Stories stories({160, 300});
    Story& story = *stories.courseware().storyAt(0);
    for (int i = 0; i < 4; ++i) {
        undo_stack::push(new undo_cmds::AddPageCommand(story));
        // The thumbnail grabber answers at once with a picture of the page's full size, which the page tells of.
        Page* added = story.selectionModel()->currentPageToEdit();
        ASSERT_NE(added, nullptr);
        // Sends the page's signal by way of the meta-object, with a picture 390 pixels wide, more
        // than twice the width of the 160-pixel panel.
        ASSERT_TRUE(QMetaMethod::fromSignal(&Page::snapshotChanged).invoke(added, Q_ARG(QPixmap, QPixmap(390, 220))));
    }
    ASSERT_TRUE(stories.sized());
    const QList<PageListViewItem*> rows = stories.item(0).pageList()->items();
    // Three pages and four added make seven rows; fewer than five would not show the stacking.
    ASSERT_GE(rows.size(), 5);
    // Each new row is sized as the others, so that the column does not widen to its thumbnail's picture, and each
    // stands a row's height for the column's width under the one before.
    const int pitch = rows.first()->heightForWidth(rows.first()->width());
    // Starts at 1, as each row is compared with the one above it. With a pitch of 120, rows would
    // start at 0, 120, 240 and so on, and none may be higher than 120, or it would cover the next.
    for (int i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i)->size(), rows.first()->size()) << "row " << i;
        EXPECT_LE(rows.at(i)->height(), pitch) << "row " << i;
        EXPECT_EQ(rows.at(i)->y(), rows.at(i - 1)->y() + pitch) << "row " << i;
    }
    EXPECT_LE(stories.item(0).width(), stories.panel->scrollArea()->viewport()->width());
    test_support::grab(*stories.panel, "page_rows_after_adding_pages");
}

TEST(StoryListWidget, AnAddedPageComesIntoSight)
{
    Stories stories({160, 300});
    Story& story = *stories.courseware().storyAt(0);
    const QWidget* viewport = stories.panel->scrollArea()->viewport();
    for (int i = 0; i < 4; ++i) {
        undo_stack::push(new undo_cmds::AddPageCommand(story));
        // The column must have its new height first: until then the scroll range is too short to
        // reach the added row.
        ASSERT_TRUE(stories.sized());
        test_support::drainEvents();
        const PageListViewItem* row = stories.item(0).pageList()->currentItem();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->page(), story.selectionModel()->currentPage());
        // The row's rectangle in viewport coordinates, so scrolling is accounted for; it must lie
        // inside as a whole, not just touch. The message counts from 1: the first added page
        // follows page 1, so i = 0 is page 2.
        const QRect shown(row->mapTo(viewport, QPoint(0, 0)), row->size());
        EXPECT_TRUE(viewport->rect().contains(shown))
            << "page " << i + 2 << " at " << shown.y() << " to " << shown.bottom() << " of " << viewport->height();
    }
}

// Thumbnails keep their size when added pages bring the scroll bar: it stands in the rows' right margin, where it
// narrowed every row by its width before.
TEST(StoryListWidget, ThumbnailsKeepTheirSizeWhenTheScrollBarComes)
{
    Stories stories({200, 600});
    const auto* snapshot = stories.item(0).pageList()->items().first()->findChild<QLabel*>(QStringLiteral("snapshot"));
    const auto* bar = stories.panel->findChild<OverlayScrollBar*>();
    ASSERT_TRUE(snapshot && bar);
    // Taken while three pages fit without a scroll bar, which is checked here so that the later
    // comparison means something.
    const QSize before = snapshot->size();
    EXPECT_EQ(before.width(), 150);
    ASSERT_FALSE(bar->isVisible());

    Story& story = *stories.courseware().storyAt(0);
    for (int i = 0; i < 4; ++i)
        undo_stack::push(new undo_cmds::AddPageCommand(story));
    ASSERT_TRUE(stories.sized());
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(snapshot->size(), before);
    const QWidget* panel = stories.panel.get();
    // Both are mapped into the panel, as they have different parents. A thumbnail starting at 30
    // and 150 wide ends at 180, so the bar would have to start at 181 or further right.
    EXPECT_GT(bar->mapTo(panel, QPoint()).x(), snapshot->mapTo(panel, QPoint(snapshot->width(), 0)).x());
    test_support::grab(*stories.panel, "page_list_with_scroll_bar");
}
