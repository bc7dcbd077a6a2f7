/*
 * Drives the playback of a courseware with a scripted medium, so that tests decide to the
 * millisecond where the time stands. The fixture writes its model out as XML, loads that into the
 * runtime courseware and hands it to the player; advancing the medium then moves the player's
 * position, and with it pages, timers and pauses. Changes to the model count only if made before
 * the XML is loaded. Where no medium is open, the player's clock runs on a timer of its own, and
 * tests spin the event loop instead.
 */
#include "player/core/loading/page_loader.h"
#include "player/core/loading/resource_loader.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/view/records/learning_records.h"
#include "tests/player/core/playback/scripted_media_player.h"
#include "tests/player/support/content_service.h"
#include "tests/player/support/test_courseware.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/transport.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace ztcp;
using test_support::spinUntil;

/// Three pages of 10 s, played without a view.
class PlaybackTest : public testing::Test
{
protected:
    // Start and end are times within the medium. On the story's time line the slices follow one
    // another, whatever their own start.
    struct Slice
    {
        std::string id;
        qint64 start;
        qint64 end;
    };

    // Tests set up pages, timers and elements before calling this, because the XML is taken here
    // and later changes to the model do not reach the player. An empty list gives a story without
    // any medium.
    void load(const std::vector<Slice>& slices = {{"narration", 0, 30000}})
    {
        for (const Slice& slice : slices)
            course.story().AddPrimaryMedia(slice.id, slice.id, {}, {}, "mp3", slice.start, slice.end);
        course.setClocked(false);
        courseware.setResourceRootDir(test_support::scratchPath());
        resources.setLocalDir(test_support::scratchPath());
        resources.setRootUrl(service.url());
        ASSERT_TRUE(courseware.loadFromXml(course.xml()));
        courseware.addPlaceholderPrimaryMedia();
        for (const Slice& slice : slices)
            courseware.setPrimaryResourceContent(slice.id.c_str(), slice.id.c_str(), {});
        playback.setCourseware(&courseware);
        playback.gotoStory(0, 0, false);
    }

    // Takes a time of the story, not a distance: from 9899, playUntil(9900) advances by 1 ms.
    // Playing comes first, so a paused player goes on if it may, and the distance is measured from
    // where it then stands.
    void playUntil(qint64 time)
    {
        playback.play();
        media.advance(time - playback.position());
    }

    // Members are built in this order and destroyed in reverse: the pages need the course, and the
    // player, holding pointers to the settings, medium and page loader, must go before them.
    player_test::TestCourseware course;
    ztc::Page& first = course.addPage();
    ztc::Page& second = course.addPage();
    ztc::Page& third = course.addPage();

    player_test::ContentService service;
    ztcb::Transport transport{1};
    ResourceLoader resources{&transport, nullptr};
    PageLoader pages{&resources, nullptr};
    LearningRecords records{nullptr};
    Courseware courseware{&records};
    PlayerSettings settings;
    ScriptedMediaPlayer media;
    CoursewarePlayer playback{&settings, &media, &pages, nullptr};
    QSignalSpy refusals{&playback, &CoursewarePlayer::seekProhibited};
};

// The parameter pairs the time the medium reaches with the time at which the player must then
// stand.
class BlockedPageTest : public PlaybackTest, public testing::WithParamInterface<std::pair<qint64, qint64>>
{
};

TEST_P(BlockedPageTest, HoldsUntilTheProhibitionIsLifted)
{
    const auto [reached, held] = GetParam();
    first.SetProhibitSkipPage(true);
    load();
    // One millisecond before the hold sets in, which is 100 ms before the page ends at 10000.
    playUntil(9899);
    EXPECT_TRUE(playback.isPlaying());

    playUntil(reached);
    EXPECT_TRUE(playback.isPaused());
    EXPECT_EQ(playback.position(), held);
    EXPECT_EQ(media.position(), held);
    EXPECT_EQ(playback.currentPageIndex(), 0);
    EXPECT_FALSE(playback.canPlay());
    // This is the end of the blocked page, not the place where the player was held.
    EXPECT_EQ(playback.currentProhibitPosition(), 10000);

    playback.currentPage()->setCurrentProhibitSkip(false);
    playUntil(10050);
    EXPECT_EQ(playback.currentPageIndex(), 1);
}

// Within the last 100 ms the player stays where it is, at 9900. A step that reaches or passes the
// page's end is set back to 9999, the last millisecond that still belongs to the page.
INSTANTIATE_TEST_SUITE_P(, BlockedPageTest,
                         testing::Values(std::pair(9900, 9900), std::pair(10000, 9999), std::pair(10020, 9999)));

TEST_F(PlaybackTest, APageThatCannotPauseIsKeptAtItsEndWhileRunning)
{
    second.SetPageForwardEnabled(false);
    second.SetPlayPauseEnabled(false);
    load();
    // Enters the second page first, so that the next step runs over that page's end at 20000 and
    // is set back to 19999. The pause after it has no effect, since the page forbids pausing.
    playUntil(10100);
    playUntil(20020);
    playback.pause(PauseReasonUser);
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_EQ(playback.position(), 19999);
    EXPECT_FALSE(playback.canNextPage());
}

TEST_F(PlaybackTest, ForwardSeeksStopAtPagesThatMayNotBeSkipped)
{
    second.SetProhibitSkipPage(true);
    load();
    // Takes the refusal off the spy, so that a later size of 1 counts only what came since.
    const auto lastRefusal = [this] {
        const QList<QVariant> arguments = refusals.takeLast();
        return std::pair(arguments[0].toInt(), arguments[1].value<SeekProhibition>());
    };

    playUntil(500);
    // The target lies on the third page, beyond the blocked second. The refusal names 10000, where
    // the blocked page starts, and the position stays at 500.
    playback.setPosition(25000, false);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(lastRefusal(), std::pair(10000, SeekProhibition::LaterPage));
    EXPECT_EQ(playback.position(), 500);
    EXPECT_TRUE(playback.isPaused());

    // The first call enters the blocked page, and the second cannot leave it.
    playback.nextPage();
    playback.nextPage();
    EXPECT_EQ(playback.position(), 10000);
    // From inside the blocked page the seek is shortened to the page's last millisecond instead of
    // being dropped. The same seek again has no further to go, and the refusal names the current
    // page.
    playback.setPosition(25000, false);
    EXPECT_EQ(playback.position(), 19999);
    playback.setPosition(25000, false);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(lastRefusal(), std::pair(19999, SeekProhibition::CurrentPage));

    playback.setIgnoreLimit(true);
    playback.setPosition(25000, false);
    EXPECT_EQ(playback.currentPageIndex(), 2);
}

TEST_F(PlaybackTest, SeeksObeyThePagesSwitches)
{
    second.SetSeekEnabled(false);
    second.SetPageBackwardEnabled(false);
    load();
    playback.gotoPage(1, false);
    // Neither a seek within the page, nor one back to the first page, nor the step back moves the
    // position from 10000.
    playback.setPosition(15000, false);
    playback.setPosition(5000, false);
    playback.prevPage();
    EXPECT_EQ(playback.position(), 10000);
    // 20000 is the start of the third page. Leaving forward is still allowed, although seeking is
    // switched off.
    playback.setPosition(20000, false);
    EXPECT_EQ(playback.currentPageIndex(), 2);
}

TEST_F(PlaybackTest, ASeekResumesOnlyWhatThePlayerPaused)
{
    load();
    // The first round seeks from 0 to 12000 and the second from 12000 to 24000, both short of the
    // end at 30000. Only a pause by the user outlasts the seek.
    for (const PauseReason reason : {PauseReasonNone, PauseReasonUser}) {
        playback.play();
        playback.pause(reason);
        playback.setPosition(playback.position() + 12000, false);
        EXPECT_EQ(playback.isPlaying(), reason == PauseReasonNone);
    }
}

TEST_F(PlaybackTest, AStoryWithoutMediaIsPagedBackFromABlockedPage)
{
    second.SetProhibitSkipPage(true);
    // Without slices there is no medium to follow. The prohibition holds back only the way
    // forward, so the step back from the blocked page works.
    load({});
    playback.nextPage();
    EXPECT_EQ(playback.currentPageIndex(), 1);
    playback.prevPage();
    EXPECT_EQ(playback.currentPageIndex(), 0);
}

TEST_F(PlaybackTest, TimersPauseOnceAndCountDown)
{
    // The start counts from the beginning of the second page, so 3000 means 13000 in the story.
    // Only a timer with a countdown plays on by itself.
    const auto addTimer = [this](qint64 start, int countdown) {
        ztc::Timer* timer = second.GetTimers().Add(ztc::Timer());
        timer->start = start;
        timer->duration = countdown;
        timer->autoPlaying = countdown > 0;
    };
    // The later timer is added first, so the player may not rely on the order in the model.
    addTimer(6000, 40);
    addTimer(3000, 0);
    load();
    QSignalSpy countdowns(&playback, &CoursewarePlayer::countdownStarted);

    // The timer at 13000 takes effect 50 ms early: 12949 still plays and 12950 pauses. Playing on
    // to 13010 crosses the timer's time without a second pause.
    playUntil(12949);
    EXPECT_TRUE(playback.isPlaying());
    playUntil(12950);
    EXPECT_TRUE(playback.isPaused());
    playUntil(13010);
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_TRUE(countdowns.isEmpty());

    // The step lands 199 ms past the timer at 16000, which still fires.
    playUntil(16199);
    EXPECT_TRUE(playback.isPaused());
    ASSERT_EQ(countdowns.size(), 1);
    EXPECT_EQ(countdowns[0][0], 40);
    EXPECT_TRUE(spinUntil([this] { return playback.isPlaying(); }));

    // A seek exactly to the timer's time passes it by, while one to 12999 makes it fire again.
    for (const qint64 target : {13000, 12999}) {
        playback.setPosition(target, false);
        playUntil(13020);
        EXPECT_EQ(playback.isPaused(), target < 13000);
    }
}

TEST_F(PlaybackTest, SlicesFollowSeeksAndOneAnother)
{
    // Slice "a" covers 0 to 10000 of the story and "b" 10000 to 20000. So 12000 is 2000 into "b",
    // and 3000 is 5000 + 3000 = 8000 into "a".
    load({{"a", 5000, 15000}, {"b", 0, 10000}});
    const auto opened = [this] { return std::pair(media.medium, media.position()); };
    playback.setPosition(12000, false);
    EXPECT_EQ(opened(), std::pair(QString("b"), 2000LL));

    // The second seek goes to the place that the first one left in the playlist.
    for (int round = 0; round < 2; ++round) {
        playback.setPosition(3000, false);
        EXPECT_EQ(opened(), std::pair(QString("a"), 8000LL));
        playUntil(7999);
    }
    // Up to 7999, 2001 ms before "a" ends, nothing is preloaded. The three steps after that bring
    // one preload of "b", not one each.
    EXPECT_EQ(media.preloads, QStringList());
    for (const qint64 time : {8000, 8500, 10000})
        playUntil(time);
    EXPECT_EQ(media.preloads, QStringList("b"));

    media.finish();
    EXPECT_EQ(opened(), std::pair(QString("b"), 0LL));
    // The slices end at 20000 but the pages last until 30000, so no medium is left for the rest.
    playUntil(20000);
    media.finish();
    EXPECT_EQ(media.medium, QString());
    EXPECT_TRUE(spinUntil([this] { return playback.position() > 20000; })) << "the clock's own timer takes over";
}

// When the last slice ends short of the clock's end, the clock's timer plays the rest, and its first tick opens that
// slice again. On a busy machine that medium begins so late that the clock has meanwhile reached its end.
TEST_F(PlaybackTest, TheStoryEndsWhenItsLastSliceBeginsAgainTooLate)
{
    load({{"a", 0, 20000}, {"b", 0, 10000}});
    QSignalSpy states(&playback, &CoursewarePlayer::stateChanged);
    playUntil(20000);
    media.finish();
    ASSERT_EQ(media.medium, "b");
    // Brings the story to 29500, so that "b" finishes 500 ms short of the end.
    media.advance(9500);
    media.startsLate = true;
    media.finish();
    // Either the first tick opens "b" again, or it came so late that the story is already over.
    // The second outcome does not reach the case under test, so the test is skipped then.
    ASSERT_TRUE(spinUntil([this] { return media.medium == "b" || !playback.isPlaying(); }));
    if (!playback.isPlaying())
        GTEST_SKIP() << "the clock's first tick came too late to open the slice again";

    // 700 ms outlast the 500 ms that remain. Sleeping also keeps the event loop from running, so
    // no tick can end the story before the medium begins.
    QThread::msleep(700);
    media.begin();
    // Finished from playing, as the player's host is told that the lesson has been played.
    ASSERT_FALSE(states.isEmpty());
    // The signal carries the new state first and the one it replaced second.
    EXPECT_EQ(states.last()[0].value<PlayState>(), PlayState::Stopped);
    EXPECT_EQ(states.last()[1].value<PlayState>(), PlayState::Running);
    EXPECT_EQ(playback.position(), 30000);
}

TEST_F(PlaybackTest, APageWaitsForTheFilesThatCanCome)
{
    const auto addPicture = [this](const std::string& id, const std::string& extension, const std::string& url) {
        course.add<ztc::ElementPic>(second).SetResId(course.addResource(id, extension, "bytes"));
        course.model().GetResources().GetById(id)->url = url;
    };
    // Only "there" and "lost" lead to requests. An empty address, a name that leads out of the
    // folder and a streamed video are not waited for, and "lost", which the service does not have,
    // fails without keeping the page from becoming ready.
    addPicture("there", "png", "there.png");
    addPicture("lost", "png", "lost.png");
    addPicture("unpublished", "png", "");
    addPicture("../hostile", "png", "there.png");
    addPicture("streamed", "mp4", "streamed.mp4");
    service.addFile("there.png", "bytes");
    load();
    QSignalSpy waits(&playback, &CoursewarePlayer::aboutToLoad);

    playUntil(10010);
    EXPECT_TRUE(playback.isPaused());
    EXPECT_EQ(waits.size(), 1);
    // The second page counts as learned only once it plays, not while it waits for its files.
    EXPECT_EQ(playback.totalLearnedPageCount(), 1);

    ASSERT_TRUE(spinUntil([this] { return playback.isPlaying(); }));
    EXPECT_TRUE(playback.currentPage()->isReady());
    EXPECT_EQ(playback.totalLearnedPageCount(), 2);
    QStringList requests = service.fileRequests();
    // Sorted because the order in which the files are requested is not what is tested.
    requests.sort();
    EXPECT_EQ(requests, QStringList({"lost.png", "there.png"}));

    QSignalSpy fetched(&pages, &PageLoader::elementResourceDownloaded);
    // Four calls bring a single signal. The events are drained before counting, so that a second
    // one would be seen.
    for (const char* id : {"there", "streamed", "streamed", "unknown"})
        pages.loadElementResource(playback.currentPage(), 42, id);
    ASSERT_TRUE(spinUntil(fetched));
    test_support::drainEvents();
    EXPECT_EQ(fetched.size(), 1);
}

TEST_F(PlaybackTest, TimeCountsAcrossARestudyButNotOnTheSummaryPage)
{
    course.add<ztc::ElementSummaryControl>(third);
    load();
    playUntil(1000);
    // The total is this base of 1000 plus the 20000 played after the restart. The 5000 from 20000
    // to 25000 fall on the summary page and are left out.
    playback.setBaseDurations(1000, 1000);
    playback.discard();
    playback.setPosition(0, true);
    playUntil(20000);
    playUntil(25000);
    EXPECT_EQ(playback.totalStudyDuration(), 21000);
    EXPECT_TRUE(courseware.hasArrivedSummaryPage());
}

TEST_F(PlaybackTest, AnotherStoryGetsItsPageEvenAtTheSameTime)
{
    load();
    course.addStory();
    const int pageId = course.addPage().GetId();
    ASSERT_TRUE(courseware.loadFromXml(course.xml()));
    // Loading again leaves the player without a current story until it is sent to one.
    EXPECT_EQ(playback.currentStoryIndex(), -1);

    // The new story starts at time 0, where the player stood before, so the page must change
    // because of the story and not because of the time.
    playback.gotoStory(1, 0, false);
    ASSERT_NE(playback.currentPage(), nullptr);
    EXPECT_EQ(playback.currentPage()->id(), pageId);
    // Only the stories 0 and 1 exist; an index past them leaves no story and a duration of 0.
    playback.gotoStory(2, 0, false);
    EXPECT_EQ(playback.currentStoryIndex(), -1);
    EXPECT_EQ(playback.duration(), 0);
}

TEST_F(PlaybackTest, ListenersMayJumpOrCloseFromAPageChange)
{
    load();
    // Both reactions run inside the player's own signal: a seek back to the first page, and a
    // reset that takes the courseware away.
    QObject::connect(&playback, &CoursewarePlayer::currentPageChanged, [this](int index) {
        if (index == 1)
            playback.setPosition(100, false);
        else if (index == 2)
            courseware.reset();
    });
    QSignalSpy times(&playback, &CoursewarePlayer::currentTimeChanged);

    playUntil(10010);
    // Only the time of the inner seek is announced. The step to 10010 that caused it must not
    // report its outdated time afterwards.
    ASSERT_EQ(times.size(), 1);
    EXPECT_EQ(times[0][0], 100);
    playback.gotoPage(2, false);
    // After the reset the player announces no time and holds no page, so nothing of the old
    // courseware is used once the listener returns.
    EXPECT_EQ(times.size(), 1);
    EXPECT_EQ(playback.currentPage(), nullptr);
}

} // namespace
