#include "player/core/player.h"
#include "player/view/player_widget.h"
#include "player/view/records/courseware_storage.h"
#include "player_app/log_file.h"
#include "player_app/ravinta_window.h"
#include "tests/sdk/offline/published_lesson.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace test_support;

/// Ravinta's window in this process, over the platform of the test.
class RavintaWindowTest : public testing::Test
{
protected:
    RavintaWindowTest()
    {
        qputenv("SDL_AUDIODRIVER", "none");
        EXPECT_TRUE(ztcp::Initialize({}));
        EXPECT_TRUE(lesson.publish());
        start = StartUrl{lesson.id, RunningPlatform::kTenant, lesson.playSign(), 0, "Ada", "1"};
        QDir().mkpath(scratchPath("data"));
        window = std::make_unique<RavintaWindow>(start, scratchPath("data"), log);
        EXPECT_TRUE(showAndActivate(*window));
        window->open();
        EXPECT_TRUE(spinUntil([&] { return window->windowTitle() == "Harbour"; }));
    }

    ~RavintaWindowTest() override
    {
        window.reset();
        drainEvents();
        ztcp::UnInitialize();
    }

    QString barText() const { return window->findChild<QLabel*>("downloadText")->text(); }
    bool isStored() const
    {
        ztcp::CoursewareStorage storage;
        storage.open(scratchPath("data/") + ztcp::CoursewareStorage::kFileName);
        return !storage.getContent(lesson.id, start.userId).isEmpty();
    }

    RunningPlatform platform;
    offline_test::PublishedLesson lesson{platform};
    StartUrl start;
    LogFile log{scratchPath("logs")};
    std::unique_ptr<RavintaWindow> window;
};

// The story starts once the learner can see it, from its beginning, however long the window takes to show.
TEST_F(RavintaWindowTest, PlaysFromTheStartOnlyOnceTheWindowIsOnTheScreen)
{
    window = std::make_unique<RavintaWindow>(start, scratchPath("data"), log);
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    QSignalSpy loaded(player, &ztcp::Player::loadFinished);
    window->open();
    ASSERT_TRUE(spinUntil(loaded));
    ASSERT_EQ(loaded[0][0].toInt(), 0);
    QTest::qWait(500);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->position(), 0);

    ASSERT_TRUE(showAndActivate(*window));
    ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    EXPECT_LT(player->position(), 1000);
}

// What a later start of the program asks for opens in this window, from its start.
TEST_F(RavintaWindowTest, AnotherStartOpensInThisWindowAndPlays)
{
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    player->pause(ztcp::PauseReasonUser);
    QSignalSpy loaded(player, &ztcp::Player::loadFinished);
    window->openAnother(start);
    ASSERT_TRUE(spinUntil(loaded));
    EXPECT_EQ(loaded[0][0].toInt(), 0);
    ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    EXPECT_LT(player->position(), 1000);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RavintaWindowTest, TheMenuDownloadsTheCoursewareWithAProgressBarThatLeavesThePageWhereItIs)
{
    const QRect page = window->findChild<ztcp::PlayerWidget*>()->geometry();
    QAction* download = window->menuBar()->actions().first()->menu()->actions().first();
    download->trigger();
    EXPECT_TRUE(window->findChild<QProgressBar*>("downloadProgress")->isVisible());
    ASSERT_TRUE(spinUntil([&] { return barText().startsWith("Downloaded"); })) << barText().toStdString();
    EXPECT_FALSE(window->findChild<QProgressBar*>("downloadProgress")->isVisible());
    drainEvents();
    EXPECT_EQ(window->findChild<ztcp::PlayerWidget*>()->geometry(), page);
    grab(*window, "ravinta_downloaded");
    EXPECT_TRUE(isStored());
    // The last word goes away by itself.
    EXPECT_TRUE(spinUntil([&] { return !window->findChild<QWidget*>("downloadBar")->isVisible(); }));
}

TEST_F(RavintaWindowTest, AFailedDownloadSaysWhatWentWrongWithoutItsCode)
{
    platform.stop();
    window->menuBar()->actions().first()->menu()->actions().first()->trigger();
    ASSERT_TRUE(spinUntil([&] { return barText().startsWith("The download failed"); })) << barText().toStdString();
    EXPECT_EQ(barText(), "The download failed. This lesson could not be opened.");
    EXPECT_FALSE(isStored());
}

TEST_F(RavintaWindowTest, TheControlBarsButtonStartsADownloadThatCancelStops)
{
    emit window->findChild<ztcp::PlayerWidget*>()->downloadRequested();
    QPushButton* cancel = window->findChild<QPushButton*>("downloadCancel");
    ASSERT_TRUE(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(window->findChild<QWidget*>("downloadBar")->isVisible());
    drainEvents();
    EXPECT_FALSE(barText().startsWith("Downloaded"));
}

TEST_F(RavintaWindowTest, FollowsThePlayersFullScreen)
{
    ztcp::PlayerWidget* view = window->findChild<ztcp::PlayerWidget*>();
    emit view->fullScreenChanged(true);
    EXPECT_TRUE(spinUntil([&] { return window->isFullScreen(); }));
    EXPECT_FALSE(window->menuBar()->isVisible());
    emit view->fullScreenChanged(false);
    EXPECT_TRUE(spinUntil([&] { return !window->isFullScreen(); }));
    EXPECT_TRUE(window->menuBar()->isVisible());
}

TEST_F(RavintaWindowTest, WithoutThePlatformOrADownloadRetryLoadsOnceThePlatformIsBack)
{
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    QSignalSpy loads(player, &ztcp::Player::loadFinished);
    platform.stop();
    window->open();
    ASSERT_TRUE(spinUntil(loads));
    EXPECT_NE(loads[0][0].toInt(), 0);
    auto* retry = window->findChild<QPushButton*>("retry_btn");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(spinUntil([&] { return retry->isVisible(); }));
    drainEvents();
    EXPECT_EQ(loads.count(), 1) << "no offline copy to try";
    grab(*window, "ravinta_unreachable");

    platform.start();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return loads.count() == 2; }));
    EXPECT_EQ(loads[1][0].toInt(), 0) << loads[1][1].toString().toStdString();
    EXPECT_TRUE(player->hasOpened());
    EXPECT_FALSE(player->isOffline());
}

TEST_F(RavintaWindowTest, DeclaresTheCoursewareLearnedWhenItsStudyIsFinished)
{
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    QSignalSpy played(player, &ztcp::Player::playFinished);
    ASSERT_TRUE(spinUntil(played)) << "it plays a story with narration by itself";
    ASSERT_TRUE(player->checkLearnedCondition());
    EXPECT_FALSE(player->isLearned());
    emit player->studyFinished();
    EXPECT_TRUE(player->isLearned());
}

} // namespace
