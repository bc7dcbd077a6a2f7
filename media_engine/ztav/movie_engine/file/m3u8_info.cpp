#include "media_engine/ztav/movie_engine/file/m3u8_info.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace ztav {

namespace {

constexpr int kReadBufferSize = 32768;
constexpr std::string_view kPlaylistEnd = "#EXT-X-ENDLIST";
constexpr std::string_view kPlaylistEndLine = "\n#EXT-X-ENDLIST\n";

} // namespace

void M3U8Info::StreamDeleter::operator()(AVIOContext* stream) const
{
    // FFmpeg may have replaced the buffer that it was given.
    explicit_bzero(stream->buffer, static_cast<std::size_t>(stream->buffer_size));
    av_free(stream->buffer);
    avio_context_free(&stream);
}

M3U8Info::~M3U8Info()
{
    Wipe();
}

int M3U8Info::SetContent(const char* text)
{
    if (!text)
        return TraceError("[file_input] M3U8Info::SetContent NULL");
    Wipe();
    // Text in memory cannot grow: without its end FFmpeg would wait for more segments and fetch the playlist again
    // by its name. The copy gets its room at once, so that no unwiped one is left behind.
    const std::string_view given = text;
    const std::string_view end = given.find(kPlaylistEnd) == std::string_view::npos ? kPlaylistEndLine : "";
    m_text.reserve(given.size() + end.size());
    m_text.assign(given.begin(), given.end());
    m_text.insert(m_text.end(), end.begin(), end.end());

    auto* buffer = static_cast<std::uint8_t*>(av_mallocz(kReadBufferSize));
    if (!buffer)
        return TraceError("[file_input] M3U8Info::SetContent av_mallocz buffer for reading failed");
    m_stream.reset(avio_alloc_context(buffer, kReadBufferSize, 0, this, FillReadBuffer, nullptr, nullptr));
    if (!m_stream) {
        av_free(buffer);
        return TraceError("[file_input] avio_alloc_context failed(%s)", kPlaylistName);
    }
    return 0;
}

int M3U8Info::FillReadBuffer(void* reader, std::uint8_t* destination, int size)
{
    auto& self = *static_cast<M3U8Info*>(reader);
    const std::size_t count = std::min(static_cast<std::size_t>(size), self.m_text.size() - self.m_position);
    if (count == 0)
        return AVERROR_EOF;

    std::memcpy(destination, self.m_text.data() + self.m_position, count);
    self.m_position += count;
    if (self.m_position == self.m_text.size()) {
        TraceNote("[file_input] M3U8Info::FillReadBuffer read done");
        self.Wipe();
    }
    return static_cast<int>(count);
}

void M3U8Info::Wipe()
{
    if (!m_text.empty())
        explicit_bzero(m_text.data(), m_text.size());
    m_text.clear();
    m_position = 0;
}

} // namespace ztav
