/*
 * Drives the whole player through its public calls: a test builds a courseware in memory, opens
 * it, then plays or seeks and watches the signals that come out. The fixture creates the player
 * and listens to its reports from the start. Signals that need running time are awaited with
 * spinUntil, while the effects of seeks and jumps are checked right after the call.
 */
#include "tests/player/support/player_test.h"

#include "base/log_stream.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player_error.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/page.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace {

using namespace ztcp;
using namespace test_support;

// Keeps the names of the reports in the order sent and the latest JSON for each name, so a test
// can check both the sequence and the contents.
class FacadeTest : public player_test::PlayerTest
{
protected:
    FacadeTest()
    {
        createPlayer();
        QObject::connect(player.get(), &Player::reportRequested,
                         [this](int, const QString&, const QString& name, const QString& json) {
                             reports.append(name);
                             lastReport[name] = QJsonDocument::fromJson(json.toUtf8()).object();
                         });
    }
    // The members of this class are destroyed before those of its base, which holds the player. A
    // report sent while the player dies would then write into a dead list, so the player goes
    // first.
    ~FacadeTest() override { player.reset(); }

    QStringList reports;
    QMap<QString, QJsonObject> lastReport;
};

TEST_F(FacadeTest, PlaysToTheEndAndReports)
{
    course.addPage(150);
    course.addPage(150);
    QSignalSpy finished(player.get(), &Player::playFinished);
    // Closing with nothing open must not keep the following open from working.
    player->close();
    open();
    EXPECT_TRUE(player->isOffline());
    EXPECT_EQ(player->coursewareName(), "Lesson");
    EXPECT_FALSE(player->checkLearnedCondition());

    // A play cut short by stop() is not a finished one. Its reports are cleared below, so that the
    // expected list starts with the speed.
    player->play();
    player->stop();
    EXPECT_TRUE(finished.isEmpty());
    reports.clear();

    // The list below allows a single onclick_speed for these four calls. The settings refuse 0 and
    // 2.0002, and 1 is their default, which leaves 2.0 as the change to report.
    for (const double speed : {0.0, 1.0, 2.0002, 2.0})
        player->setSpeed(speed);
    player->play();
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_EQ(player->currentPageIndex(), 1);
    EXPECT_TRUE(player->checkLearnedCondition());
    // Taken while the courseware is still open, to compare with the times in the reports.
    const StudyStatInfo stats = player->studyStatInfo();

    // An open that fails still ends the courseware before it, so nothing is open afterwards.
    EXPECT_FALSE(player->open({}));
    EXPECT_FALSE(player->hasOpened());
    EXPECT_EQ(reports,
              QStringList({"onclick_speed", "event_play", "event_play_end", "event_study_time", "event_stay_time"}));
    EXPECT_EQ(lastReport["event_play_end"]["studyTime"].toInt(), stats.totalPlayDuration);
    EXPECT_EQ(lastReport["event_study_time"]["studyTime"].toInt(), stats.totalStudyDuration);
    EXPECT_EQ(lastReport["event_study_time"]["lessonId"], kCoursewareId);
}

TEST_F(FacadeTest, StartsBehindPagesThatMayNotBeSkipped)
{
    // The start position of 15000 has to be reached although the first page may not be skipped and
    // the second may not be sought in. The ban itself still holds, as the refused seek to 16000
    // shows.
    course.addPage().SetProhibitSkipPage(true);
    course.addPage().SetSeekEnabled(false);
    open(0, 15000);
    EXPECT_EQ(player->position(), 15000);
    EXPECT_FALSE(player->canSeek(16000));
}

TEST_F(FacadeTest, GoesBackToWhereAJumpLeftUntilItIsClosed)
{
    course.addPage();
    course.addPage();
    course.addStory(77);
    course.addPage(10000, 78);
    course.addPage();
    const auto place = [this] { return std::pair(player->currentStoryIndex(), player->currentPageIndex()); };

    for (const bool clocked : {true, false}) {
        course.setClocked(clocked);
        open();
        // The jump leaves from story 0, page 0, and prevPage() returns there although the target
        // is the first page of its own story.
        player->gotoStory(77, 78);
        EXPECT_EQ(place(), std::pair(1, 0));
        player->prevPage();
        EXPECT_EQ(place(), std::pair(0, 0));

        player->nextPage();
        player->gotoStory(77, 78);
        // Opening again forgets the jump that left from (0, 1), so prevPage() stays at (1, 0)
        // instead of going back there.
        open(1);
        player->prevPage();
        EXPECT_EQ(place(), std::pair(1, 0));
    }
}

TEST_F(FacadeTest, AnnouncesTheSummaryPageUntilLearned)
{
    course.addPage(40000);
    course.add<ztc::ElementSummaryControl>(course.addPage());
    QSignalSpy soon(player.get(), &Player::aboutToStudyFinished);
    QSignalSpy arrived(player.get(), &Player::studyFinished);
    open();

    // The six seeks of both loops enter the summary page twice: at 40000, and at 40001 after the
    // way back to 0. Moving about inside the page adds no arrival, hence two in all.
    for (const qint64 time : {1, 40000, 45000})
        seek(time);
    EXPECT_EQ(soon.size(), 0);
    for (const qint64 time : {44999, 0, 40001})
        seek(time);
    EXPECT_EQ(soon.size(), 1);
    EXPECT_EQ(arrived.size(), 2);

    // Once learned, entering the page is no longer announced, yet it still counts as having
    // arrived.
    player->setLearned(true);
    seek(0);
    seek(40001);
    EXPECT_EQ(arrived.size(), 2);
    EXPECT_TRUE(player->hasArrivedSummaryPage());
}

TEST_F(FacadeTest, RestudyResetsAnswersUnlessLearned)
{
    ztc::Page& page = course.addPage();
    // The answer has to outlive the seek to the second page, or the learned round could not find
    // it still checked.
    page.SetRecordLeavingStateEnabled(true);
    const int childId = course.add<ztc::ElementCheckBox>(course.add<ztc::ElementGroup>(page)).GetId();
    course.addPage();
    open();
    auto* child = currentPage()->elementById(childId, true)->as<CheckBoxElement>();

    // The box is checked anew in each round. It stays checked after a restudy when learned is true
    // and is cleared when it is false.
    for (const bool learned : {true, false}) {
        child->setCurrentChecked(true, nullptr);
        seek(15000);
        player->setLearned(learned);
        player->restudy();
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(player->currentPageIndex(), 0);
        EXPECT_EQ(child->isCurrentChecked(), learned);
    }
}

TEST_F(FacadeTest, PlaysABareMediumAndFailsOnAMissingOne)
{
    QSignalSpy loads(player.get(), &Player::loadFinished);
    QSignalSpy finished(player.get(), &Player::playFinished);
    // The file does not exist yet, but openUrl() still returns true; the failure arrives later
    // through loadFinished.
    ASSERT_TRUE(player->openUrl(scratchPath("tone.mp3"), true, 500));
    ASSERT_TRUE(spinUntil(loads));
    // Taking the signal out empties the spy, so the next wait needs a new one.
    EXPECT_EQ(loads.takeFirst()[0], player_error::kMedia);

    makeTone("tone.mp3", {1.5});
    for (int round = 0; round < 2; ++round) {
        player->onRetry();
        ASSERT_TRUE(spinUntil(loads));
        EXPECT_EQ(loads.takeFirst()[0], 0);
    }
    // MP3 stores sound in whole frames, so the length is only close to 1.5 seconds. The start
    // position of 500 must survive both retries.
    EXPECT_NEAR(player->duration(), 1500, 100);
    EXPECT_EQ(player->position(), 500);
    EXPECT_EQ(lastReport["event_url_play"]["url"], scratchPath("tone.mp3"));
    player->play();
    EXPECT_TRUE(spinUntil(finished));
}

TEST_F(FacadeTest, OnlyTheNewestPlayerHearsTheLog)
{
    QSignalSpy older(player.get(), &Player::logRequested);
    {
        Player second(scratchPath(), {}, nullptr);
        QSignalSpy newer(&second, &Player::logRequested);
        // Drops whatever the older player heard before the newer one was complete.
        older.clear();
        ztcb::logStream(5).debug() << "heard";
        EXPECT_EQ(newer.size(), 1);
    }
    // The log does not return to the older player when the newer one is gone.
    ztcb::logStream(5).debug() << "dropped";
    EXPECT_TRUE(older.isEmpty());
}

TEST_F(FacadeTest, LinesOfOtherThreadsReachAPlayerWhileItLasts)
{
    std::atomic<bool> logging = true;
    std::thread busy([&] {
        while (logging)
            ztcb::logStream(5).debug() << "busy";
    });
    // A player that dies while a line is on its way crashed now and then.
    for (int round = 0; round < 100; ++round) {
        // Declared before the player, so it is destroyed after it; the slot counts here for as
        // long as the player is connected.
        std::atomic<int> heard = 0;
        auto listened = std::make_unique<Player>(scratchPath(), QString(), nullptr);
        {
            // No other thread writes a line while this one is open, so none meets the connection half made. Qt's own
            // lock sees to that as well, but the thread sanitizer cannot see it.
            const ztcb::LogStream open = ztcb::logStream(5);
            // A direct connection runs the slot in the logging thread itself, which is why the
            // counter is atomic.
            QObject::connect(
                listened.get(), &Player::logRequested, listened.get(),
                [&heard](int, const QString& text) { heard += text.contains("busy"); }, Qt::DirectConnection);
        }
        // One line has come through by now, so the other thread is busy logging when the player is
        // destroyed. An ASSERT would return here with the thread unjoined, and destroying such a
        // thread ends the program.
        EXPECT_TRUE(waitUntil([&] { return heard > 0; }));
        listened.reset();
    }
    logging = false;
    busy.join();
}

TEST_F(FacadeTest, GoesOnWithoutItsView)
{
    course.addPage(50);
    delete player->view();
    QSignalSpy finished(player.get(), &Player::playFinished);
    open();
    player->switchNextServiceLine();
    player->setEvaluated(false);
    player->play();
    EXPECT_TRUE(spinUntil(finished));
    EXPECT_EQ(player->settings()->serviceLineIndex(), 1);
}

} // namespace
