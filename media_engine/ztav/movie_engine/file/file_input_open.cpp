/*
 * Opens a source and works out what is known about it. Init() has the demuxer open it, then
 * OpenStreams() picks at most one stream of each kind, finds the start times, and fills in m_info
 * and opens a decoder for video before audio. The order matters: start times and details need the
 * chosen streams, and the audio step completes a duration and frame count that the video step
 * could not find. What the container leaves out is guessed or replaced by a fallback, and a failed
 * opening ends in Release().
 */
#include "media_engine/ztav/movie_engine/file/file_input.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace ztav {

namespace {

constexpr Rational kFallbackFrameRate{24, 1};
constexpr int kFallbackFrameSize = 1024;
constexpr int kFallbackGopMs = 1500;

std::int64_t DurationMs(const AVStream& stream)
{
    return stream.duration > 0 ? av_rescale_q(stream.duration, stream.time_base, kMilliseconds) : 0;
}

std::int64_t DurationMs(const AVFormatContext& context)
{
    return std::max<std::int64_t>(context.duration, 0) / kUsPerMs;
}

std::int64_t FrameCount(Rational frameRate, std::int64_t durationMs)
{
    // At 30000/1001 frames per second, 10,000 ms give 299.7, which is rounded to 300.
    return std::llround(frameRate.ToDouble() * static_cast<double>(durationMs) / 1000);
}

} // namespace

int FileInput::Init(const char* source)
{
    if (IsOpened())
        return TraceError("[file_input] already init");
    // The demuxer is stored before the streams are opened, as GetFileSize() refuses to work on a
    // closed input and may be needed to guess the duration.
    m_demuxer = Demuxer::Open(source, m_limits);
    if (m_demuxer && OpenStreams() == 0)
        return 0;
    Release();
    return -1;
}

// Assigning a new object resets every field at once. The limits are handed over so that a later
// Init() is bound by the same ones.
int FileInput::Release()
{
    // The demuxer goes last, so that FFmpeg's log stays off for as long as anything of a playlist is open.
    const auto demuxer = std::move(m_demuxer);
    *this = FileInput(m_limits);
    return 0;
}

int FileInput::GetVoideGopMS() const
{
    if (!IsOpened()) {
        TraceError("[file_input] GetVoideGopMS already release");
        return 0;
    }
    const int framesPerSecond = m_info.frameRate.Rounded();
    if (!m_info.hasVideo || framesPerSecond <= 0)
        return kFallbackGopMs;
    // A keyint_min of 12 at 24 frames per second gives 500 ms. SeekTo() bases its first step back
    // on this and doubles the step while no key frame turns up, so a rough value will do.
    return m_videoDecoder.context()->keyint_min * 1000 / framesPerSecond;
}

std::int64_t FileInput::GetFileSize() const
{
    if (!IsOpened()) {
        TraceError("[file_input] GetFileSize already release");
        return 0;
    }
    if (const std::int64_t size = avio_size(m_demuxer->context().pb); size > 0)
        return size;

    std::error_code error;
    // With an error code this does not throw, so a name that is no local file, such as a URL, ends
    // in -1.
    const auto size = std::filesystem::file_size(m_demuxer->name(), error);
    if (error)
        return TraceError("[file_input] get file size failed");
    return size == 0 ? TraceError("[file_input] file is empty") : static_cast<std::int64_t>(size);
}

int FileInput::OpenStreams()
{
    const AVFormatContext& context = m_demuxer->context();
    if (context.start_time == AV_NOPTS_VALUE && context.duration == AV_NOPTS_VALUE)
        return TraceError("[file_input] get start_time and duration failed(%s)", m_demuxer->name());

    ChooseStreams();
    if (!m_audio.stream && !m_video.stream)
        return TraceError("[file_input] no video or audio streams found in this file(%s)", m_demuxer->name());
    FindStartTimes();
    m_currentUs = m_audio.nextUs = m_video.nextUs = m_startUs;

    if (m_video.stream) {
        UpdateVideoInfo();
        if (m_videoDecoder.Open(*m_video.stream) != 0)
            return -1;
    }
    if (m_audio.stream) {
        UpdateAudioInfo();
        if (m_audioDecoder.Open(*m_audio.stream) != 0)
            return -1;
    }
    m_packet.reset(av_packet_alloc());
    m_frame.reset(av_frame_alloc());
    return m_packet && m_frame ? 0 : -1;
}

void FileInput::ChooseStreams()
{
    const AVFormatContext& context = m_demuxer->context();
    for (unsigned index = 0; index < context.nb_streams; ++index) {
        AVStream* stream = context.streams[index];
        const AVMediaType type = stream->codecpar->codec_type;
        // In an mp3 a video stream is taken for a cover whatever its disposition says.
        const bool isCover = (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0
                             || std::string_view(context.iformat->name) == "mp3";

        if (type == AVMEDIA_TYPE_AUDIO && !m_audio.stream)
            m_audio.stream = stream;
        else if (type == AVMEDIA_TYPE_VIDEO && isCover)
            TraceNote("[file_input] break %s video channel(%s)", context.iformat->name, m_demuxer->name());
        else if (type == AVMEDIA_TYPE_VIDEO && !m_video.stream)
            m_video.stream = stream;

        // The mark tells FFmpeg to leave these packets out, and the demuxer's check for a cut file
        // passes over such streams too.
        if (stream != m_audio.stream && stream != m_video.stream)
            stream->discard = AVDISCARD_ALL;
    }
}

void FileInput::FindStartTimes()
{
    const std::int64_t containerStartUs = m_demuxer->context().start_time;
    if (containerStartUs == 0 || containerStartUs == AV_NOPTS_VALUE)
        return;

    const char* name = m_demuxer->name();
    // Both begin at the container's start and are then moved apart. With a container and sound at
    // 1,400,000 µs and video at 1,480,000, m_startUs stays at 1,400,000 and m_startSeekUs becomes
    // 1,480,000, where both streams have begun.
    m_startUs = m_startSeekUs = containerStartUs;
    TraceNote("[file_input] media \"%s\" starts with timestamp %lf, not 0", name, ToMs(m_startUs));
    for (const AVStream* stream : {m_video.stream, m_audio.stream}) {
        if (!stream || stream->start_time == AV_NOPTS_VALUE)
            continue;
        const std::int64_t startUs = av_rescale_q(stream->start_time, stream->time_base, kMicroseconds);
        TraceNote("[file_input] media \"%s\" stream[%d] st_start_timestamp %lf", name, stream->index, ToMs(startUs));
        m_startUs = std::min(m_startUs, startUs);
        m_startSeekUs = std::max(m_startSeekUs, startUs);
    }
    TraceNote("[file_input] chosen media \"%s\"'s start timestamp %lf, start seek timestamp %lf", name, ToMs(m_startUs),
              ToMs(m_startSeekUs));
}

void FileInput::UpdateVideoInfo()
{
    const AVStream& stream = *m_video.stream;
    m_info.hasVideo = true;
    m_info.width = stream.codecpar->width;
    m_info.height = stream.codecpar->height;
    m_info.pixelFormat = static_cast<AVPixelFormat>(stream.codecpar->format);
    m_info.videoCodecId = stream.codecpar->codec_id;
    m_info.bitRate = av_clipl_int32(m_demuxer->context().bit_rate);
    m_info.frameRate = {stream.avg_frame_rate.num, stream.avg_frame_rate.den};
    m_info.videoTimeBase = {stream.time_base.num, stream.time_base.den};
    // FrameIntervalUs() divides by this rate, so it must be positive. The time base changes here
    // in m_info alone; Stamp() goes on using the stream's own.
    if (!m_info.frameRate.IsPositive()) {
        TraceWarning("[file_input] video fps failed(%d/%d),use(24/1)", m_info.frameRate.num, m_info.frameRate.den);
        m_info.frameRate = kFallbackFrameRate;
        m_info.videoTimeBase = {kFallbackFrameRate.den, kFallbackFrameRate.num};
    }

    const std::int64_t durationMs = DurationMs(stream) > 0 ? DurationMs(stream) : GuessDurationMs();
    m_info.totalDurationMs = m_info.videoDurationMs = durationMs;
    m_info.videoFrameCount = durationMs > 0 ? FrameCount(m_info.frameRate, durationMs) : -1;
}

std::int64_t FileInput::GuessDurationMs() const
{
    const AVFormatContext& context = m_demuxer->context();
    if (DurationMs(context) > 0) {
        TraceWarning("[file_input] calculate duration from av ctx");
        return DurationMs(context);
    }
    if (context.bit_rate > 0) {
        TraceWarning("[file_input] calculate duration from file");
        // A file of 3,000,000 bytes at 2,000,000 bits per second gives 12,000 ms. An unknown size
        // is -1, which cannot give a positive duration, so the answer is then -1 too.
        if (const std::int64_t durationMs = GetFileSize() * 8 * 1000 / context.bit_rate; durationMs > 0)
            return durationMs;
    }
    return -1;
}

void FileInput::UpdateAudioInfo()
{
    const AVStream& stream = *m_audio.stream;
    const AVCodecParameters& codec = *stream.codecpar;
    m_info.hasAudio = true;
    m_info.sampleRate = codec.sample_rate;
    m_info.audioBitRate = av_clipl_int32(codec.bit_rate);
    m_info.channels = codec.ch_layout.nb_channels;
    m_info.channelLayout = ChannelMask(codec.ch_layout);
    m_info.audioCodecId = codec.codec_id;
    m_info.sampleFormat = static_cast<AVSampleFormat>(codec.format);
    m_info.audioTimeBase = {stream.time_base.num, stream.time_base.den};
    m_info.audioDurationMs = DurationMs(stream);
    m_info.frameSize = codec.frame_size;
    if (m_info.frameSize <= 1) {
        TraceNote("%s audio frame size is 0, set to 1024", "UpdateAudioInfo");
        m_info.frameSize = kFallbackFrameSize;
    }

    // The longer stream counts, and a -1 left by the video gives way to the sound's duration, even
    // if that is 0. Below 1 ms the container's duration is asked for before -1 is settled on.
    m_info.totalDurationMs = std::max(m_info.totalDurationMs, m_info.audioDurationMs);
    if (m_info.totalDurationMs < 1) {
        const std::int64_t containerMs = DurationMs(m_demuxer->context());
        m_info.totalDurationMs = containerMs > 0 ? containerMs : -1;
    }
    if (m_info.hasVideo && m_info.videoFrameCount < 1 && m_info.totalDurationMs > 0) {
        TraceWarning("[file_input] calculate video frame count from audio");
        m_info.videoFrameCount = FrameCount(m_info.frameRate, m_info.totalDurationMs);
    }
}

} // namespace ztav
