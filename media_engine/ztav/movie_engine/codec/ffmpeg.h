#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/avstring.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

namespace ztav {

struct AvDeleter
{
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* context) const { swr_free(&context); }
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

template <typename Handle>
using AvPtr = std::unique_ptr<Handle, AvDeleter>;

constexpr AVRational kMilliseconds{1, 1'000};
constexpr AVRational kMicroseconds{1, 1'000'000};
constexpr std::int64_t kUsPerMs = 1000;

constexpr double ToMs(std::int64_t microseconds)
{
    return static_cast<double>(microseconds) / kUsPerMs;
}

/// Sets up the network and the log bridge. Only the first call does anything.
void InitFfmpeg();

/// Prints and traces FFmpeg's warnings and errors.
void FfmpegLogCallback(void* context, int level, const char* format, va_list arguments);

/// While one of these exists, FFmpeg's log is off in the whole process.
class FfmpegLogMute
{
public:
    FfmpegLogMute();
    FfmpegLogMute(const FfmpegLogMute&) = delete;
    FfmpegLogMute& operator=(const FfmpegLogMute&) = delete;
    ~FfmpegLogMute();
};

std::string AvErrorString(int error);

/// The layout of `mask`, or the usual one for `channels` if the mask has another count. It needs no freeing.
AVChannelLayout MakeChannelLayout(std::uint64_t mask, int channels);
/// The mask of `layout`, or the usual one for its channel count; 0 if there is none.
std::uint64_t ChannelMask(const AVChannelLayout& layout);

/// Frames with buffers of undefined content, or null. Pictures are planar YUV 4:2:0.
AvPtr<AVFrame> AllocPicture(int width, int height);
AvPtr<AVFrame> AllocAudioFrame(AVSampleFormat format, const AVChannelLayout& layout, int sampleRate, int samples);

} // namespace ztav
