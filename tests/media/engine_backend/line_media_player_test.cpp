/*
 * Plays generated and served media through a LineMediaPlayer and writes the signals it listens to,
 * in the order they are heard, as words into one list. Status changes go in as their number. Tests
 * compare the list as one string, so a missing, repeated or misplaced signal shows. Queued signals
 * are heard only while hears or spinUntil runs the event loop.
 */
#include "media/line_media_player.h"

#include "tests/media/player_fixture.h"
#include "tests/support/loopback_server.h"

#include <atomic>

namespace ztcm {
namespace {

using namespace test_support;

class EngineLinePlayer : public PlayerFixture
{
protected:
    EngineLinePlayer()
    {
        const auto note = [this](const char* name) { return [this, name] { heard << name; }; };
        QObject::connect(&line, &LineMediaPlayer::beginToPlay, &line, note("begin"));
        QObject::connect(&line, &LineMediaPlayer::endPlay, &line, note("end"));
        QObject::connect(&line, &LineMediaPlayer::finished, &line, note("finished"));
        QObject::connect(&line, &LineMediaPlayer::error, &line, note("error"));
        QObject::connect(&line, &LineMediaPlayer::mediaStatusChanged, &line,
                         [this](MediaStatus status) { heard << QString::number(static_cast<int>(status)); });
    }

    void open(const QString& url) { line.open(url, {}, {}, 0, kToMediaEnd, kSeekToleranceMs); }
    bool hears(const char* name)
    {
        return spinUntil([&] { return heard.contains(name); });
    }
    std::string story() const { return heard.join(u' ').toStdString(); }

    // Declared before the player and so destroyed after it: the connected lambdas write here for
    // as long as the player lives.
    QStringList heard;
    LineMediaPlayer line{true};
};

TEST_F(EngineLinePlayer, NeverWaitsForTheEngineAndTenSeeksCostOne)
{
    std::atomic<bool> asked{false};
    std::atomic<bool> released{false};
    LoopbackServer server;
    // The answer is held back until released is set, so the calls made in between run while the
    // medium cannot have loaded. The flags are atomic because the handler runs on a thread of the
    // server.
    server->Get("/tone.wav", [&, bytes = readFile(makeTone("tone.wav", {3}))](auto&, httplib::Response& response) {
        asked = true;
        EXPECT_TRUE(waitUntil([&] { return released.load(); }));
        response.set_header("Accept-Ranges", "bytes");
        response.set_content(bytes, "audio/wav");
    });
    server.start();

    open(QString::fromStdString(server.url("/tone.wav")));
    ASSERT_TRUE(waitUntil([&] { return asked.load(); }));
    line.setVideoOutput(&surface);
    line.setSpeed(2);
    EXPECT_EQ(line.duration(), 0);
    // Seeks to 250, 500 and so on up to 2500 ms. The story below holds "3 4" once, not ten times.
    for (int seek = 1; seek <= 10; ++seek)
        line.setPosition(seek * 250, kSeekToleranceMs);
    line.play();
    released = true;

    ASSERT_TRUE(hears("finished"));
    EXPECT_EQ(story(), "2 3 4 begin end finished");
    EXPECT_EQ(line.position(), 3000);
}

TEST_F(EngineLinePlayer, LetsNothingOfAnEarlierMediumThrough)
{
    const QString first = tone(60);
    const QString second = clip("clip.mp4", 1);
    line.setVideoOutput(&surface);
    open(first);
    line.play();
    // The news of the first medium stay in the event queue.
    ASSERT_TRUE(waitUntil([&] { return line.duration() > 0; }));
    open(second);
    // No event loop has run since the first open, so these two words come from within the second
    // open itself.
    EXPECT_EQ(story(), "end 0");
    line.play();

    ASSERT_TRUE(hears("finished"));
    EXPECT_EQ(story(), "end 0 2 begin end finished");
    EXPECT_EQ(line.resolution(), QSize(320, 180));
    EXPECT_FALSE(frames.empty());
}

TEST_F(EngineLinePlayer, OpensAPreloadedFileWithoutLoadingIt)
{
    const QString next = clip("next.mp4", 1);
    line.setVideoOutput(&surface);
    open(tone(60));
    line.preloadMedia(next, {}, {}, 0);
    line.play();
    ASSERT_TRUE(hears("begin"));
    EXPECT_TRUE(frames.empty());

    // With the file gone, only what was preloaded can still supply the pictures.
    std::filesystem::remove(next.toStdString());
    open(next);
    EXPECT_TRUE(spinUntil([&] { return !frames.empty(); }));
    line.play();
    EXPECT_TRUE(hears("finished"));
}

TEST_F(EngineLinePlayer, ReportsAMediumLoadedThatIsOpenedAgainRightAfterAStop)
{
    const QString path = tone(1);
    open(path);
    ASSERT_TRUE(hears("2"));
    line.stop();
    open(path);
    // Cleared after the second open, so the "2" awaited next must arrive through the event loop
    // and cannot be left over from the first load.
    heard.clear();
    EXPECT_TRUE(hears("2"));
}

TEST_F(EngineLinePlayer, StopsBeforeItReportsAnError)
{
    open(scratchPath("missing.mp3"));
    ASSERT_TRUE(hears("error"));
    line.stop();
    EXPECT_EQ(story(), "end 0 error");
}

} // namespace
} // namespace ztcm
