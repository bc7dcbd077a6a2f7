/*
 * Drives the dialog that lists a courseware's saved versions, with real mouse and key events,
 * against the platform of a PlatformSession. The fixture saves the courseware three times before
 * each test, and each test then creates the dialog itself, so it can first change the time zone or
 * stop the platform. The rows arrive only after the dialog is shown, so the tests spin the event
 * loop until they are there before they touch the table. Rows run from newest to oldest: row 0 is
 * version 3, row 1 version 2 and row 2 version 1.
 */
#include "base/widgets/messagebox.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/dialogs/courseware_versions_dialog.h"
#include "editor/widgets/text/line_edit.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

using namespace packaging_test;
using namespace test_support;

namespace {

class VersionsDialog : public testing::Test
{
protected:
    VersionsDialog()
    {
        // Checked with EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(useEditorStyle());
        courseware = makeCourseware(session.coursewareId, 1);
        courseware->setName("Tides");
        // Each save makes one version: two manual ones, then an automatic one.
        for (int manual = 0; manual < 2; ++manual) {
            courseware->setModified(true);
            EXPECT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
        }
        courseware->setModified(true);
        EXPECT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kAutoMode)).error, 0);
    }

    // Needs the row to be loaded, since item() gives null for a cell that does not exist. Trimming
    // keeps any padding of the shown text out of the comparisons.
    QString cell(int row, int column) const { return dialog->table()->item(row, column)->text().trimmed(); }

    /// Types a tag into the name of the row and ends the edit with Return.
    void editTag(int row, const QString& tag)
    {
        QTableWidget& table = *dialog->table();
        // visualItemRect() is in the coordinates of the viewport, so the mouse events go to the
        // viewport and not to the table.
        const QRect rect = table.visualItemRect(table.item(row, 0));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, rect.center());
        auto* editor = table.findChild<LineEdit*>();
        // A failed ASSERT leaves only this helper, not the test. Callers therefore wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(editor, nullptr);
        // Selects the old name, so that the typed tag replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, tag);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // dialog goes before the courseware it was given, and the session goes last.
    PlatformSession session;
    std::unique_ptr<Courseware> courseware;
    std::unique_ptr<CoursewareVersionsDialog> dialog;
};

} // namespace

TEST_F(VersionsDialog, ListsTheVersionsNewestFirst)
{
    dialog = std::make_unique<CoursewareVersionsDialog>(courseware.get());
    ASSERT_TRUE(showAndActivate(*dialog));
    ASSERT_TRUE(spinUntil([&] { return dialog->table()->rowCount() == 3; }));
    EXPECT_EQ(cell(0, 0), "Tides");
    EXPECT_EQ(cell(0, 1), "Auto-save");
    EXPECT_EQ(cell(1, 1), "Manual");
    // Only the newest version is not history, so row 0 answers false and the older row 1 answers
    // true.
    EXPECT_FALSE(dialog->table()->item(0, 0)->data(CoursewareVersionsDialog::HistoryRole).toBool());
    EXPECT_TRUE(dialog->table()->item(1, 0)->data(CoursewareVersionsDialog::HistoryRole).toBool());
    // The version number is kept on the item of the time column. The oldest version is in the last
    // row.
    EXPECT_EQ(dialog->table()->item(2, 3)->data(CoursewareVersionsDialog::VersionRole).toInt(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d$)").match(cell(0, 3)).hasMatch())
        << cell(0, 3).toStdString();
    // Two saves of one minute tell apart by the seconds of the tip, which begins with what the cell reads.
    const QString tip = dialog->table()->item(0, 3)->toolTip();
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)").match(tip).hasMatch()) << tip.toStdString();
    EXPECT_TRUE(tip.startsWith(cell(0, 3)));
    EXPECT_EQ(dialog->table()->currentRow(), 0);
    // The three actions are dressed alike: none carries a picture that the others lack.
    QList<QPushButton*> actions;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (QStringList{"View", "Restore", "Close"}.contains(button->text()))
            actions.append(button);
    }
    // Stops here if a button is missing, as the loop below compares each height with that of the
    // first one.
    ASSERT_EQ(actions.size(), 3);
    for (const QPushButton* button : actions) {
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        EXPECT_EQ(button->height(), actions.first()->height()) << button->text().toStdString();
    }
    grab(*dialog, "courseware_versions_dialog");
}

TEST_F(VersionsDialog, ShowsWhenEachVersionWasSavedInTheTimeOfThisComputer)
{
    // Five hours behind the platform's time, which it writes with its zone.
    const QByteArray zone = qgetenv("TZ");
    // "EST5" is a zone five hours west of UTC without summer time, so the offset is the same on
    // any day the test runs. It is set before the dialog is created, and tzset() makes the C
    // library read it.
    qputenv("TZ", "EST5");
    tzset();
    dialog = std::make_unique<CoursewareVersionsDialog>(courseware.get());
    ASSERT_TRUE(showAndActivate(*dialog));
    ASSERT_TRUE(spinUntil([&] { return dialog->table()->rowCount() == 3; }));
    const QString savedAt = session.platform
                                .send("GET", "/v5/editor_contents/versions/" + session.coursewareId,
                                      RunningPlatform::signedWith(session.sign))
                                .data()[0]["updateAt"]
                                .toString();
    // The text from the platform names its own zone, so toLocalTime() can shift it: 12:30 UTC
    // becomes 07:30 here. Entry 0 of the answer is the newest version, the same as row 0 of the
    // table.
    const QDateTime local = QDateTime::fromString(savedAt, Qt::ISODate).toLocalTime();
    EXPECT_EQ(local.offsetFromUtc(), -5 * 3600);
    EXPECT_EQ(cell(0, 3), local.toString("yyyy-MM-dd hh:mm")) << savedAt.toStdString();
    EXPECT_EQ(dialog->table()->item(0, 3)->toolTip(), local.toString("yyyy-MM-dd hh:mm:ss"));
    // A null array means that TZ was not set at all, which is not the same as set but empty, so
    // the variable is removed again rather than set to nothing.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST_F(VersionsDialog, KeepsATagThatThePlatformTakesAndPutsBackOneItRefuses)
{
    dialog = std::make_unique<CoursewareVersionsDialog>(courseware.get());
    ASSERT_TRUE(showAndActivate(*dialog));
    ASSERT_TRUE(spinUntil([&] { return dialog->table()->rowCount() == 3; }));

    ASSERT_NO_FATAL_FAILURE(editTag(1, "Before the quiz"));
    EXPECT_EQ(cell(1, 0), "Before the quiz");
    // The cell shows the new tag at once, but the platform gets it by a request of its own, so its
    // list is asked until the tag turns up.
    EXPECT_TRUE(spinUntil([&] {
        const QJsonArray versions = session.platform
                                        .send("GET", "/v5/editor_contents/versions/" + session.coursewareId,
                                              RunningPlatform::signedWith(session.sign))
                                        .data()
                                        .toArray();
        return versions.size() == 3 && versions[1]["versionTag"] == "Before the quiz";
    }));

    // With the platform stopped, saving the next tag fails. The row must then go back to "Tides",
    // in the text and in the stored tag alike.
    session.platform.stop();
    ASSERT_NO_FATAL_FAILURE(editTag(2, "Lost"));
    EXPECT_TRUE(spinUntil([&] { return cell(2, 0) == "Tides"; }));
    EXPECT_EQ(dialog->table()->item(2, 0)->data(CoursewareVersionsDialog::TagRole).toString(), "Tides");
}

TEST_F(VersionsDialog, RestoresTheChosenVersionAfterTheUserAgrees)
{
    dialog = std::make_unique<CoursewareVersionsDialog>(courseware.get());
    ASSERT_TRUE(showAndActivate(*dialog));
    ASSERT_TRUE(spinUntil([&] { return dialog->table()->rowCount() == 3; }));
    dialog->table()->selectRow(1);
    QSignalSpy restores(dialog.get(), &CoursewareVersionsDialog::restoreCoursewareFromVersion);
    // The click on Restore opens a message box and returns only once that is answered. The timer
    // has to run beforehand: it fires inside the box's own event loop and presses Return there.
    QTimer agree;
    QObject::connect(&agree, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<ztcb::Messagebox*>(widget); box && box->isVisible())
                QTest::keyClick(box, Qt::Key_Return);
        }
    });
    agree.start(10);
    QPushButton* restore = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == "Restore")
            restore = button;
    }
    ASSERT_NE(restore, nullptr);
    QTest::mouseClick(restore, Qt::LeftButton);
    ASSERT_EQ(restores.count(), 1);
    // Row 1 of three holds version 2, and the signal carries the version, not the row.
    EXPECT_EQ(restores.first().first().toInt(), 2);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(VersionsDialog, SaysSoWhenThereIsNoList)
{
    // The fixture's saves are already done at this point, so only the dialog's request for the
    // list fails. A label then appears and the table stays empty.
    session.platform.stop();
    dialog = std::make_unique<CoursewareVersionsDialog>(courseware.get());
    ASSERT_TRUE(showAndActivate(*dialog));
    EXPECT_TRUE(spinUntil([&] { return dialog->findChild<QLabel*>("no_versions") != nullptr; }));
    EXPECT_EQ(dialog->table()->rowCount(), 0);
}
