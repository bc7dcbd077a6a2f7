/*
 * Encodes audio and video frames and writes the packets into a shared muxer. Open() of either
 * encoder first adjusts the requested settings to what its codec takes, then lets Attach() open
 * the codec and add the stream. From then on each frame passes through Append(), which stamps it,
 * and Send(), which writes every packet that is ready. Streams have to be attached before the
 * muxer's header is written, and Flush() has to come before its trailer.
 */
#include "media_engine/ztav/movie_engine/codec/encoder.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <utility>

namespace ztav {

namespace {

constexpr int kDefaultAudioBitRate = 128'000;
constexpr int kMaxAudioBitRate = 196'000;
constexpr int kMaxAacChannels = 8;
constexpr int kMaxMp3Channels = 2;
// x264 counts whole kbit/s and refuses 0.
constexpr int kMinVideoBitRate = 1000;
constexpr Rational kDefaultFrameRate{25, 1};

bool TakesFormat(const AVCodec& codec, AVSampleFormat format)
{
    for (const AVSampleFormat* known = codec.sample_fmts; known && *known != AV_SAMPLE_FMT_NONE; ++known) {
        if (*known == format)
            return true;
    }
    return false;
}

// With video the sound becomes planar float with up to 8 channels, without it planar 16-bit with
// up to 2. For example, 6 channels at 320000 bit/s in an output without video become 2 channels at
// 196000 bit/s.
void ChooseAudioSettings(MediaInfo& info)
{
    info.audioCodecId = info.hasVideo ? AV_CODEC_ID_AAC : AV_CODEC_ID_MP3;
    info.sampleFormat = info.hasVideo ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16P;
    info.audioBitRate = info.audioBitRate > 0 ? std::min(info.audioBitRate, kMaxAudioBitRate) : kDefaultAudioBitRate;
    info.channels = std::min(info.channels, info.hasVideo ? kMaxAacChannels : kMaxMp3Channels);
    // The channel count may just have been cut, so the old mask could name too many channels. Mask
    // 0 asks for the usual layout of the new count.
    info.channelLayout = ChannelMask(MakeChannelLayout(0, info.channels));
    info.audioTimeBase = {1, info.sampleRate};
}

// For example, 641x361 with no bit rate and no frame rate becomes 640x360 at 230400 bit/s, one bit
// per pixel each second, and 25 frames per second with a time base of 1/25.
void ChooseVideoSettings(MediaInfo& info)
{
    info.videoCodecId = AV_CODEC_ID_H264;
    info.pixelFormat = AV_PIX_FMT_YUV420P;
    // H.264 takes even sizes only.
    info.width -= info.width % 2;
    info.height -= info.height % 2;
    // The default follows the rounding so that it matches the size really encoded. The product is
    // taken in 64 bits and clipped to the int range.
    if (info.bitRate <= 0)
        info.bitRate = av_clipl_int32(std::int64_t{info.width} * info.height);
    info.bitRate = std::max(info.bitRate, kMinVideoBitRate);
    if (!info.frameRate.IsPositive())
        info.frameRate = kDefaultFrameRate;
    info.videoTimeBase = {info.frameRate.den, info.frameRate.num};
}

} // namespace

int Encoder::Close()
{
    m_context.reset();
    m_packet.reset();
    m_muxer = nullptr;
    m_stream = nullptr;
    m_position = 0;
    return 0;
}

int Encoder::Attach(AvPtr<AVCodecContext> context, AVFormatContext& muxer)
{
    // This must be set before the codec opens, since it makes the encoder put its headers into the
    // context's extradata instead of the packets.
    if (muxer.oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int result = avcodec_open2(context.get(), nullptr, nullptr); result < 0)
        return result;

    m_packet.reset(av_packet_alloc());
    m_stream = avformat_new_stream(&muxer, nullptr);
    // The parameters are copied after opening, because only then do they include the extradata
    // that the muxer needs.
    if (!m_packet || !m_stream || avcodec_parameters_from_context(m_stream->codecpar, context.get()) < 0) {
        TraceError("[file_output] new stream failed");
        return AVERROR(ENOMEM);
    }
    m_stream->id = m_stream->index;
    m_stream->time_base = context->time_base;
    m_stream->avg_frame_rate = context->framerate;
    m_muxer = &muxer;
    // The context is stored last: Send() takes its presence as the sign that packet, stream and
    // muxer are set.
    m_context = std::move(context);
    return 0;
}

int Encoder::Append(AVFrame& frame, int duration)
{
    // Audio frames of 1024 samples get the times 0, 1024 and 2048. The position moves on even if
    // sending fails.
    frame.pts = m_position;
    m_position += duration;
    return Send(&frame);
}

int Encoder::Send(const AVFrame* frame)
{
    if (!m_context)
        return -1;
    int result = avcodec_send_frame(m_context.get(), frame);
    // A frame may yield no packet or several. Taking all of them leaves the encoder ready for the
    // next frame. EAGAIN ends the loop when it wants more input, the end-of-file result when a
    // flush is complete.
    while (result >= 0) {
        result = avcodec_receive_packet(m_context.get(), m_packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return 0;
        // WritePacket() has traced its own failure, so this path skips the trace below.
        if (result >= 0 && WritePacket() != 0)
            return -1;
    }
    return TraceError("[%s_encode] encode failed, %s", m_kind, AvErrorString(result).c_str());
}

int Encoder::WritePacket()
{
    // The video time base is one frame, so a duration of 1 is one frame. It has to be set before
    // the rescaling, which converts it along with the timestamps.
    if (m_context->codec_type == AVMEDIA_TYPE_VIDEO)
        m_packet->duration = 1;
    // The muxer may replace the stream's time base when it writes the header, so it is read anew
    // for each packet. With 1/25 in the encoder and 1/12800 in the stream, time 1 becomes 512.
    av_packet_rescale_ts(m_packet.get(), m_context->time_base, m_stream->time_base);
    m_packet->stream_index = m_stream->index;
    // The call takes over the packet's data and leaves the packet blank, so the same one can be
    // filled again.
    if (const int result = av_interleaved_write_frame(m_muxer, m_packet.get()); result < 0)
        return TraceError("[file_output] write %s failed, %s", m_kind, AvErrorString(result).c_str());
    return 0;
}

int AudioEncoder::Open(AVFormatContext& muxer, MediaInfo& info)
{
    ChooseAudioSettings(info);
    const AVCodec* codec = avcodec_find_encoder(info.audioCodecId);
    if (!codec)
        return TraceError("[file_output] find audio encoder failed");
    if (!TakesFormat(*codec, info.sampleFormat))
        return TraceError("[file_output] audio fmt not support %s", av_get_sample_fmt_name(info.sampleFormat));

    AvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
    if (!context)
        return TraceError("[audio_encode] open audio codec ctx failed is null");
    context->sample_fmt = info.sampleFormat;
    context->sample_rate = info.sampleRate;
    context->ch_layout = MakeChannelLayout(info.channelLayout, info.channels);
    context->bit_rate = info.audioBitRate;
    context->time_base = {1, info.sampleRate};

    // Moving the pointer does not move the context, so this reference stays good once Attach() has
    // succeeded and the member owns it. After a failure it must not be used.
    const AVCodecContext& opened = *context;
    if (const int result = Attach(std::move(context), muxer); result < 0)
        return TraceError("[audio_encode] open audio encode failed, %s", AvErrorString(result).c_str());
    // The codec sets its frame size while opening, so it can be read only now.
    info.frameSize = opened.frame_size;
    return 0;
}

int VideoEncoder::Open(AVFormatContext& muxer, MediaInfo& info)
{
    ChooseVideoSettings(info);
    const AVCodec* codec = avcodec_find_encoder(info.videoCodecId);
    if (!codec)
        return TraceError("[file_output] find video encoder failed(%s)", muxer.url);

    AvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
    if (!context)
        return TraceError("[video_encode] open audio codec ctx failed is null");
    context->pix_fmt = info.pixelFormat;
    context->width = info.width;
    context->height = info.height;
    context->bit_rate = info.bitRate;
    context->framerate = {info.frameRate.num, info.frameRate.den};
    // One tick per frame, which is what Encode() relies on when it advances the position by 1.
    context->time_base = av_inv_q(context->framerate);
    context->gop_size = 12;
    context->max_b_frames = 2;
    context->thread_count = 2;
    context->me_range = 16;
    context->qmin = 20;
    context->qmax = 40;
    context->max_qdiff = 4;
    context->qcompress = 0.6f;

    return Attach(std::move(context), muxer) < 0 ? TraceError("[video_encode] open encode failed") : 0;
}

int VideoEncoder::Encode(AVFrame& picture)
{
    // The encoder would obey the type that a decoded picture had in its source.
    picture.pict_type = AV_PICTURE_TYPE_NONE;
    return Append(picture, 1);
}

} // namespace ztav
