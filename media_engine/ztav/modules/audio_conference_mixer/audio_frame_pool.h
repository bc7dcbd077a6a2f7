#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <memory>
#include <vector>

namespace ztav {

/// Frames for the mixer, made in batches so that a steady mix allocates nothing. Any thread.
class AudioFramePool
{
public:
    static constexpr int kBatchSize = 50;

    AudioFramePool();

    /// Null once terminating.
    std::unique_ptr<AudioFrame> Pop();
    /// A frame returned to a pool that already keeps two batches is freed.
    void Push(std::unique_ptr<AudioFrame> frame);
    void Terminate();

    int created() const { return m_created; }
    int outstanding() const { return m_outstanding; }

private:
    void AddBatch();

    CriticalSection m_lock;
    bool m_terminating = false;
    std::vector<std::unique_ptr<AudioFrame>> m_free;
    int m_created = 0;
    int m_outstanding = 0;
};

} // namespace ztav
