#pragma once

#include "media_engine/ztav/include/media_capture.h"
#include "media_engine/ztav/modules/media_file/media_file.h"
#include "media_engine/ztav/movie_engine/av_trace.h"

#include <atomic>

namespace ztav {

/// Passes the media file module's notifications on to the caller's ZtFileNotify, which the microphone recording sets
/// and clears. Called on the engine's audio thread.
class ZtFileCallbackProxy final : public FileCallback
{
public:
    void SetPlayNotify(ZtFileNotify* notify) { m_play = notify; }
    void SetRecordNotify(ZtFileNotify* notify) { m_record = notify; }

    void PlayNotification(std::int32_t, std::uint32_t positionMs) override
    {
        if (ZtFileNotify* notify = m_play)
            notify->OnNotification("", positionMs);
    }
    void RecordNotification(std::int32_t, std::uint32_t durationMs) override
    {
        if (ZtFileNotify* notify = m_record)
            notify->OnNotification("", durationMs);
    }
    void PlayFileEnded(std::int32_t) override
    {
        AvNote("ZtFileCallbackProxy::PlayFileEnded");
        if (ZtFileNotify* notify = m_play)
            notify->OnFileEnded("");
    }
    void RecordFileEnded(std::int32_t) override { AvNote("ZtFileCallbackProxy::RecordFileEnded"); }

private:
    std::atomic<ZtFileNotify*> m_play{nullptr};
    std::atomic<ZtFileNotify*> m_record{nullptr};
};

/// Stands for the caller's stream of a microphone recording, so that the voice engine always holds the same one.
class OutStreamProxy final : public WriteStream
{
public:
    void SetTarget(WriteStream* target) { m_target = target; }

    bool Write(const void* buffer, size_t length) override
    {
        WriteStream* target = m_target;
        return target && target->Write(buffer, length);
    }
    int Rewind() override
    {
        WriteStream* target = m_target;
        return target ? target->Rewind() : -1;
    }

private:
    std::atomic<WriteStream*> m_target{nullptr};
};

} // namespace ztav
