#include "editor/app/remove_files_thread.h"
#include "editor/app/settings_dialog.h"
#include "editor/document/courseware/courseware.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "model/courseware.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/take_downs.h"

#include "base/widgets/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(SettingsDialogTest, StatesTheCleanableSizeInWholeMegabytesOrInGigabytes)
{
    constexpr double kMegabyte = 1048576.0;
    EXPECT_EQ(SettingsDialog::cleanText(1572864), "clean cache 2M");
    EXPECT_EQ(SettingsDialog::cleanText(0), "clean cache 0M");
    EXPECT_EQ(SettingsDialog::cleanText(1024 * kMegabyte), "clean cache 1G");
    EXPECT_EQ(SettingsDialog::cleanText(1536 * kMegabyte), "clean cache 1.5G");
    EXPECT_EQ(SettingsDialog::cleanText(1029 * kMegabyte), "clean cache 1G");
}

TEST(SettingsDialogTest, AFolderInTheHomeFolderIsShownFromTilde)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(SettingsDialog::shownFolder(home + "/.local/share/BrenmorVelbor"), "~/.local/share/BrenmorVelbor");
    EXPECT_EQ(SettingsDialog::shownFolder(home), home);
    EXPECT_EQ(SettingsDialog::shownFolder(home + "x/cache"), home + "x/cache");
    EXPECT_EQ(SettingsDialog::shownFolder("/var/cache/lessons"), "/var/cache/lessons");
}

TEST(SettingsDialogTest, ALongFolderIsCutInItsMiddleAndShownWholeOnHover)
{
    const QString previous = UserSettings::instance()->newCacheDir();
    const QString folder = scratchPath("shared-by-the-whole-school/autumn-term/velbor-cache-of-room-12");
    ASSERT_TRUE(QDir().mkpath(folder));
    UserSettings::instance()->setNewCacheDir(folder);
    Courseware courseware;
    SettingsDialog dialog(&courseware);
    UserSettings::instance()->setNewCacheDir(previous);
    const auto* location = dialog.findChild<QPushButton*>("cache_location_btn");
    ASSERT_NE(location, nullptr);
    const QString shown = location->text();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(SettingsDialog::shownFolder(folder).left(4))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("room-12")) << shown.toStdString();
    EXPECT_EQ(location->toolTip(), folder);
}

TEST(RemoveFilesThreadTest, SaysInTheGuiThreadThatEveryFileWasTriedUnlessStoppedAndGoesOnceFinished)
{
    for (const bool stopped : {false, true}) {
        QDir folder(scratchPath(stopped ? "stopped" : "whole"));
        ASSERT_TRUE(folder.mkpath("."));
        QStringList files;
        for (int i = 0; i < 200; ++i) {
            files.append(folder.absoluteFilePath(QStringLiteral("%1.png").arg(i)));
            QFile file(files.last());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // A file that cannot be removed is passed over.
        files.insert(100, folder.absoluteFilePath("missing.png"));
        RemoveFilesThread::setPause(stopped ? 20000 : 10);
        QPointer<RemoveFilesThread> thread = new RemoveFilesThread(files);
        int finishes = 0;
        QObject receiver;
        QObject::connect(thread, &RemoveFilesThread::removeFinished, &receiver, [&] {
            EXPECT_EQ(QThread::currentThread(), receiver.thread());
            ++finishes;
        });
        thread->start();
        if (stopped) {
            ASSERT_TRUE(spinUntil([&] { return folder.entryList(QDir::Files).size() < 200; }));
            thread->requestStop();
        }
        EXPECT_TRUE(spinUntil([&] { return thread.isNull(); })) << "the thread deletes itself once finished";
        drainEvents();
        EXPECT_EQ(finishes, stopped ? 0 : 1) << stopped;
        const auto left = folder.entryList(QDir::Files).size();
        if (stopped)
            EXPECT_GT(left, 150);
        else
            EXPECT_EQ(left, 0);
    }
    RemoveFilesThread::setPause(10);
}

class CleaningTest : public testing::Test
{
protected:
    CleaningTest()
    {
        QDir res(GlobalSettings::cacheDir().absoluteFilePath("res"));
        EXPECT_TRUE(res.mkpath("."));
        for (int i = 0; i < kFiles; ++i) {
            QFile file(res.absoluteFilePath(QStringLiteral("unused_%1.png").arg(i)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(1024, 'x'));
        }
        folder = res;
        QObject::connect(&user, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<ztcb::Messagebox*>(QApplication::activeModalWidget())) {
                ++questions;
                box->getButton(QMessageBox::StandardButton(answer))->click();
            }
        });
        user.start(2);
    }

    int remaining() const { return int(folder.entryList(QDir::Files).size()); }

    /// The dialog sizes the cache on a thread of its own; the clean button waits for it.
    static bool sized(const SettingsDialog& dialog)
    {
        const auto* clean = dialog.findChild<QPushButton*>("clean_cache_btn");
        return spinUntil([clean] { return clean->isEnabled() && !clean->text().isEmpty(); });
    }

    static constexpr int kFiles = 10000;
    Courseware courseware;
    QDir folder;
    QTimer user;
    int answer = QMessageBox::Yes;
    int questions = 0;
};

TEST_F(CleaningTest, RemovesTheUnusedFilesAfterAskingAndThenShowsWhatIsLeft)
{
    ASSERT_TRUE(useEditorStyle());
    // A file of the courseware's own stays, and does not count.
    QFile used(folder.absoluteFilePath("used.png"));
    ASSERT_TRUE(used.open(QIODevice::WriteOnly));
    used.write(QByteArray(2 * 1048576, 'x'));
    used.close();
    courseware.model()->GetResources().Add("used", "png", "used.png", {}, 1, {}, {}, ztc::ResourceLocation::Local);

    SettingsDialog dialog(&courseware);
    auto* clean = dialog.findChild<QPushButton*>("clean_cache_btn");
    ASSERT_NE(clean, nullptr);
    ASSERT_TRUE(sized(dialog));
    EXPECT_EQ(clean->text(), "Free up 10 MB");
    dialog.show();
    grab(dialog, "settings_dialog");

    answer = QMessageBox::No;
    QTest::mouseClick(clean, Qt::LeftButton);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(remaining(), kFiles + 1);

    answer = QMessageBox::Yes;
    QTest::mouseClick(clean, Qt::LeftButton);
    EXPECT_FALSE(clean->isEnabled());
    EXPECT_TRUE(spinUntil([&] { return clean->text() == "Free up 0 MB"; }));
    EXPECT_FALSE(clean->isEnabled()) << "nothing is left to clean";
    EXPECT_EQ(remaining(), 1);
    EXPECT_TRUE(used.exists());
}

TEST_F(CleaningTest, TheChosenFolderIsKeptForTheNextStartOnlyWhenConfirmed)
{
    // The settings read below stand for the next start's. The tests after this one in the process go on with this
    // start's, whose cache lies in each test's own home: in this test's scratch folder they would share one cache,
    // and rewriting its thousands of files cost each of them seconds more on a busy disk.
    const UserSettings thisStart = *UserSettings::instance();
    test_support::takeDownAtEnd([thisStart] { *UserSettings::instance() = thisStart; });
    const QString inUse = UserSettings::instance()->currentCacheDir();
    const QString chosen = scratchPath("next_cache");
    ASSERT_TRUE(QDir().mkpath(chosen));
    for (const char* button : {"cancel", "confirm"}) {
        SettingsDialog dialog(&courseware);
        dialog.show();
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                files->setDirectory(chosen);
                test_support::choosePath(*files, chosen);
                static_cast<QDialog*>(files)->accept();
            }
        });
        chooser.start(10);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cache_location_setting_btn"), Qt::LeftButton);
        EXPECT_EQ(dialog.findChild<QPushButton*>("cache_location_btn")->toolTip(), chosen);
        const auto buttons = dialog.findChildren<QPushButton*>("normal");
        QTest::mouseClick(buttons.at(QLatin1String(button) == QLatin1String("confirm") ? 0 : 1), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());

        // The folder in use changes at the next start, when the settings are read again.
        EXPECT_EQ(UserSettings::instance()->currentCacheDir(), inUse);
        UserSettings::instance()->load();
        EXPECT_EQ(UserSettings::instance()->currentCacheDir(),
                  QLatin1String(button) == QLatin1String("confirm") ? chosen : inUse)
            << button;
    }
}

// Run alone, as CTest runs each test, the program ends as soon as the dialogs have gone, while their threads still
// size the cache: those threads end before the application does, since Qt's own objects, which their reads of the
// files use, go after it. Before, the program then crashed on a thread.
TEST_F(CleaningTest, DialogsThatGoWhileTheySizeTheCacheLeaveNoThreadRunningPastTheApplication)
{
    for (int i = 0; i < 4; ++i)
        SettingsDialog dialog(&courseware);
}

TEST_F(CleaningTest, EveryWayOutOfARunningCleaningAsksAndAYesStopsIt)
{
    // Long enough that the cleaning still runs when the test leaves.
    RemoveFilesThread::setPause(2000);
    test_support::takeDownAtEnd([] { RemoveFilesThread::setPause(10); });
    for (const auto& leave : std::vector<std::function<void(SettingsDialog&)>>{
             [](SettingsDialog& d) { d.reject(); }, [](SettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
             [](SettingsDialog& d) { d.close(); },
             [](SettingsDialog& d) {
                 QTest::mouseClick(d.findChildren<QPushButton*>("normal").first(), Qt::LeftButton);
             }}) {
        auto* dialog = new SettingsDialog(&courseware);
        dialog->show();
        ASSERT_TRUE(sized(*dialog));
        answer = QMessageBox::Yes;
        QTest::mouseClick(dialog->findChild<QPushButton*>("clean_cache_btn"), Qt::LeftButton);
        questions = 0;
        answer = QMessageBox::No;
        leave(*dialog);
        EXPECT_EQ(questions, 1);
        EXPECT_TRUE(dialog->isVisible());

        answer = QMessageBox::Yes;
        leave(*dialog);
        EXPECT_EQ(questions, 2);
        EXPECT_FALSE(dialog->isVisible());
        // The dialog goes while its stopped thread may still be ending.
        delete dialog;
        drainEvents();
        EXPECT_GT(remaining(), 0);

        // The next way out starts from a full folder.
        for (int i = 0; i < kFiles; ++i) {
            QFile file(folder.absoluteFilePath(QStringLiteral("unused_%1.png").arg(i)));
            if (!file.exists() && file.open(QIODevice::WriteOnly))
                file.write(QByteArray(1024, 'x'));
        }
    }
}

TEST_F(CleaningTest, ACleaningThatEndsWhileTheQuitQuestionIsOpenLeavesNothingToStop)
{
    SettingsDialog dialog(&courseware);
    dialog.show();
    ASSERT_TRUE(sized(dialog));
    answer = QMessageBox::Yes;
    QTest::mouseClick(dialog.findChild<QPushButton*>("clean_cache_btn"), Qt::LeftButton);
    ASSERT_GT(remaining(), 0) << "the cleaning is still running as the dialog is left";

    // The teacher reads the question while the cleaning ends behind it, and answers once the dialog has heard so.
    user.stop();
    const auto* location = dialog.findChild<QPushButton*>("cache_location_btn");
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<ztcb::Messagebox*>(QApplication::activeModalWidget());
        // The folder is listed only once the dialog has heard, so that the listing keeps no lock from the removals.
        if (box && location->isEnabled() && remaining() == 0) {
            ++questions;
            box->getButton(QMessageBox::Yes)->click();
        }
    });
    reader.start(2);
    questions = 0;
    dialog.reject();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(remaining(), 0);
}

} // namespace
