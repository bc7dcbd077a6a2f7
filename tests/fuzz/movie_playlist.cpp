// An HLS playlist as the editor's playback channels hand it to the movie engine: the first line is the service
// prefix that comes with it, the rest the playlist text. The engine puts the prefix before its segments and keys,
// and its file input reads it through, seeks and drains. Segments and keys that the text itself carries ("data:"
// addresses, in the clear or under AES-128) are read; whatever it names elsewhere stays out of reach.

#include "media_engine/ztav/facade/playlist_rewriter.h"
#include "media_engine/ztav/movie_engine/file/m3u8_info.h"
#include "tests/fuzz/support/movie_reading.h"
#include "tests/fuzz/support/target.h"

#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos)
        return -1;
    // The engine takes the text as a C string, and any other text for the name of a file.
    std::string text(bytes.substr(lineEnd + 1));
    text.resize(std::strlen(text.c_str()));
    if (!ztav::IsPlaylistText(text))
        return -1;
    readMovieThrough(ztav::RewritePlaylist(text, std::string(bytes.substr(0, lineEnd))));
    return 0;
}
