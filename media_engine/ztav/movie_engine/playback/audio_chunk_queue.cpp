/*
 * Keeps all chunks as one run of bytes in m_bytes, with the size and time of each in m_entries.
 * Both must change together under m_lock: Pop() finds the oldest chunk only by taking the front
 * entry's size from the start of the bytes.
 */
#include "media_engine/ztav/movie_engine/playback/audio_chunk_queue.h"

namespace ztav {

std::uint32_t AudioChunkQueue::Count() const
{
    const CriticalSectionScope lock(m_lock);
    return static_cast<std::uint32_t>(m_entries.size());
}

void AudioChunkQueue::Push(const void* data, std::uint32_t size, std::int64_t ptsMs)
{
    const CriticalSectionScope lock(m_lock);
    m_bytes.Append(data, size);
    m_entries.push_back({size, ptsMs});
}

bool AudioChunkQueue::Pop(ByteFifo& chunk)
{
    const CriticalSectionScope lock(m_lock);
    if (m_entries.empty())
        return false;
    // Cleared only once there is a chunk to take, so an empty queue leaves the caller's content
    // alone.
    chunk.Clear();
    chunk.Append(m_bytes.Data(), m_entries.front().size);
    m_bytes.Consume(m_entries.front().size);
    m_entries.pop_front();
    return true;
}

bool AudioChunkQueue::FrontPts(std::int64_t& ptsMs) const
{
    const CriticalSectionScope lock(m_lock);
    // On an empty queue `ptsMs` keeps the caller's value.
    if (!m_entries.empty())
        ptsMs = m_entries.front().ptsMs;
    return !m_entries.empty();
}

std::int64_t AudioChunkQueue::BackPts() const
{
    const CriticalSectionScope lock(m_lock);
    return m_entries.empty() ? 0 : m_entries.back().ptsMs;
}

void AudioChunkQueue::Clear()
{
    const CriticalSectionScope lock(m_lock);
    m_bytes.Clear();
    m_entries.clear();
}

} // namespace ztav
