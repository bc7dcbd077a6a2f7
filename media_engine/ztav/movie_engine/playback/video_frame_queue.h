#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace ztav {

/// Spare frames, so that steady playback allocates none. Thread-safe.
class VideoFramePool
{
public:
    std::unique_ptr<I420VideoFrame> Get();
    void Put(std::unique_ptr<I420VideoFrame> frame);

private:
    CriticalSection m_lock;
    std::vector<std::unique_ptr<I420VideoFrame>> m_spare;
};

/// Decoded pictures that wait for their time, oldest first. Timestamps are in ms. Thread-safe.
class VideoFrameQueue
{
public:
    /// The capacity only tells when the queue is full; Push() never refuses.
    void SetCapacity(std::uint32_t capacity) { m_capacity = capacity; }
    std::uint32_t Capacity() const { return m_capacity; }
    std::uint32_t Count() const;
    bool IsFull() const { return Count() >= Capacity(); }

    /// Takes the picture out of `frame`, which gets spare planes in exchange.
    void Push(I420VideoFrame& frame);
    /// Null when the queue is empty. Give the frame back with Recycle().
    std::unique_ptr<I420VideoFrame> Pop();
    void Recycle(std::unique_ptr<I420VideoFrame> frame) { m_pool.Put(std::move(frame)); }

    bool FrontTimestamp(std::int64_t& timestamp) const;
    /// Both answer 0 when the queue is empty.
    std::int64_t BackTimestamp() const;
    std::int64_t MaxTimestamp() const;
    void Clear();

private:
    mutable CriticalSection m_lock;
    std::deque<std::unique_ptr<I420VideoFrame>> m_frames;
    VideoFramePool m_pool;
    std::atomic<std::uint32_t> m_capacity{20};
};

} // namespace ztav
