/*
 * Forwards the recording interface to movie recorders kept in a channel table. Each call names
 * itself with __func__ and passes a channel number and a MovieRecorder method, and the table makes
 * the call. Apart from that table no state is kept here.
 */
#include "media_engine/ztav/facade/media_recording_impl.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

namespace ztav {

int MediaRecordingImpl::CreateChannel()
{
    // The table's answer goes straight back to the caller, who uses it as the channel number in
    // later calls.
    return m_recorders.Add(MovieRecorder::Create());
}

int MediaRecordingImpl::DestoryChannel(int channel)
{
    return m_recorders.Destroy(__func__, channel);
}

int MediaRecordingImpl::OpenFile(int channel, const char* outputPath, int width, int height, int frameRate,
                                 int audioKbps, int videoKbps)
{
    return m_recorders.TraceAndCall(__func__, channel, &MovieRecorder::OpenFile, outputPath, width, height, frameRate,
                                    audioKbps, videoKbps);
}

int MediaRecordingImpl::CloseFile(int channel)
{
    return m_recorders.TraceAndCall(__func__, channel, &MovieRecorder::Close);
}

int MediaRecordingImpl::AddSlice(int channel, int key, const char* path, int startMs, int endMs)
{
    // Traces only the channel and the key, then uses plain Call(), so the path and the times do
    // not appear in this line.
    AvNote("[api] MediaRecordingImpl::AddSlice(%d, %d)", channel, key);
    return m_recorders.Call(__func__, channel, &MovieRecorder::AddSlice, key, path, startMs, endMs);
}

int MediaRecordingImpl::Start(int channel)
{
    return m_recorders.TraceAndCall(__func__, channel, &MovieRecorder::Start);
}

int MediaRecordingImpl::Opened(int channel)
{
    // The recorder's int is passed on as it is, not turned into a bool; the same holds for
    // Running().
    return m_recorders.TraceAndCall(__func__, channel, &MovieRecorder::IsOpened);
}

int MediaRecordingImpl::Running(int channel)
{
    return m_recorders.TraceAndCall(__func__, channel, &MovieRecorder::IsRunning);
}

double MediaRecordingImpl::GetProgress(int channel)
{
    return m_recorders.Call(__func__, channel, &MovieRecorder::GetProgress);
}

int MediaRecordingImpl::PutVideoLive(int channel, const std::uint8_t* argb, int length, int width, int height,
                                     std::int64_t timeMs)
{
    // The length travels with the picture unchecked: nothing here compares it with width and
    // height.
    return m_recorders.Call(__func__, channel, &MovieRecorder::PutVideoLive, argb, length, width, height, timeMs);
}

int MediaRecordingImpl::GetPendingVideoNum(int channel)
{
    return m_recorders.Call(__func__, channel, &MovieRecorder::GetPendingVideoNum);
}

} // namespace ztav
