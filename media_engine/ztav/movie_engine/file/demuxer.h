#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/file/m3u8_info.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace ztav {

/// What ends a wait for a source, and what it may reach.
struct InputLimits
{
    /// While this borrowed flag is set, every operation fails at once.
    const std::atomic<bool>* cancelled = nullptr;
    /// The longest that one read or seek may take. Opening may take twice as long.
    int stallTimeoutMs = 15'000;
    /// FFmpeg's names of the protocols through which the source and the segments and keys that it names are read.
    std::string protocols = "crypto,file,http,https,tcp,tls,rtmp";
};

/// FFmpeg's reader of a container, made so that it never waits for ever and never mistakes a lost connection, a
/// missing segment or a cut for the end of the media.
class Demuxer
{
public:
    /// `source` is a path, a URL or playlist text. Null on failure, which is traced.
    static std::unique_ptr<Demuxer> Open(const char* source, const InputLimits& limits);

    AVFormatContext& context() const { return *m_context; }
    /// The source as it may appear in traces.
    const char* name() const { return m_name.c_str(); }
    bool IsLive() const { return m_live; }

    /// These answer FFmpeg results; AVERROR_EXIT when cancelled or timed out.
    int Read(AVPacket& packet);
    /// To a key frame at or before that time, as far as the container can tell.
    int Seek(std::int64_t timeUs);

private:
    struct ContextDeleter
    {
        void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
    };

    explicit Demuxer(const InputLimits& limits)
        : m_limits(limits)
    {}

    int OpenContext(const char* source);
    void StartTimeout();
    static int IsInterrupted(void* demuxer);
    static int OpenStream(AVFormatContext* context, AVIOContext** stream, const char* url, int flags,
                          AVDictionary** options);

    const InputLimits m_limits;
    std::string m_name;
    bool m_live = false;
    std::int64_t m_deadlineMs = 0;
    bool m_interrupted = false;
    int m_streamError = 0; ///< Of a segment or key that could not be opened, until Read() has reported it.
    decltype(AVFormatContext::io_open) m_openStream = nullptr;
    std::unique_ptr<M3U8Info> m_playlist;
    std::unique_ptr<AVFormatContext, ContextDeleter> m_context;
};

} // namespace ztav
