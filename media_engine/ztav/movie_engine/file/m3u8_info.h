#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace ztav {

/// What stands for playlist text wherever a source is named. The text itself is a secret.
constexpr char kPlaylistName[] = "m3u8 content";

/// Whether a source is the text of an HLS playlist and not a path or URL.
inline bool IsPlaylistText(std::string_view source)
{
    return source.find("#EXTM3U") != std::string_view::npos;
}

/// Serves playlist text to FFmpeg from memory, always as a list that has ended, and wipes its copy as soon as that has
/// been read. FFmpeg's log, which
/// would quote the text, is off while the object lives.
class M3U8Info
{
public:
    M3U8Info() = default;
    ~M3U8Info();

    /// Answers 0 or -1.
    int SetContent(const char* text);
    /// Null before SetContent().
    AVIOContext* stream() const { return m_stream.get(); }

    static int FillReadBuffer(void* reader, std::uint8_t* destination, int size);

private:
    struct StreamDeleter
    {
        void operator()(AVIOContext* stream) const;
    };

    void Wipe();

    FfmpegLogMute m_mute;
    std::vector<char> m_text;
    std::size_t m_position = 0;
    std::unique_ptr<AVIOContext, StreamDeleter> m_stream;
};

} // namespace ztav
