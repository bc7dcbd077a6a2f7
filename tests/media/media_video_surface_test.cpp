/*
 * Feeds one-pixel pictures into a surface's sink and checks which of them come out as
 * frameProduced signals. A delivered picture waits until posted events are sent, so the tests
 * choose that moment by calling sendPostedEvents and then read the outcome from the frames that
 * the fixture has collected.
 */
#include "media/media_video_surface.h"
#include "media/video_frame_sink.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace ztcm {
namespace {

class MediaVideoSurfaceTest : public testing::Test
{
protected:
    MediaVideoSurfaceTest()
    {
        QObject::connect(surface.get(), &MediaVideoSurface::frameProduced, surface.get(),
                         [this](const VideoFrame& frame) { frames.push_back(frame); });
        sink->setFrameSize({1, 1});
    }

    // A literal such as "aaaa" is an array of five chars because of its closing zero; only the
    // four bytes of the pixel are passed on.
    void deliver(const char (&pixel)[5]) { sink->deliver(reinterpret_cast<const uchar*>(pixel), 4); }

    std::unique_ptr<MediaVideoSurface> surface = std::make_unique<MediaVideoSurface>();
    // Held here as well, so the sink outlives the surface and can still be called once the surface
    // has been reset.
    std::shared_ptr<VideoFrameSink> sink = surface->sink();
    std::vector<VideoFrame> frames;
};

TEST_F(MediaVideoSurfaceTest, EmitsOnlyTheNewestOfABurst)
{
    deliver("aaaa");
    deliver("bbbb");
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].data, "bbbb");
    EXPECT_EQ(frames[0].size, QSize(1, 1));

    deliver("cccc");
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(MediaVideoSurfaceTest, ClearingOrANewSizeDiscardsThePendingPicture)
{
    deliver("aaaa");
    surface->clear();
    QCoreApplication::sendPostedEvents();
    deliver("bbbb");
    sink->setFrameSize({2, 2});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(frames.empty());
}

TEST_F(MediaVideoSurfaceTest, PassesOnPushedFramesEvenWhenEmpty)
{
    // With true the frame waits for the posted events, with false it is emitted at once. The frame
    // pushed second therefore arrives first, and the empty one becomes frames[1].
    surface->notifyFrameProduced({}, true);
    EXPECT_TRUE(frames.empty());
    surface->notifyFrameProduced({VideoFrame::Format::Rgba, "aaaa", {1, 1}}, false);
    EXPECT_EQ(frames.size(), 1u);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[1].data.isEmpty());
}

TEST_F(MediaVideoSurfaceTest, IgnoresTinyAndUnchangedResolutions)
{
    int changes = 0;
    QObject::connect(surface.get(), &MediaVideoSurface::resolutionChanged, surface.get(), [&] { ++changes; });
    // Only the first 21x21 counts as a change: a side of 20 is too small in either direction, and
    // the repeat is the size already set.
    for (const QSize size : {QSize(20, 480), QSize(21, 21), QSize(21, 21), QSize(640, 20)})
        surface->setResolution(size);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sink->resolution(), QSize(21, 21));
}

TEST_F(MediaVideoSurfaceTest, AnEngineThreadMayDeliverWhileTheSurfaceIsDestroyed)
{
    std::atomic<bool> done{false};
    std::thread engine([&] {
        while (!done)
            deliver("aaaa");
        deliver("bbbb");
    });
    // Once a frame has come through, the engine thread is known to be delivering, so the reset
    // below falls among its calls.
    while (frames.empty())
        QCoreApplication::sendPostedEvents();
    surface.reset();
    // Set only after the reset, so "bbbb" is delivered to a sink whose surface is gone and must
    // not turn up among the frames.
    done = true;
    engine.join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frames.back().data, "aaaa");
}

} // namespace
} // namespace ztcm
