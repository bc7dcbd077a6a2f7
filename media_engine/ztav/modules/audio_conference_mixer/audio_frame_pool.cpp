#include "media_engine/ztav/modules/audio_conference_mixer/audio_frame_pool.h"

namespace ztav {

AudioFramePool::AudioFramePool()
{
    m_free.reserve(2 * kBatchSize);
    AddBatch();
}

void AudioFramePool::AddBatch()
{
    for (int i = 0; i < kBatchSize; ++i)
        m_free.push_back(std::make_unique<AudioFrame>());
    m_created += kBatchSize;
}

std::unique_ptr<AudioFrame> AudioFramePool::Pop()
{
    CriticalSectionScope lock(m_lock);
    if (m_terminating)
        return nullptr;
    if (m_free.empty())
        AddBatch();
    auto frame = std::move(m_free.back());
    m_free.pop_back();
    ++m_outstanding;
    return frame;
}

void AudioFramePool::Push(std::unique_ptr<AudioFrame> frame)
{
    if (!frame)
        return;
    CriticalSectionScope lock(m_lock);
    --m_outstanding;
    if (static_cast<int>(m_free.size()) >= 2 * kBatchSize) {
        --m_created;
        return;
    }
    m_free.push_back(std::move(frame));
}

void AudioFramePool::Terminate()
{
    CriticalSectionScope lock(m_lock);
    m_terminating = true;
}

} // namespace ztav
