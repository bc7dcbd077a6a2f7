#include "media_engine/ztav/movie_engine/playback/video_frame_queue.h"

#include <algorithm>
#include <utility>

namespace ztav {
namespace {

constexpr std::size_t kMaxSpareFrames = 100;

} // namespace

std::unique_ptr<I420VideoFrame> VideoFramePool::Get()
{
    const CriticalSectionScope lock(m_lock);
    if (m_spare.empty())
        return std::make_unique<I420VideoFrame>();
    std::unique_ptr<I420VideoFrame> frame = std::move(m_spare.back());
    m_spare.pop_back();
    return frame;
}

void VideoFramePool::Put(std::unique_ptr<I420VideoFrame> frame)
{
    const CriticalSectionScope lock(m_lock);
    if (frame && m_spare.size() < kMaxSpareFrames)
        m_spare.push_back(std::move(frame));
}

std::uint32_t VideoFrameQueue::Count() const
{
    const CriticalSectionScope lock(m_lock);
    return static_cast<std::uint32_t>(m_frames.size());
}

void VideoFrameQueue::Push(I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_lock);
    m_frames.emplace_back(m_pool.Get())->SwapFrame(frame);
}

std::unique_ptr<I420VideoFrame> VideoFrameQueue::Pop()
{
    const CriticalSectionScope lock(m_lock);
    if (m_frames.empty())
        return nullptr;
    std::unique_ptr<I420VideoFrame> oldest = std::move(m_frames.front());
    m_frames.pop_front();
    return oldest;
}

bool VideoFrameQueue::FrontTimestamp(std::int64_t& timestamp) const
{
    const CriticalSectionScope lock(m_lock);
    if (!m_frames.empty())
        timestamp = m_frames.front()->timestamp();
    return !m_frames.empty();
}

std::int64_t VideoFrameQueue::BackTimestamp() const
{
    const CriticalSectionScope lock(m_lock);
    return m_frames.empty() ? 0 : m_frames.back()->timestamp();
}

std::int64_t VideoFrameQueue::MaxTimestamp() const
{
    const CriticalSectionScope lock(m_lock);
    std::uint32_t latest = 0;
    for (const auto& frame : m_frames)
        latest = std::max(latest, frame->timestamp());
    return latest;
}

void VideoFrameQueue::Clear()
{
    const CriticalSectionScope lock(m_lock);
    while (!m_frames.empty())
        Recycle(Pop());
}

} // namespace ztav
