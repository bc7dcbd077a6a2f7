/*
 * Declares the recording interface over a channel table of its own, which needs nothing from the
 * engine core.
 */
#pragma once

#include "media_engine/ztav/facade/channel_table.h"
#include "media_engine/ztav/include/media_recording.h"
#include "media_engine/ztav/movie_engine/movie_recorder.h"

namespace ztav {

/// The recording interface of the engine object.
class MediaRecordingImpl : public MediaRecording
{
public:
    int CreateChannel() override;
    int DestoryChannel(int channel) override;

    int OpenFile(int channel, const char* outputPath, int width, int height, int frameRate, int audioKbps,
                 int videoKbps) override;
    int CloseFile(int channel) override;
    int AddSlice(int channel, int key, const char* path, int startMs, int endMs) override;
    int Start(int channel) override;

    int Opened(int channel) override;
    int Running(int channel) override;
    double GetProgress(int channel) override;

    int PutVideoLive(int channel, const std::uint8_t* argb, int length, int width, int height,
                     std::int64_t timeMs) override;
    int GetPendingVideoNum(int channel) override;

private:
    // A member here rather than in the core, so the recorders are destroyed before the core's
    // voice and video engines, the core being the engine object's first base.
    ChannelTable<MovieRecorder> m_recorders{"MediaRecordingImpl"};
};

} // namespace ztav
