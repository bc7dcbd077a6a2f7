/*
 * Checks when the render module releases frames and which picture it shows, without opening a
 * window. The queue tests pass the current time in and so run without waiting. The module tests
 * use the fixture as the external callback: frames enter through m_input, the module hands them
 * back to RenderFrame when due, and the test polls the corner pixel left there. A stream has to be
 * started before it accepts frames.
 */
#include "media_engine/ztav/modules/video_render/video_render.h"

#include "media_engine/ztav/modules/video_render/render_frame_queue.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace ztav {
namespace {

using test_support::waitUntil;

/// A 2 x 2 picture whose luma counts up from `first`.
std::unique_ptr<I420VideoFrame> Picture(uint8_t first, int64_t renderTimeMs = 0)
{
    // The top row is first, first + 1 and the bottom row first + 2, first + 3, so each corner can
    // be told from the others. The casts are needed because braces forbid narrowing from int.
    const uint8_t luma[] = {first, uint8_t(first + 1), uint8_t(first + 2), uint8_t(first + 3)};
    auto frame = std::make_unique<I420VideoFrame>();
    frame->CreateFrame(4, luma, 1, luma, 1, luma, 2, 2, 2, 1, 1);
    frame->set_render_time_ms(renderTimeMs);
    return frame;
}

TEST(RenderFrameQueue, DropsLateEarlyAndExcessFrames)
{
    constexpr int64_t kNow = 100'000;
    RenderFrameQueue queue;
    // AddFrame returns the number of frames queued, or -1 when it refuses one.
    const auto add = [&](int64_t offsetMs) { return queue.AddFrame(*Picture(0, kNow + offsetMs), kNow); };
    // A frame 600 ms late is still taken while the queue is empty; the same frame is refused once
    // another one waits.
    EXPECT_EQ(add(-600), 1);
    EXPECT_EQ(add(-600), -1);
    EXPECT_EQ(add(10'001), -1);
    for (int count = 2; count <= 301; ++count)
        ASSERT_EQ(add(10'000), count);
    // With the late frame and 300 early ones the queue is full, so even a frame due right now is
    // refused.
    EXPECT_EQ(add(0), -1);
}

TEST(RenderFrameQueue, ReleasesTheNewestDueFrameAheadByTheDelay)
{
    RenderFrameQueue queue;
    EXPECT_EQ(queue.SetRenderDelay(501), -1);
    ASSERT_EQ(queue.SetRenderDelay(50), 0);
    for (const int64_t time : {990, 1000, 1050, 1080})
        queue.AddFrame(*Picture(0, time), 1000);
    // With a delay of 50 everything up to 1000 + 50 is due. The newest, 1050, is returned and the
    // older 990 and 1000 are discarded, so the next call finds nothing. 1080 follows in 1080 - 50
    // - 1000 = 30 ms.
    EXPECT_EQ(queue.TakeDueFrame(1000)->render_time_ms(), 1050);
    EXPECT_EQ(queue.TakeDueFrame(1000), nullptr);
    EXPECT_EQ(queue.TimeUntilNextRelease(1000), 30u);
}

// The fixture is its own render target. Members are initialised in order of declaration, so
// m_module must stay ahead of m_input, which is created from it.
class VideoRenderTest : public testing::Test, public RenderFrameCallback
{
protected:
    static constexpr uint32_t kStream = 3;

    VideoRenderTest() { m_module->AddExternalRenderCallback(kStream, this); }
    // Destroys the module while the fixture it calls back is still whole.
    void TearDown() override { m_module.reset(); }

    int32_t RenderFrame(uint32_t streamId, I420VideoFrame& frame) override
    {
        EXPECT_EQ(streamId, kStream);
        // A frame may come at most 10 ms ahead of its render time.
        EXPECT_GE(TickNowMs(), frame.render_time_ms() - 10);
        m_corner = frame.buffer(PlaneType::Y)[0];
        return 0;
    }

    bool Shows(int corner)
    {
        return waitUntil([&] { return m_corner == corner; });
    }

    // Atomic because it is written in the callback while the test polls it. -1 is no luma value,
    // so nothing matches before the first frame.
    std::atomic<int> m_corner{-1};
    std::unique_ptr<VideoRender> m_module = VideoRender::CreateVideoRender(-1, nullptr, false);
    RenderFrameCallback* const m_input = m_module->AddIncomingRenderStream(kStream, 0, 0, 0, 1, 1);
};

TEST_F(VideoRenderTest, DeliversFramesAtTheirTimeWhileStarted)
{
    // The second round shows that a stopped stream refuses frames again and can be restarted; its
    // different luma keeps the first round's picture from matching.
    for (const uint8_t first : {10, 20}) {
        EXPECT_EQ(m_input->RenderFrame(kStream, *Picture(first)), -1);
        ASSERT_EQ(m_module->StartRender(kStream), 0);
        EXPECT_EQ(m_module->SetExpectedRenderDelay(kStream, 20), -1);
        // Due 150 ms ahead, so that the time check in RenderFrame has something to catch.
        EXPECT_EQ(m_input->RenderFrame(kStream, *Picture(first, TickNowMs() + 150)), 0);
        ASSERT_TRUE(Shows(first));
        ASSERT_EQ(m_module->StopRender(kStream), 0);

        I420VideoFrame last;
        ASSERT_EQ(m_module->GetLastRenderedFrame(kStream, last), 0);
        EXPECT_EQ(last.buffer(PlaneType::Y)[0], first);
    }
}

TEST_F(VideoRenderTest, Mirrors)
{
    ASSERT_EQ(m_module->StartRender(kStream), 0);
    for (const int corner : {1, 2, 3}) {
        // The bits of corner choose the mirroring: 1 swaps the columns and brings 1 to the top
        // left, 2 swaps the rows and brings 2 there, and 3 does both.
        m_module->MirrorRenderStream(kStream, true, corner & 2, corner & 1);
        m_input->RenderFrame(kStream, *Picture(0, TickNowMs()));
        ASSERT_TRUE(Shows(corner));
    }
}

TEST_F(VideoRenderTest, ShowsTheStartImageFirstAndTheTimeoutImageLast)
{
    m_module->SetStartImage(kStream, *Picture(10));
    m_module->SetTimeoutImage(kStream, *Picture(30), 50);
    ASSERT_EQ(m_module->StartRender(kStream), 0);
    ASSERT_TRUE(Shows(10));
    m_input->RenderFrame(kStream, *Picture(20, TickNowMs()));
    // Luma 20 is not waited for, as it may show for only about 50 ms before the timeout image
    // replaces it.
    EXPECT_TRUE(Shows(30));
}

TEST_F(VideoRenderTest, RefusesDuplicateAndUnknownStreams)
{
    // The fixture has already added this id, so adding it again must fail.
    EXPECT_EQ(m_module->AddIncomingRenderStream(kStream, 0, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(m_module->DeleteIncomingRenderStream(kStream), 0);
    EXPECT_EQ(m_module->StopRender(kStream), -1);
    EXPECT_EQ(m_module->IncomingStreamCount(), 0u);

    const auto bare = VideoRender::CreateVideoRender(-1, nullptr, false, static_cast<VideoRenderType>(5));
    // An unsupported render type still yields a module, but one that cannot add streams.
    EXPECT_EQ(bare->AddIncomingRenderStream(kStream, 0, 0, 0, 1, 1), nullptr);
}

} // namespace
} // namespace ztav
