#include "editor/app/remove_files_thread.h"
#include "editor/app/settings_dialog.h"
#include "editor/document/courseware/courseware.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include "base/widgets/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
    SettingsDialog dialog(&courseware);
    auto* clean = dialog.findChild<QPushButton*>("clean_cache_btn");
    ASSERT_NE(clean, nullptr);
    EXPECT_EQ(clean->text(), "Clean up 10M");
    dialog.show();
    grab(dialog, "settings_dialog");

    answer = QMessageBox::No;
    QTest::mouseClick(clean, Qt::LeftButton);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(remaining(), kFiles);

    answer = QMessageBox::Yes;
    QTest::mouseClick(clean, Qt::LeftButton);
    EXPECT_FALSE(clean->isEnabled());
    EXPECT_TRUE(spinUntil([&] { return clean->isEnabled(); }));
    EXPECT_EQ(remaining(), 0);
    EXPECT_EQ(clean->text(), "Clean up 0M");
}

TEST_F(CleaningTest, EveryWayOutOfARunningCleaningAsksAndAYesStopsIt)
{
    // Long enough that the cleaning still runs when the test leaves.
    RemoveFilesThread::setPause(2000);
    for (const auto& leave : std::vector<std::function<void(SettingsDialog&)>>{
             [](SettingsDialog& d) { d.reject(); }, [](SettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
             [](SettingsDialog& d) { d.close(); },
             [](SettingsDialog& d) {
                 QTest::mouseClick(d.findChildren<QPushButton*>("normal").first(), Qt::LeftButton);
             }}) {
        auto* dialog = new SettingsDialog(&courseware);
        dialog->show();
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

} // namespace
