/*
 * Supplies the FFmpeg helpers that the codec classes share: log forwarding, error texts, channel
 * layouts and frame allocation. Log lines of warning level or worse go both to FFmpeg's default
 * output and to the trace, unless a mute is alive. The allocators return either a frame with
 * buffers or null, never a frame without buffers.
 */
#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <atomic>
#include <mutex>

namespace ztav {

namespace {

// A count rather than a flag, so that mutes may nest or overlap across threads; the log returns
// when the last one ends.
std::atomic<int> logMutes{0};

AvPtr<AVFrame> WithBuffers(AvPtr<AVFrame> frame)
{
    // Format and dimensions must be set by now, since FFmpeg derives the buffer sizes from them.
    // An alignment of 0 lets it choose one that suits the CPU.
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        frame.reset();
    return frame;
}

} // namespace

void InitFfmpeg()
{
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_callback(FfmpegLogCallback);
        av_log_set_level(AV_LOG_WARNING);
        avformat_network_init();
    });
}

void FfmpegLogCallback(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_WARNING || logMutes > 0)
        return;

    // The default callback uses up the argument list it is given, and the list is needed again for
    // the trace line.
    va_list copy;
    va_copy(copy, arguments);
    av_log_default_callback(context, level, format, copy);
    va_end(copy);

    // FFmpeg writes some lines in several calls, and only the first gets the prefix.
    thread_local int printPrefix = 1;
    char line[1024];
    av_log_format_line(context, level, format, arguments, line, sizeof line, &printPrefix);
    if (level == AV_LOG_WARNING)
        TraceWarning("[ffmpeg level=%d] %s", level, line);
    else
        TraceError("[ffmpeg level=%d] %s", level, line);
}

FfmpegLogMute::FfmpegLogMute()
{
    ++logMutes;
}

FfmpegLogMute::~FfmpegLogMute()
{
    --logMutes;
}

std::string AvErrorString(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE];
    return av_make_error_string(text, sizeof text, error);
}

AVChannelLayout MakeChannelLayout(std::uint64_t mask, int channels)
{
    AVChannelLayout layout{};
    // Mask 0 is refused and also ends in the default. A stereo mask with 6 channels is valid but
    // has the wrong count, so the usual layout for 6 replaces it.
    if (av_channel_layout_from_mask(&layout, mask) < 0 || layout.nb_channels != channels) {
        layout = {};
        av_channel_layout_default(&layout, channels);
    }
    return layout;
}

std::uint64_t ChannelMask(const AVChannelLayout& layout)
{
    // Only a layout in native order is described fully by a mask. For another order the channel
    // count alone decides.
    const AVChannelLayout known =
        layout.order == AV_CHANNEL_ORDER_NATIVE ? layout : MakeChannelLayout(0, layout.nb_channels);
    return known.order == AV_CHANNEL_ORDER_NATIVE ? known.u.mask : 0;
}

AvPtr<AVFrame> AllocPicture(int width, int height)
{
    AvPtr<AVFrame> picture(av_frame_alloc());
    if (!picture)
        return nullptr;
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = width;
    picture->height = height;
    return WithBuffers(std::move(picture));
}

AvPtr<AVFrame> AllocAudioFrame(AVSampleFormat format, const AVChannelLayout& layout, int sampleRate, int samples)
{
    AvPtr<AVFrame> frame(av_frame_alloc());
    if (!frame || av_channel_layout_copy(&frame->ch_layout, &layout) < 0)
        return nullptr;
    frame->format = format;
    frame->sample_rate = sampleRate;
    frame->nb_samples = samples;
    return WithBuffers(std::move(frame));
}

} // namespace ztav
