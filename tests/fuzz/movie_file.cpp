// A medium held in memory, as the movie engine opens it: the engine's file input takes media from memory only as
// playlist text, which its own reader serves to FFmpeg, so the bytes are the segments of a playlist, in Base64 data
// addresses of at most kSegmentBytes each. FFmpeg reads only segments whose names end in an extension of their
// format, so they are named as a platform names its files. The input reads it through, seeks and drains.

#include "tests/fuzz/support/movie_reading.h"
#include "tests/fuzz/support/target.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/base64.h>
}

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// FFmpeg's playlist reader takes lines of up to 4096 bytes.
constexpr std::size_t kSegmentBytes = 2048;

/// The first extension of the format that FFmpeg takes the bytes for; transport streams have none of their own.
std::string extensionOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize(size + AVPROBE_PADDING_SIZE);
    AVProbeData probe{"", bytes.data(), static_cast<int>(size), nullptr};
    const AVInputFormat* format = av_probe_input_format(&probe, 1);
    const std::string extensions = format && format->extensions ? format->extensions : "ts";
    return extensions.substr(0, extensions.find(','));
}

/// The decoder stops at the first "=", so the extension after it is only part of the name.
std::string dataAddress(const std::uint8_t* bytes, std::size_t size, const std::string& extension)
{
    std::vector<char> text(AV_BASE64_SIZE(size));
    av_base64_encode(text.data(), static_cast<int>(text.size()), bytes, static_cast<int>(size));
    return std::string("data:video/mp2t;base64,") + text.data() + "=." + extension;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const std::string extension = extensionOf(data, size);
    std::string playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    for (std::size_t start = 0; start < size; start += kSegmentBytes) {
        const std::size_t length = std::min(kSegmentBytes, size - start);
        playlist += "#EXTINF:1.0,\n" + dataAddress(data + start, length, extension) + '\n';
    }
    playlist += "#EXT-X-ENDLIST\n";
    readMovieThrough(playlist);
    return 0;
}
