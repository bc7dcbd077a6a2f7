/*
 * Encodes decoded sound and pictures and muxes them into one file, with each stream's place kept
 * as a count: samples written for sound, the encoder's position for video. Times are turned into
 * these counts by SampleAt and FrameAt before they are compared. A picture that has a time is held
 * until the next one arrives, since only that one tells how many frames it covers; a picture
 * without one is encoded at once. The writes, Flush and WriteTrailer return -1 unless WriteHeader
 * has succeeded and the trailer is still to come.
 */
#include "media_engine/ztav/movie_engine/file/file_output.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>

namespace ztav {

void FileOutput::MuxerDeleter::operator()(AVFormatContext* muxer) const
{
    // A format with AVFMT_NOFILE has no pb of ours to close. In the others pb may be null, before
    // OpenFile or after WriteTrailer, and avio_closep accepts that.
    if (!(muxer->oformat->flags & AVFMT_NOFILE))
        avio_closep(&muxer->pb);
    avformat_free_context(muxer);
}

FileOutput::FileOutput(const std::atomic<bool>* cancelled)
    : m_cancelled(cancelled)
{
    InitFfmpeg();
}

int FileOutput::Init(const char* path, const MediaInfo& wanted)
{
    if (IsOpened())
        return TraceError("[file_output] already init");
    if (!path)
        path = "";

    AVFormatContext* muxer = nullptr;
    if (const int result = avformat_alloc_output_context2(&muxer, nullptr, nullptr, path); result < 0)
        return TraceError("[file_output] alloc failed(%s), %s", path, AvErrorString(result).c_str());
    m_muxer.reset(muxer);

    // The file comes last, so that settings which cannot be written leave an existing one alone.
    if (AddStreams(wanted) == 0 && OpenFile(path) == 0)
        return 0;
    // Forgets the size settings too, so they must be set again before another Init().
    Release();
    return -1;
}

int FileOutput::Release()
{
    // Assigning a fresh object resets streams, held picture and end limit together; only the
    // borrowed flag and the sample rate are carried over.
    const int sampleRate = m_sampleRate;
    *this = FileOutput(m_cancelled);
    m_sampleRate = sampleRate;
    return 0;
}

int FileOutput::WriteHeader()
{
    if (!IsOpened() || m_writing)
        return -1;
    if (const int result = avformat_write_header(m_muxer.get(), nullptr); result < 0)
        return TraceError("[file_output] write header failed, %s", AvErrorString(result).c_str());
    m_writing = true;
    return 0;
}

int FileOutput::Flush()
{
    if (!m_writing)
        return -1;
    // The last picture has no successor to end it, so it gets one more frame: at position 40 the
    // video is filled to 41, unless the end set by SetEnd comes first.
    if (m_pictureOnShow && FillVideoTo(m_videoEncoder.position() + 1) != 0)
        return -1;
    if (m_info.hasAudio) {
        // Whole chunks go first, then the shorter rest, and the encoder is flushed last because it
        // takes no frames after that.
        if (m_audioResampler.Drain() != 0 || EncodeWholeAudioFrames() != 0)
            return -1;
        AVFrame* rest = m_audioResampler.ReadRest();
        if ((rest && m_audioEncoder.Encode(*rest) != 0) || m_audioEncoder.Flush() != 0)
            return -1;
    }
    return m_info.hasVideo ? m_videoEncoder.Flush() : 0;
}

int FileOutput::WriteTrailer()
{
    if (!m_writing)
        return -1;
    // Cleared before the attempt, so a second call is refused even if this one fails.
    m_writing = false;
    int result = av_write_trailer(m_muxer.get());
    if (result >= 0 && !(m_muxer->oformat->flags & AVFMT_NOFILE)) {
        // Flushing pushes out buffered bytes, so that a late failure such as a full disk shows in
        // pb->error. In that case the file stays open here and MuxerDeleter closes it.
        avio_flush(m_muxer->pb);
        result = m_muxer->pb->error < 0 ? m_muxer->pb->error : avio_closep(&m_muxer->pb);
    }
    return result < 0 ? TraceError("[file_output] write trailer failed, %s", AvErrorString(result).c_str()) : 0;
}

int FileOutput::ResetResamplers(const MediaInfo& source)
{
    if (source.hasVideo && m_info.hasVideo) {
        m_videoResampler.Release();
        if (m_videoResampler.Init(source, m_info) != 0)
            return -1;
    }
    // The audio resampler is kept and only given a new input, because its written() count is the
    // sound position of the whole output.
    return source.hasAudio && m_info.hasAudio ? m_audioResampler.SetInput(source) : 0;
}

int FileOutput::SetSourceInfo(const MediaInfo& source)
{
    // The held picture is discarded unwritten; FillTo() before this call is the way to keep it on
    // show up to a position.
    m_pictureOnShow.reset();
    m_pictureTimeBase.reset();
    if (source.width > 0 && source.height > 0)
        m_pictureTimeBase = AVRational{source.videoTimeBase.num, source.videoTimeBase.den};
    return 0;
}

void FileOutput::SetEnd(bool video, std::int64_t positionMs)
{
    // The limit is exclusive: 2000 ms at 25 frames a second gives 50, so frames 0 to 49 can be
    // written.
    if (video)
        m_endFrame = FrameAt(positionMs, kMilliseconds);
    else
        m_audioResampler.SetLimit(SampleAt(positionMs));
}

int FileOutput::WriteAudioFrame(const AVFrame& sound)
{
    if (!m_writing)
        return -1;
    if (!m_info.hasAudio)
        return 0;
    if (StartAudioAtVideo() != 0)
        return -1;
    m_audioResampler.Write(sound);
    return EncodeWholeAudioFrames();
}

int FileOutput::WriteVideoFrame(AVFrame& picture)
{
    if (!m_writing)
        return -1;
    if (!m_info.hasVideo)
        return 0;
    if (!m_pictureTimeBase)
        return AppendPicture(m_videoResampler.Scale(picture));

    // The old picture covers the frames before the new one. At position 10, a new picture for
    // frame 13 makes frames 10, 11 and 12 show the old one; a new picture for frame 10 or earlier
    // replaces it without any being encoded.
    if (m_pictureOnShow && FillVideoTo(FrameAt(picture.pts, *m_pictureTimeBase)) != 0)
        return -1;
    m_pictureOnShow.reset(av_frame_clone(&picture));
    return m_pictureOnShow ? 0 : TraceError("[file_output] WriteToFifo failed");
}

int FileOutput::WriteBlankVideoFrame()
{
    if (!m_writing)
        return -1;
    return m_info.hasVideo ? AppendPicture(BlackPicture()) : 0;
}

int FileOutput::WriteSilentAudioFrame()
{
    if (!m_writing)
        return -1;
    if (!m_info.hasAudio)
        return 0;
    // Draining first keeps sound that the resampler still holds ahead of the silence.
    if (StartAudioAtVideo() != 0 || m_audioResampler.Drain() != 0
        || m_audioResampler.WriteSilence(m_info.frameSize) != 0)
        return -1;
    return EncodeWholeAudioFrames();
}

int FileOutput::FillTo(bool video, std::int64_t positionMs)
{
    if (!m_writing)
        return -1;
    // Also answers for a stream that the file lacks, so the fills below run only for one that
    // exists.
    if (HasReached(video, positionMs))
        return 0;
    return video ? FillVideoTo(FrameAt(positionMs, kMilliseconds)) : FillAudioTo(positionMs);
}

bool FileOutput::HasReached(bool video, std::int64_t positionMs) const
{
    if (video)
        return !m_info.hasVideo || m_videoEncoder.position() >= FrameAt(positionMs, kMilliseconds);
    return !m_info.hasAudio || m_audioResampler.written() >= SampleAt(positionMs);
}

bool FileOutput::HasReachedBoth(std::int64_t positionMs) const
{
    return HasReached(false, positionMs) && HasReached(true, positionMs);
}

std::int64_t FileOutput::AudioDurationMs() const
{
    return m_info.hasAudio ? av_rescale(m_audioResampler.written(), 1000, m_info.sampleRate) : 0;
}

std::int64_t FileOutput::VideoDurationMs() const
{
    return av_rescale_q(m_videoEncoder.position(), {m_info.frameRate.den, m_info.frameRate.num}, kMilliseconds);
}

std::int64_t FileOutput::DurationMs() const
{
    return std::max(AudioDurationMs(), VideoDurationMs());
}

int FileOutput::OpenFile(const char* path)
{
    if (m_muxer->oformat->flags & AVFMT_NOFILE)
        return 0;
    const int result = avio_open(&m_muxer->pb, path, AVIO_FLAG_WRITE);
    return result < 0 ? TraceError("[file_output] open failed(%s), %s", path, AvErrorString(result).c_str()) : 0;
}

int FileOutput::AddStreams(const MediaInfo& wanted)
{
    m_info = wanted;
    m_info.lastVideoFrame.reset();
    // The output rate comes from the setting, while `wanted` goes unchanged to the resamplers as
    // the source format.
    m_info.sampleRate = m_sampleRate;
    if (m_width > 0) {
        m_info.width = m_width;
        m_info.height = m_height;
    }

    if (m_info.hasAudio && (m_audioEncoder.Open(*m_muxer, m_info) != 0 || m_audioResampler.Init(wanted, m_info) != 0))
        return -1;
    if (m_info.hasVideo && (m_videoEncoder.Open(*m_muxer, m_info) != 0 || m_videoResampler.Init(wanted, m_info) != 0))
        return -1;
    return 0;
}

int FileOutput::EncodeWholeAudioFrames()
{
    while (AVFrame* frame = m_audioResampler.Read()) {
        if (m_audioEncoder.Encode(*frame) != 0)
            return -1;
    }
    return 0;
}

int FileOutput::FillAudioTo(std::int64_t positionMs)
{
    if (m_audioResampler.Drain() != 0)
        return -1;
    // Silence goes in pieces of at most one chunk, each encoded before the next: 2500 missing
    // samples with a frame size of 1024 become 1024, 1024 and 452.
    for (auto missing = SampleAt(positionMs) - m_audioResampler.written(); missing > 0; missing -= m_info.frameSize) {
        const auto samples = static_cast<int>(std::min<std::int64_t>(missing, m_info.frameSize));
        if (m_audioResampler.WriteSilence(samples) != 0 || EncodeWholeAudioFrames() != 0)
            return -1;
    }
    return 0;
}

int FileOutput::FillVideoTo(std::int64_t frameNumber)
{
    const std::int64_t end = std::min(frameNumber, m_endFrame);
    if (m_videoEncoder.position() >= end)
        return 0;

    // Scaled once, however many frames it is repeated for.
    AVFrame* picture = m_pictureOnShow ? m_videoResampler.Scale(*m_pictureOnShow) : BlackPicture();
    while (m_videoEncoder.position() < end) {
        // Cancelling is checked for each frame, since a gap of an hour at 25 frames a second means
        // 90000 of them.
        if (!picture || (m_cancelled && *m_cancelled) || m_videoEncoder.Encode(*picture) != 0)
            return -1;
    }
    return 0;
}

// Frames without times are live, so the stream that comes second starts where the first has got to.
int FileOutput::AppendPicture(AVFrame* picture)
{
    if (!picture)
        return -1;
    // Position 0 means that no picture has been written. After 800 ms of sound at 25 frames a
    // second, the first one starts at frame 20.
    if (m_videoEncoder.position() == 0)
        m_videoEncoder.StartAt(FrameAt(AudioDurationMs(), kMilliseconds));
    return m_videoEncoder.position() < m_endFrame ? m_videoEncoder.Encode(*picture) : 0;
}

int FileOutput::StartAudioAtVideo()
{
    // Applies only to pictures without times and before the first sound: 10 frames at 25 a second
    // put 400 ms of silence in front of it.
    const bool isLate = !m_pictureTimeBase && m_audioResampler.written() == 0 && m_videoEncoder.position() > 0;
    return isLate ? FillAudioTo(VideoDurationMs()) : 0;
}

AVFrame* FileOutput::BlackPicture()
{
    return m_black.Prepare(m_info) == 0 ? m_black.frame() : nullptr;
}

std::int64_t FileOutput::FrameAt(std::int64_t time, AVRational timeBase) const
{
    // The inverted frame rate is the length of one frame, and av_rescale_q rounds to the nearest:
    // at 25 frames a second 50 ms is frame 1 and 60 ms is frame 2.
    return av_rescale_q(time, timeBase, {m_info.frameRate.den, m_info.frameRate.num});
}

std::int64_t FileOutput::SampleAt(std::int64_t positionMs) const
{
    return av_rescale(positionMs, m_info.sampleRate, 1000);
}

} // namespace ztav
