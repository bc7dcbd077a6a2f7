/*
 * Puts a lock around OutputWriterImpl, which has none of its own. Each method holds m_lock for its
 * whole length while it calls its namesake in m_impl, so a write on one thread holds up a pause, a
 * close or a duration query on another. The OpenFile() forms also unpack the codec descriptions
 * into plain numbers.
 */
#include "media_engine/ztav/movie_engine/output_writer.h"

#include "media_engine/ztav/common_video/video_codec.h"

namespace ztav {

int OutputWriter::OpenFile(const char* path, const AudioCodecInfo& audio, bool audioPresent, const VideoCodec& video)
{
    CriticalSectionScope lock(m_lock);
    return m_impl.OpenFile(path, audio.plfreq, audio.channels, video.width, video.height, video.maxFramerate,
                           audioPresent);
}

int OutputWriter::OpenFile(const char* path, const AudioCodecInfo& audio)
{
    CriticalSectionScope lock(m_lock);
    return m_impl.OpenFile(path, audio.plfreq, audio.channels);
}

int OutputWriter::Close()
{
    CriticalSectionScope lock(m_lock);
    return m_impl.Close();
}

int OutputWriter::IsOpened() const
{
    CriticalSectionScope lock(m_lock);
    // Yes is 0 here, so callers must compare the answer with 0 and not use it as a condition.
    return YesOrNo(m_impl.IsOpened());
}

int OutputWriter::WriteVideoFrame(const I420VideoFrame& frame)
{
    CriticalSectionScope lock(m_lock);
    return m_impl.WriteVideoFrame(frame);
}

int OutputWriter::WriteAudioFrame(const std::int16_t* samples, std::uint32_t lengthBytes)
{
    CriticalSectionScope lock(m_lock);
    return m_impl.WriteAudioFrame(samples, lengthBytes);
}

std::int64_t OutputWriter::GetDurationMs() const
{
    CriticalSectionScope lock(m_lock);
    return m_impl.GetDurationMs();
}

int OutputWriter::Pause()
{
    CriticalSectionScope lock(m_lock);
    return m_impl.Pause();
}

int OutputWriter::Resume()
{
    CriticalSectionScope lock(m_lock);
    return m_impl.Resume();
}

int OutputWriter::IsPaused() const
{
    CriticalSectionScope lock(m_lock);
    return YesOrNo(m_impl.IsPaused());
}

} // namespace ztav
