/*
 * Reads a container through FFmpeg under a deadline and a cancel flag. Open() prepares the
 * context, opens the source and probes its streams; Read() and Seek() each start a new deadline
 * and then call FFmpeg. While FFmpeg works, it calls back into IsInterrupted(), which records an
 * expiry in m_interrupted, and OpenStream(), which records a failed segment in m_streamError.
 * These two fields take precedence over FFmpeg's own result, which may look like success or a
 * plain end.
 */
#include "media_engine/ztav/movie_engine/file/demuxer.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ztav {

namespace {

/// FFmpeg's own list of the local files that a playlist may name, and key files.
std::string AllowedExtensions(const AVInputFormat& hls)
{
    const AVClass* options = hls.priv_class;
    const AVOption* option = av_opt_find(&options, "allowed_extensions", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ);
    return std::string(option ? option->default_val.str : "ts") + ",key";
}

/// Whether the container's index lists packets beyond the end of the file.
bool IsCutShort(const AVFormatContext& context)
{
    const std::int64_t fileSize = avio_size(context.pb);
    return fileSize > 0 && std::any_of(context.streams, context.streams + context.nb_streams, [&](AVStream* stream) {
               const AVIndexEntry* last =
                   avformat_index_get_entry(stream, avformat_index_get_entries_count(stream) - 1);
               // An empty index was asked for entry -1 and gives null, so it proves nothing. With
               // a file of 1000 bytes, a last packet at 900 of size 200 ends at 1100 and counts as
               // cut.
               return last && stream->discard != AVDISCARD_ALL && last->pos + last->size > fileSize;
           });
}

} // namespace

std::unique_ptr<Demuxer> Demuxer::Open(const char* source, const InputLimits& limits)
{
    InitFfmpeg();
    std::unique_ptr<Demuxer> demuxer(new Demuxer(limits));
    if (demuxer->OpenContext(source ? source : "") != 0)
        return nullptr;

    demuxer->StartTimeout();
    int result = avformat_find_stream_info(demuxer->m_context.get(), nullptr);
    // Probing can succeed with what it had read before it was interrupted, so the flag overrides
    // the result.
    if (demuxer->m_interrupted)
        result = AVERROR_EXIT;
    if (result < 0) {
        TraceError("[file_input] find info failed(%s), %s", demuxer->name(), AvErrorString(result).c_str());
        return nullptr;
    }
    return demuxer;
}

int Demuxer::Read(AVPacket& packet)
{
    StartTimeout();
    // FFmpeg can serve buffered packets without asking the callback, so a cancellation is looked
    // for here first.
    if (IsInterrupted(this))
        return AVERROR_EXIT;
    if (m_streamError != 0)
        return std::exchange(m_streamError, 0);

    const int result = av_read_frame(m_context.get(), &packet);
    if (m_interrupted)
        return AVERROR_EXIT;
    // If a packet came in spite of a failed segment, it is handed out now and the error waits for
    // the next call.
    if (result < 0 && m_streamError != 0)
        return std::exchange(m_streamError, 0);
    return result == AVERROR_EOF && IsCutShort(*m_context) ? AVERROR_INVALIDDATA : result;
}

int Demuxer::Seek(std::int64_t timeUs)
{
    StartTimeout();
    if (IsInterrupted(this))
        return AVERROR_EXIT;
    // Neither a failure from the old position nor the I/O context's lasting error may spoil reads
    // at the new one.
    m_streamError = 0;
    if (m_context->pb)
        m_context->pb->error = 0;
    const int result = av_seek_frame(m_context.get(), -1, timeUs, AVSEEK_FLAG_BACKWARD);
    return m_interrupted ? AVERROR_EXIT : result;
}

int Demuxer::OpenContext(const char* source)
{
    const std::string_view text = source;
    const AVInputFormat* hls = av_find_input_format("hls");
    if (IsPlaylistText(text)) {
        m_name = kPlaylistName;
        m_live = text.find("#EXT-X-ENDLIST") == std::string_view::npos;
        m_playlist = std::make_unique<M3U8Info>();
        if (m_playlist->SetContent(source) != 0)
            return -1;
    } else {
        m_name = text;
        m_live = text.rfind("rtmp://", 0) == 0;
    }

    AVFormatContext* context = avformat_alloc_context();
    if (!context)
        return TraceError("[file_input] open failed(%s), %s", name(), AvErrorString(AVERROR(ENOMEM)).c_str());
    context->pb = m_playlist ? m_playlist->stream() : nullptr;
    context->interrupt_callback = {IsInterrupted, this};
    context->opaque = this;
    m_openStream = std::exchange(context->io_open, OpenStream);

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", m_limits.protocols.c_str(), 0);
    if (hls)
        av_dict_set(&options, "allowed_extensions", AllowedExtensions(*hls).c_str(), 0);

    StartTimeout();
    const int result = avformat_open_input(&context, name(), m_playlist ? hls : nullptr, &options);
    av_dict_free(&options);
    // A failed open has freed the context and set the pointer to null. One that succeeded but was
    // interrupted is owned from here on, so the deleter closes it.
    m_context.reset(context);
    if (result < 0 || m_interrupted) {
        return TraceError("[file_input] open failed(%s), %s", name(),
                          AvErrorString(m_interrupted ? AVERROR_EXIT : result).c_str());
    }
    return 0;
}

void Demuxer::StartTimeout()
{
    m_deadlineMs = TickNowMs() + m_limits.stallTimeoutMs;
    m_interrupted = false;
}

int Demuxer::IsInterrupted(void* demuxer)
{
    auto& self = *static_cast<Demuxer*>(demuxer);
    if ((self.m_limits.cancelled && *self.m_limits.cancelled) || TickNowMs() > self.m_deadlineMs)
        self.m_interrupted = true;
    return self.m_interrupted;
}

// FFmpeg passes over a segment that it cannot open without telling its caller.
int Demuxer::OpenStream(AVFormatContext* context, AVIOContext** stream, const char* url, int flags,
                        AVDictionary** options)
{
    auto& self = *static_cast<Demuxer*>(context->opaque);
    const int result = self.m_openStream(context, stream, url, flags, options);
    // An end-of-file code from opening a segment would pass for the end of the media in Read(), so
    // it is stored as an I/O error.
    if (result < 0)
        self.m_streamError = result == AVERROR_EOF ? AVERROR(EIO) : result;
    return result;
}

} // namespace ztav
