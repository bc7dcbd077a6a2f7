/*
 * Takes the page that makes courseware from videos through its whole path: rows come from a folder
 * or a text list, are checked, made, published and previewed, and the table's cells tell how each
 * step ended. A click on a make button returns when the make is over, so its results are read at
 * once, while names fetched from the platform and programs started for a preview are waited for
 * with spinUntil. Because the click blocks, RunWatch looks at the running make from a timer that
 * fires in the progress dialog's event loop. The last group checks that the link handed to the
 * player keeps its values apart.
 */
#include "editor/packaging/courseware/get_user_sign_task.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "editor/services/settings/player_start_url.h"
#include "editor/videomaker/make_video_courseware_task.h"
#include "editor/videomaker/make_video_courseware_widget.h"
#include "tests/editor/videomaker/maker_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

using namespace maker_test;
using namespace test_support;

namespace {

using Page = MakeVideoCoursewareWidget;

/// Watches a make run from inside its progress dialog: how many makes run at once and what the dialog says.
class RunWatch : public QObject
{
public:
    // Polling starts here, so the watch has to be made before the click that starts the make. The
    // page must outlive it.
    explicit RunWatch(Page& page)
        : m_page(page)
    {
        // A timer fires only while an event loop runs. During the blocked click that is the loop
        // of the progress dialog, so the samples are taken in the middle of the make.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const auto tasks = m_page.findChildren<MakeVideoCoursewareTask*>();
            // Tasks that are waiting or done may be children of the page too, so those running at
            // this tick are counted.
            const int running = static_cast<int>(
                std::count_if(tasks.begin(), tasks.end(), [](const ztcb::Task* task) { return task->isRunning(); }));
            // The highest of the samples, which can miss a short peak between two ticks. That is
            // why the test asks for at least 2 and not for exactly 3.
            mostRunning = std::max(mostRunning, running);
            // Each text is kept once, in the order it was first seen, so the first entry is what
            // the dialog opened with.
            for (const TaskProgressDialog* dialog : m_page.findChildren<TaskProgressDialog*>()) {
                if (dialog->isVisible() && !messages.contains(dialog->leftMessage()))
                    messages << dialog->leftMessage();
                // The counter moves only when the dialog is visible, and it moves before the grab.
                // The picture is thus taken at the first sighting and not again.
                if (dialog->isVisible() && shots++ == 0)
                    grab(*const_cast<TaskProgressDialog*>(dialog), "maker_make_progress");
            }
        });
        m_timer.start(5);
    }

    int mostRunning = 0;
    QStringList messages;
    // Counts the ticks that found a visible dialog, not the pictures.
    int shots = 0;

private:
    Page& m_page;
    QTimer m_timer;
};

class BatchPage : public testing::Test
{
protected:
    // The library is set before a test loads rows, since changing to another library empties the
    // table.
    BatchPage()
    {
        page.setLibrary(1, "Library");
        page.resize(1280, 600);
        EXPECT_TRUE(showAndActivate(page));
    }

    // The row and column must hold an item: QTableWidget::item answers null for an empty cell.
    QString cell(int row, int column) const { return page.table()->item(row, column)->text(); }
    void check(int row, bool checked)
    {
        page.table()->item(row, Page::CheckColumn)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // Declared before the page, so the session is there when the page is built and is still there
    // while the page is destroyed.
    MakerSession session;
    Page page;
};

TEST_F(BatchPage, MakesAFolderThreeAtATimePublishesAndPreviews)
{
    const QString folder = scratchPath("lessons");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int index = 1; index <= 5; ++index)
        makeVideo(QStringLiteral("lessons/Lesson %1.mp4").arg(index));
    page.loadFolder(folder);
    ASSERT_EQ(page.table()->rowCount(), 5);
    // Loaded rows start unchecked, and Make waits for a checked one.
    EXPECT_FALSE(page.makeButton()->isEnabled());
    page.selectAllBox()->click();
    EXPECT_TRUE(page.makeButton()->isEnabled());
    grab(page, "maker_step2_loaded");

    RunWatch watch(page);
    page.makeButton()->click();
    // Five videos are enough to fill three places and leave two waiting, so a missing limit would
    // show as 4 or 5.
    EXPECT_LE(watch.mostRunning, 3);
    EXPECT_GE(watch.mostRunning, 2);
    ASSERT_FALSE(watch.messages.isEmpty());
    EXPECT_TRUE(watch.messages.first().startsWith("Made0/5, left")) << watch.messages.first().toStdString();
    // The rows follow the file names, and the lesson takes its name from the file without the
    // ending: "Lesson 3.mp4" is row 2 and becomes "Lesson 3".
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(cell(row, Page::PackageColumn), "Success") << row;
        EXPECT_FALSE(cell(row, Page::LessonIdColumn).isEmpty());
        EXPECT_EQ(cell(row, Page::LessonNameColumn), QStringLiteral("Lesson %1").arg(row + 1));
    }
    EXPECT_EQ(page.statusLabel()->text(), "treated 5, success: 5, failed: 0; untreated: 0");
    EXPECT_TRUE(page.publishButton()->isEnabled());
    EXPECT_FALSE(page.makeErrorsButton()->isEnabled());

    page.publishButton()->click();
    for (int row = 0; row < 5; ++row)
        ASSERT_NE(page.table()->cellWidget(row, Page::PublishColumn), nullptr) << row;
    grab(page, "maker_step2_published");

    // The player program stands in as a script that notes its argument.
    const QString player = scratchPath("player");
    const QString arguments = scratchPath("arguments.txt");
    // The script appends a line for each start, so the number of lines is the number of starts.
    // The path is in single quotes so that the shell takes it as it is.
    writeFile(scratchDir() / "player" / "Ravinta", "#!/bin/sh\necho \"$1\" >> '" + arguments.toStdString() + "'\n");
    // setPermissions replaces the whole set. Reading has to stay beside execution, because the
    // shell must read the script to run it.
    QFile::setPermissions(player + "/Ravinta", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    page.setPlayerFolder(player);
    const auto previewLink = [&](int row) {
        return page.table()->cellWidget(row, Page::PublishColumn)->findChild<QPushButton*>("link");
    };
    // Answers an empty list until the script has made its file, so it can be polled from the
    // start. Skipping empty parts drops the one after the last line's end.
    const auto lines = [&]() -> QStringList {
        QFile file(arguments);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    };
    previewLink(2)->click();
    // The player is a process of its own and writes some time after the click has returned.
    ASSERT_TRUE(spinUntil([&] { return lines().size() == 1; }));
    const QUrlQuery query{QUrl(lines()[0]).query()};
    EXPECT_EQ(query.queryItemValue("coursewareID"), page.makeList().at(2)->tyvId);
    EXPECT_EQ(query.queryItemValue("tenantId"), RunningPlatform::kTenant);
    EXPECT_FALSE(query.queryItemValue("userSign").isEmpty());
    EXPECT_EQ(query.queryItemValue("env"), "0");
    EXPECT_EQ(query.queryItemValue("userName"), "Teacher");
    EXPECT_EQ(query.queryItemValue("userId"), session.account.userId);
    EXPECT_TRUE(lines()[0].startsWith("playerapp://activate?coursewareID="));

    // The second preview of the row asks for no sign.
    previewLink(2)->click();
    EXPECT_TRUE(page.findChildren<GetUserSignTask*>().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return lines().size() == 2; }));
    // The lines are equal with their userSign included, so the sign fetched for the first preview
    // was used again.
    EXPECT_EQ(lines()[1], lines()[0]);

    // Another video makes the row untreated again.
    page.setRowMedia(0, makeVideo("other.mp4"));
    EXPECT_TRUE(cell(0, Page::PackageColumn).isEmpty());
    // The link belonged to the lesson made from the old video, so it leaves the cell with the old
    // result.
    EXPECT_EQ(page.table()->cellWidget(0, Page::PublishColumn), nullptr);
    EXPECT_EQ(page.makeList().at(0)->state, VideoCoursewareMakeItem::Untreated);
    EXPECT_EQ(cell(0, Page::MediaColumn), "other.mp4");
}

TEST_F(BatchPage, EachBadRowOfAListShowsItsReasonAndOnlyThoseAreMadeAgain)
{
    // Four lessons of the platform, known by their numbers.
    QMap<QString, int> numbers;
    for (const char* name : {"Fast", "Dense", "Missing", "Good"})
        numbers.insert(session.platform.createCourseware(name), 0);
    // The platform is asked for the ids 1 to 10 and answers with those it knows, which gives the
    // real id of each name.
    const RunningPlatform::Reply known = session.platform.send("POST", "/api/courseware/courseware/v1/list/query", {},
                                                               R"({"coursewareIds":[1,2,3,4,5,6,7,8,9,10]})");
    QMap<QString, int> lessons;
    for (const QJsonValue lesson : known.data().toArray())
        lessons.insert(lesson["coursewareName"].toString(), lesson["coursewareId"].toInt());
    // An unknown name would give 0 here and spoil the list below, which is why the size is checked
    // before its first use.
    const auto number = [&](const char* name) { return std::to_string(lessons.value(name)); };
    ASSERT_EQ(lessons.size(), 4);

    // Videos are written for three of the lessons. "Missing" gets none, so its row fails for want
    // of a file.
    makeVideo("fast.mp4", 31);
    makeDenseVideo("dense.mp4");
    makeVideo("good.mp4");
    // Seven lines give five rows. The first four try a byte order mark, the separators tab, comma,
    // semicolon and space, and names with and without ".mp4". "900001," has an id and no video and
    // still makes a row. "abc,x" has no number, and the last line repeats the id of "Fast", so
    // neither makes a row.
    const std::string text = "\xEF\xBB\xBF" + number("Fast") + "\tfast\n" + number("Dense") + ",dense.mp4\n"
                             + number("Missing") + ";missing\n" + number("Good") + " good\n"
                             + "900001,\n"
                               "abc,x\n"
                             + number("Fast") + ",again\n";
    writeFile(scratchDir() / "list.txt", text);
    page.loadList(scratchPath("list.txt"));
    ASSERT_EQ(page.table()->rowCount(), 5);
    // Names are fetched from the platform after the list is loaded. An id it does not know keeps
    // its row, with the name left empty.
    ASSERT_TRUE(spinUntil([&] { return cell(0, Page::LessonNameColumn) == "Fast"; }));
    EXPECT_EQ(cell(4, Page::LessonIdColumn), "900001");
    EXPECT_TRUE(cell(4, Page::LessonNameColumn).isEmpty());

    page.selectAllBox()->click();
    page.makeButton()->click();
    EXPECT_EQ(cell(0, Page::PackageColumn), "Failure (Frame rate is too high)");
    EXPECT_EQ(cell(1, Page::PackageColumn), "Failure (Bit rate is too high)");
    EXPECT_EQ(cell(2, Page::PackageColumn), "Failure (No primary)");
    EXPECT_EQ(cell(3, Page::PackageColumn), "Success");
    // This row lacks both a video and a known lesson, and the missing lesson is the reason shown.
    EXPECT_EQ(cell(4, Page::PackageColumn), "Failure (No courseware id, please check teacher platform)");
    EXPECT_EQ(page.statusLabel()->text(), "treated 5, success: 1, failed: 4; untreated: 0");
    grab(page, "maker_step2_failures");

    // The fast row gets a good video; Make errors checks only the rows that failed.
    page.setRowMedia(0, makeVideo("fixed.mp4"));
    // Row 0 failed before but went back to untreated with its new video, so rows 1, 2 and 4 are
    // made again. Row 1 still has its dense video and fails for the same reason.
    page.makeErrorsButton()->click();
    EXPECT_EQ(page.table()->item(0, Page::CheckColumn)->checkState(), Qt::Unchecked) << "untreated, not failed";
    EXPECT_EQ(page.table()->item(3, Page::CheckColumn)->checkState(), Qt::Unchecked);
    EXPECT_EQ(page.table()->item(1, Page::CheckColumn)->checkState(), Qt::Checked);
    EXPECT_FALSE(page.selectAllBox()->isChecked());
    EXPECT_EQ(cell(3, Page::PackageColumn), "Success");
    EXPECT_EQ(cell(1, Page::PackageColumn), "Failure (Bit rate is too high)");
    EXPECT_TRUE(cell(0, Page::PackageColumn).isEmpty());

    // No courseware was created twice: the platform still has its four lessons.
    const RunningPlatform::Reply after = session.platform.send("POST", "/api/courseware/courseware/v1/list/query", {},
                                                               R"({"coursewareIds":[1,2,3,4,5,6,7,8,9,10]})");
    EXPECT_EQ(after.data().toArray().size(), 4);
}

TEST_F(BatchPage, RowsThatNoMakeTakesAreMarkedAtOnceWithoutADialog)
{
    EXPECT_TRUE(page.emptyNote().startsWith("Open a list of lessons or a folder of MP4 videos"));
    page.loadFolder(scratchPath("empty"));
    EXPECT_EQ(page.table()->rowCount(), 0);
    EXPECT_FALSE(page.selectAllBox()->isEnabled());
    EXPECT_EQ(page.emptyNote(), "There is no video here to make a lesson of. Open another list or folder.");

    QFile large(scratchPath("videos/large.mp4"));
    // The folder is made before the file is opened, because QFile::open creates no folders.
    ASSERT_TRUE(QDir().mkpath(scratchPath("videos")));
    // One byte over 2 GiB, 2147483649. The LL keeps the product out of int, whose largest value is
    // one less than 2 GiB. resize sets the length without the test writing the content.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(2LL * 1024 * 1024 * 1024 + 1));
    large.close();
    writeFile(scratchDir() / "videos" / "empty.mp4", "");
    page.loadFolder(scratchPath("videos"));
    ASSERT_EQ(page.table()->rowCount(), 2);
    EXPECT_TRUE(page.emptyNote().isEmpty());
    page.selectAllBox()->click();
    page.makeButton()->click();
    // Both rows are turned down before a task is needed, so no dialog may be left or opened.
    // "empty.mp4" sorts before "large.mp4", so the reasons stand in that order.
    EXPECT_TRUE(page.findChildren<TaskProgressDialog*>().isEmpty());
    EXPECT_EQ(cell(0, Page::PackageColumn), "Failure (No primary)");
    EXPECT_EQ(cell(1, Page::PackageColumn), "Failure (Too big)");

    // Unchecking one row unchecks select-all; checking it again by a click checks it.
    const QRect box = page.table()->visualRect(page.table()->model()->index(0, 0));
    // The place of the check box inside a cell depends on the style, so the style is asked for it.
    // Without HasCheckIndicator the option would describe an item that has no box.
    const auto clickCheck = [&] {
        QStyleOptionViewItem option;
        option.rect = box;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect indicator =
            page.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, page.table());
        // visualRect counts from the viewport, and the viewport is also the widget that takes a
        // view's mouse events.
        QTest::mouseClick(page.table()->viewport(), Qt::LeftButton, {}, indicator.center());
    };
    clickCheck();
    EXPECT_EQ(page.table()->item(0, Page::CheckColumn)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(page.selectAllBox()->isChecked());
    clickCheck();
    EXPECT_TRUE(page.selectAllBox()->isChecked());

    // Another library empties the page; the same one keeps it.
    page.setLibrary(1, "Library");
    EXPECT_EQ(page.table()->rowCount(), 2);
    page.setLibrary(2, "Other");
    EXPECT_EQ(page.table()->rowCount(), 0);
}

} // namespace

namespace {

TEST(PlayerStartUrl, EveryValueIsEncodedSoThatNoneAddsOrCutsAParameter)
{
    // Unescaped, the "&" in the second value would add a parameter, the "#" in the third would cut
    // the rest off as a fragment, and its "%2" is half an escape.
    const QString url = player_start_url::build("123", "t&tenant=x", "s#g%2", 2, "A&B = C", "7");
    EXPECT_TRUE(url.startsWith("playerapp://activate?coursewareID=123&tenantId=")) << url.toStdString();
    EXPECT_FALSE(url.contains('#'));
    // The query is taken still encoded, so it is split at the real separators; each value is
    // decoded afterwards. Decoding first would turn an escaped "&" back into a separator.
    const QUrlQuery query{QUrl(url).query(QUrl::FullyEncoded)};
    // Six values go in and six parameters come out, none added and none lost.
    EXPECT_EQ(query.queryItems().size(), 6);
    EXPECT_EQ(query.queryItemValue("tenantId", QUrl::FullyDecoded), "t&tenant=x");
    EXPECT_EQ(query.queryItemValue("userSign", QUrl::FullyDecoded), "s#g%2");
    EXPECT_EQ(query.queryItemValue("env", QUrl::FullyDecoded), "2");
    EXPECT_EQ(query.queryItemValue("userName", QUrl::FullyDecoded), "A&B = C");
    EXPECT_EQ(query.queryItemValue("userId", QUrl::FullyDecoded), "7");
}

} // namespace
