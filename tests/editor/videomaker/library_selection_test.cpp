/*
 * Covers the choice of a library on the platform and the dialog that creates a new one. The page
 * searches by id or name and fills a table whose chosen row Next hands on, while a library made in
 * the dialog is put on top of that table and chosen. Requests answer later, so the tests wait for
 * a sign of it in the widgets, such as a button enabled again or a filled category box. They share
 * the session's account with the code under test, and changing its access token is how they make
 * the next request fail.
 */
#include "base/editor/push_button.h"
#include "editor/videomaker/create_courseware_library_dialog.h"
#include "editor/videomaker/select_courseware_library_widget.h"
#include "editor/widgets/text/line_edit.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/videomaker/maker_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace maker_test;
using namespace test_support;

namespace {

class LibrarySelection : public testing::Test
{
protected:
    LibrarySelection()
    {
        // The two libraries are added through the platform's own interface before the page is
        // shown, so the searches have known names to find.
        for (const char* name : {"Physics", "Lab 007"}) {
            const QJsonObject body{{"libraryName", name}};
            session.platform.send("POST", "/api/courseware/coursewarelibrary/v1/add",
                                  session.platform.signIn("Teacher"), QJsonDocument(body).toJson());
        }
        page.resize(700, 500);
        EXPECT_TRUE(showAndActivate(page));
    }

    /// Searches and answers the rows' ids and names once the page is idle again.
    QStringList search(const QString& keyword)
    {
        page.keywordEdit()->setText(keyword);
        QTest::keyClick(page.keywordEdit(), Qt::Key_Return);
        // Checked before any event is handled: the page must turn busy within the key press, or
        // the wait below would end at once with the old rows.
        EXPECT_FALSE(page.searchButton()->isEnabled()) << "busy while it searches";
        EXPECT_TRUE(spinUntil([&] { return page.searchButton()->isEnabled(); }));
        QStringList rows;
        for (int row = 0; row < page.table()->rowCount(); ++row)
            rows << page.table()->item(row, 1)->text() + ' ' + page.table()->item(row, 2)->text();
        return rows;
    }

    // The radio button sits inside the cell's widget, so it is looked up as a child. The row must
    // exist.
    QRadioButton* radio(int row) const
    {
        return page.table()->cellWidget(row, SelectCoursewareLibraryWidget::CheckColumn)->findChild<QRadioButton*>();
    }

    // Declared before the page so that it is there first and goes last.
    MakerSession session;
    SelectCoursewareLibraryWidget page;
};

TEST_F(LibrarySelection, FindsLibrariesByIdThenByName)
{
    // The empty table says how to fill it, and a search that finds nothing says so.
    EXPECT_TRUE(page.emptyNote().contains("search with the box empty"));
    const QStringList all = search("");
    EXPECT_TRUE(page.emptyNote().isEmpty());
    // Two libraries come from the fixture, so at least one more is the platform's own.
    ASSERT_GE(all.size(), 3);
    // Rows read "id name". The space before the name keeps the filter to names that start with it,
    // and value(0) gives an empty text when nothing matches.
    const QString physics = all.filter(" Physics").value(0);
    const QString lab = all.filter(" Lab 007").value(0);
    ASSERT_FALSE(physics.isEmpty());
    // The part before the first space is the id: "12 Physics" is searched as "12".
    EXPECT_EQ(search(physics.section(' ', 0, 0)), QStringList{physics});
    // A part of the name is enough, and upper and lower case count as the same.
    EXPECT_EQ(search("phys"), QStringList{physics});
    // No library has the id 7, so "007" is found by name.
    EXPECT_EQ(search("007"), QStringList{lab});
    // Digits with letters behind them are not taken as the id 12, and no name contains them.
    EXPECT_EQ(search("12ab"), QStringList());
    EXPECT_EQ(page.emptyNote(),
              SelectCoursewareLibraryWidget::tr("No library has this name or id. Search for another, or create one."));
    EXPECT_FALSE(page.nextButton()->isEnabled());

    // The search starts the choice anew at the first row, so Next can be used without a click.
    ASSERT_EQ(search("").size(), all.size());
    EXPECT_EQ(page.selectedRow(), 0);
    EXPECT_TRUE(radio(0)->isChecked());
    EXPECT_TRUE(page.nextButton()->isEnabled());
    grab(page, "maker_step1_found");

    // A click on the row's first cell moves the choice there.
    const QRect cell = page.table()->visualRect(page.table()->model()->index(1, 0));
    QTest::mouseClick(page.table()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(page.selectedRow(), 1);
    EXPECT_TRUE(radio(1)->isChecked());
    EXPECT_FALSE(radio(0)->isChecked());
    QSignalSpy next(&page, &SelectCoursewareLibraryWidget::nextRequested);
    page.nextButton()->click();
    // Fatal, because the next line reads the first signal. It carries the id and then the name,
    // the same pair a row shows.
    ASSERT_EQ(next.count(), 1);
    EXPECT_EQ(next[0][0].toString() + ' ' + next[0][1].toString(), all[1]);

    // A failed search empties the table.
    session.account.accessToken = "expired";
    // The token is read when the search is sent, so the page that worked until now is refused. The
    // rows found before must go, or Next would offer a stale choice.
    EXPECT_EQ(search(""), QStringList());
    EXPECT_EQ(page.selectedRow(), -1);
    EXPECT_FALSE(page.nextButton()->isEnabled());

    page.clearContent();
    EXPECT_TRUE(page.keywordEdit()->text().isEmpty());
    EXPECT_TRUE(page.keywordEdit()->isEnabled());
}

TEST_F(LibrarySelection, ACreatedLibraryBecomesTheFirstRowAndIsChosen)
{
    ASSERT_GE(search("").size(), 3);
    ModalAnswers answers;
    // Set before the click on the link, which does not return until the dialog is closed.
    answers.answerDialog([](QDialog& dialog) -> QPushButton* {
        // The cast is unchecked, so the dialog opened by the link must be of this type.
        auto& create = static_cast<CreateCoursewareLibraryDialog&>(dialog);
        // The categories come from the platform after the dialog has opened, and index 1 can be
        // chosen only once they are there. EXPECT is used because a lambda that returns a button
        // cannot hold an ASSERT.
        EXPECT_TRUE(spinUntil([&] { return create.categoryBox()->count() > 0; }));
        grab(create, "maker_create_library");
        // The spaces around the name must be gone when it reaches the table.
        create.nameEdit()->setText("  Chemistry  ");
        create.textbookEdit()->setText("Book 1");
        create.categoryBox()->setCurrentIndex(1);
        return create.createButton();
    });
    page.createLink()->click();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(page.table()->item(0, 2)->text(), "Chemistry");
    EXPECT_EQ(page.selectedRow(), 0);
    EXPECT_TRUE(radio(0)->isChecked());
    EXPECT_TRUE(page.nextButton()->isEnabled());
    EXPECT_GE(page.table()->rowCount(), 4) << "the rows found before stay below";
    // A new search asks the platform, so the library was stored there and not just added to the
    // table.
    EXPECT_EQ(search("Chemistry").size(), 1);
}

TEST(CreateLibrary, CreateWaitsForANameATextbookAndACategoryOfThePlatform)
{
    MakerSession session;
    CreateCoursewareLibraryDialog dialog;
    dialog.resize(440, 320);
    ASSERT_TRUE(showAndActivate(dialog));
    QComboBox& box = *dialog.categoryBox();
    ASSERT_TRUE(spinUntil([&] { return box.count() == 5; }));
    // The limit equals the number of categories. An editable combo box adds typed text on Return,
    // and a full one cannot take another entry.
    EXPECT_EQ(box.maxCount(), 5);

    // A name of spaces counts as empty; the other two fields are filled, so the name alone holds
    // the button back.
    dialog.nameEdit()->setText("   ");
    dialog.textbookEdit()->setText("Book");
    box.setCurrentIndex(0);
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    dialog.nameEdit()->setText("History");
    EXPECT_TRUE(dialog.createButton()->isEnabled());
    EXPECT_EQ(dialog.nameEdit()->maxLength(), 200);
    EXPECT_EQ(dialog.textbookEdit()->maxLength(), 30);

    // Free text that names no category gives way to the chosen one, and adds none.
    box.lineEdit()->setFocus();
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), "Astrology");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.count(), 5);
    EXPECT_EQ(box.currentText(), box.itemText(box.currentIndex()));
    EXPECT_NE(box.currentText(), "Astrology");

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.createButton()->click();
    // The button is off as soon as the request is sent, so a second click cannot create the
    // library twice.
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    ASSERT_TRUE(spinUntil(accepted));
    EXPECT_GT(dialog.libraryId(), 0);
    EXPECT_EQ(dialog.libraryName(), "History");
}

TEST(CreateLibrary, ARefusalKeepsTheInputAndWithoutCategoriesNothingCanBeCreated)
{
    MakerSession session;
    {
        // The inner block destroys this dialog before the second one is opened.
        CreateCoursewareLibraryDialog dialog;
        ASSERT_TRUE(showAndActivate(dialog));
        ASSERT_TRUE(spinUntil([&] { return dialog.categoryBox()->count() == 5; }));
        dialog.nameEdit()->setText("History");
        dialog.textbookEdit()->setText("Book");
        EXPECT_FALSE(dialog.createButton()->isEnabled()) << "no category is chosen yet";
        dialog.categoryBox()->setCurrentIndex(0);
        // The token expires after the categories have arrived, so it is the creation that is
        // refused and not the loading.
        session.account.accessToken = "expired";
        dialog.createButton()->click();
        // The click turned the button off, so its coming back marks the arrival of the refusal.
        ASSERT_TRUE(spinUntil([&] { return dialog.createButton()->isEnabled(); }));
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(dialog.nameEdit()->text(), "History");
        EXPECT_EQ(dialog.textbookEdit()->text(), "Book");
    }

    CreateCoursewareLibraryDialog dialog;
    ASSERT_TRUE(showAndActivate(dialog));
    // The token is still expired, so the categories cannot be loaded. The count is 0 before the
    // answer too, which is why the limit is waited for: it falls to 0 once the request has failed.
    ASSERT_TRUE(spinUntil([&] { return dialog.categoryBox()->maxCount() == 0; }));
    dialog.nameEdit()->setText("History");
    dialog.textbookEdit()->setText("Book");
    EXPECT_FALSE(dialog.createButton()->isEnabled());
}

} // namespace
