#pragma once

#include "media_engine/ztav/common_audio/byte_fifo.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <cstdint>
#include <deque>

namespace ztav {

/// Decoded sound that waits for the device, oldest first. Thread-safe.
class AudioChunkQueue
{
public:
    /// The capacity only tells when the queue is full; Push() never refuses.
    void SetCapacity(std::uint32_t capacity) { m_capacity = capacity; }
    std::uint32_t Capacity() const { return m_capacity; }
    std::uint32_t Count() const;
    bool IsFull() const { return Count() >= Capacity(); }

    void Push(const void* data, std::uint32_t size, std::int64_t ptsMs);
    /// Replaces the content of `chunk`. False when the queue is empty.
    bool Pop(ByteFifo& chunk);
    bool FrontPts(std::int64_t& ptsMs) const;
    /// 0 when the queue is empty.
    std::int64_t BackPts() const;
    void Clear();

private:
    struct Entry
    {
        std::uint32_t size;
        std::int64_t ptsMs;
    };

    mutable CriticalSection m_lock;
    ByteFifo m_bytes;
    std::deque<Entry> m_entries;
    std::atomic<std::uint32_t> m_capacity{100};
};

} // namespace ztav
