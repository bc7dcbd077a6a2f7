#include "editor/document/resources/media_resource_manager.h"
#include "editor/timeline/player/timeline_media_player.h"
#include "media/line_media_player.h"
#include "player/core/timeline.h"
#include "tests/editor/timeline/support/timeline_document.h"

#include <gtest/gtest.h>

using timeline_test::TimelineDocument;

namespace {

/// A line media player that records what it is asked to open and preload, and plays nothing.
class RecordingLinePlayer : public ztcm::LineMediaPlayer
{
public:
    struct Open
    {
        QString file;
        qint64 start;
        qint64 end;
        uint tolerance;
        bool operator==(const Open& other) const
        {
            return file == other.file && start == other.start && end == other.end && tolerance == other.tolerance;
        }
    };

    RecordingLinePlayer()
        : LineMediaPlayer(false)
    {}

    ztcm::MediaState state() const override { return m_state; }
    bool open(const QString& url, const QString&, const QByteArray&, qint64 startMs, qint64 endMs,
              uint toleranceMs) override
    {
        opens.push_back({url, startMs, endMs, toleranceMs});
        m_state = ztcm::MediaState::Stopped;
        return true;
    }
    void play() override { m_state = ztcm::MediaState::Playing; }
    void stop() override
    {
        m_state = ztcm::MediaState::Stopped;
        ++stops;
    }
    void preloadMedia(const QString& url, const QString&, const QByteArray&, qint64 startMs) override
    {
        preloads.push_back({url, startMs, 0, 0});
    }

    std::vector<Open> opens;
    std::vector<Open> preloads;
    int stops = 0;

private:
    ztcm::MediaState m_state = ztcm::MediaState::Stopped;
};

/// Page 11 with two file clips: a slice [1000, 3000] of "a1" and a slice [0, 2000] of "a2", so that the page runs
/// 0-2000 and 2000-4000.
class MediaPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        doc.addAudioFile(QStringLiteral("a1"), 3);
        doc.addAudioFile(QStringLiteral("a2"), 2);
        ztc::MediaResourceManager& model = *page().primaryMedia()->model();
        model.Clear();
        model.Add(builder::Slice("a1", 1000, 3000));
        model.Add(builder::Slice("a2", 0, 2000));
        clock.setDuration(4000);
        player.setPage(&page());
    }

    Page& page() { return doc.page(11); }
    QString file(const char* id) { return page().resourceLocalFileName(QLatin1String(id)); }

    TimelineDocument doc;
    RecordingLinePlayer line;
    ztcp::Timeline clock{&line};
    TimelineMediaPlayer player{&line, &clock};
};

} // namespace

// Opens carry no tolerance before the first change of clip, 100 ms for the clip opened when one ends, and 30 ms
// afterwards; a seek to the boundary while playing reaches the first clip at its end and moves on to the second.
TEST_F(MediaPlayerTest, OpensCarryTheChangeOversToleranceOnlyWhenAClipEnds)
{
    player.setPosition(500);
    clock.start();
    ASSERT_EQ(clock.state(), ztcp::PlayState::Running);
    player.setPosition(2000);
    player.setPosition(2500);
    using Open = RecordingLinePlayer::Open;
    const std::vector<Open> expected = {
        {file("a1"), 1500, 3000, 0},
        {file("a1"), 3000, 3000, 0},
        {file("a2"), 0, 2000, 100},
        {file("a2"), 500, 2000, 30},
    };
    EXPECT_EQ(line.opens, expected);
    EXPECT_TRUE(line.isPlaying());

    // The last clip ending stops the media; the clock runs on by itself.
    const int stops = line.stops;
    emit line.finished();
    EXPECT_GT(line.stops, stops);
    EXPECT_FALSE(line.isPlaying());
    EXPECT_EQ(line.opens.size(), expected.size());
    clock.stop();
}

TEST_F(MediaPlayerTest, TheNextClipIsPreloadedOnlyBetweenHalfASecondAndTwoSecondsFromItsStart)
{
    player.setPosition(100);
    for (const qint64 time : {100, 1400, 1700, 1999})
        player.tick(time);
    using Open = RecordingLinePlayer::Open;
    // 1900 ms and 600 ms before the second clip's start are near enough; 300 and 1 ms are too near.
    EXPECT_EQ(line.preloads, (std::vector<Open>{{file("a2"), 0, 0, 0}, {file("a2"), 0, 0, 0}}));
}
