/*
 * Turns a descriptor text into the address and content that a player opens, and prepares playlists
 * and keys for it. The fields are cut off the front of the text one after another, so they must
 * appear in the order in which readFields() asks for them. The mode then decides whether the
 * medium is the URL, the caller's buffer or a local file, and playlists pass through
 * rewritePlaylist() on the way. Key decoding stands apart from this path. Nothing is kept between
 * calls.
 */
#include "sdk/engine/input/data_source.h"

#include "sdk/engine/engine_log.h"
#include "sdk/engine/input/text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ztmp {
namespace {

constexpr std::string_view kTerminator = "????";
// Ends with the slash that rewritePlaylist() removes, so the slash sits at the match's start plus
// this length minus one.
constexpr std::string_view kAbsoluteKey = "#EXT-X-KEY:METHOD=AES-128,URI=\"/";

// A digit without an enumerator, such as 3, can still be held here; readDescriptor() then finds no
// case for it.
enum class PlayMode { Url = 0, PlaylistInMemory = 1, PlaylistFile = 2, Buffer = 4 };

struct Fields
{
    std::string url;
    std::string prefix;
    PlayMode mode = PlayMode::Url;
    std::string courseId;
};

struct Field
{
    std::string_view marker;
    const char* noMarker;
    const char* noTerminator;
};

constexpr Field kUrl{"url=", "url:not find the 'url=' ", "url:not find the ???? "};
constexpr Field kPrefix{"prefix=", "prefix:not find the 'prefix=' ", "prefix:not find the ???? "};
constexpr Field kPlayMode{"playmode=", "playmode:not find the 'playmode=' ", "playmode:not find the ???? "};
constexpr Field kCourseId{"courseid=", "[url]not find the 'courseid='\n", "[courseid]not find the ????\n"};

/// Takes the field and everything before it off `text`.
bool takeField(std::string_view& text, const Field& field, std::string& value)
{
    // Whatever stands before the marker is skipped. On failure `text` may already have lost the
    // marker, so the caller has to give up rather than try another field.
    const size_t marker = text.find(field.marker);
    if (marker == std::string_view::npos) {
        ZT_LOG_ERROR("%s", field.noMarker);
        return false;
    }
    text.remove_prefix(marker + field.marker.size());
    const size_t end = text.find(kTerminator);
    if (end == std::string_view::npos) {
        ZT_LOG_ERROR("%s", field.noTerminator);
        return false;
    }
    value = text.substr(0, end);
    text.remove_prefix(end + kTerminator.size());
    return true;
}

std::optional<Fields> readFields(std::string_view text)
{
    Fields fields;
    if (!takeField(text, kUrl, fields.url))
        return std::nullopt;
    if ((contains(fields.url, "rtmp://") || contains(fields.url, "RTMP://")) && !contains(fields.url, " live=1"))
        fields.url += " live=1";
    ZT_LOG_INFO("parse url:%s ", fields.url.c_str());

    if (!takeField(text, kPrefix, fields.prefix))
        return std::nullopt;
    if (!fields.prefix.empty() && fields.prefix.back() != '/')
        fields.prefix += '/';
    ZT_LOG_INFO("parse prefix:%s ", fields.prefix.c_str());

    std::string mode;
    if (!takeField(text, kPlayMode, mode))
        return std::nullopt;
    if (mode.size() != 1) {
        ZT_LOG_ERROR("playmode strLen:%d ", static_cast<int>(mode.size()));
        return std::nullopt;
    }
    // A single character that is no digit leaves the mode at Url.
    if (mode[0] >= '0' && mode[0] <= '9')
        fields.mode = static_cast<PlayMode>(mode[0] - '0');
    ZT_LOG_INFO("parse playMode:%d ", static_cast<int>(fields.mode));

    // The course id is asked for in this mode alone; if it is missing, the whole text counts as no
    // descriptor.
    if (fields.mode == PlayMode::PlaylistInMemory && !takeField(text, kCourseId, fields.courseId))
        return std::nullopt;
    return fields;
}

std::optional<std::string> readPlaylistFile(std::string_view url, const AppContext* events)
{
    if (startsWith(url, "file:") || startsWith(url, "FILE:"))
        url.remove_prefix(url.find(':') + 1);
    while (startsWith(url, "//"))
        url.remove_prefix(1);
    const std::string path(url);
    ZT_LOG_INFO("now open the local m3u8 file:%s ", path.c_str());

    std::ostringstream text;
    // Streaming a file buffer that yields no characters sets the fail bit, so an empty file is
    // treated like one that cannot be opened.
    if (std::ifstream file(path, std::ios::binary); file && text << file.rdbuf())
        return text.str();
    zt_report_hlsm3u8_open(events, events, path.c_str());
    ZT_LOG_ERROR("not open m3u8 file :%s ", path.c_str());
    return std::nullopt;
}

} // namespace

std::optional<DataSource> readDescriptor(std::string_view descriptor, std::string_view buffer, const AppContext* events)
{
    ZT_LOG_INFO("now start to parse path:%.*s ", static_cast<int>(descriptor.size()), descriptor.data());
    // readFields() works on its own copy of the view, so after a failure the descriptor is still
    // whole and can serve as the address.
    const std::optional<Fields> fields = readFields(descriptor);
    if (!fields)
        return DataSource{std::string(descriptor), std::string(buffer)};

    // A case that lacks its medium logs and breaks out, and a mode without a case passes by; both
    // reach the empty result below.
    switch (fields->mode) {
    case PlayMode::Url:
        return DataSource{fields->url};
    case PlayMode::PlaylistInMemory:
        if (!buffer.empty())
            return DataSource{fields->prefix, rewritePlaylist(buffer), fields->courseId};
        ZT_LOG_ERROR("now playmode = tyv buffer, but buffer is null ");
        break;
    case PlayMode::PlaylistFile:
        if (fields->url.empty())
            ZT_LOG_ERROR("now playmode = 2 tyv local hls, but url is null ");
        else if (const auto playlist = readPlaylistFile(fields->url, events))
            return DataSource{fields->prefix, rewritePlaylist(*playlist)};
        break;
    case PlayMode::Buffer:
        if (!buffer.empty())
            return DataSource{fields->prefix, std::string(buffer)};
        ZT_LOG_ERROR("now playmode = tyv buffer network ts, but buffer is null ");
        break;
    }
    return std::nullopt;
}

std::string rewritePlaylist(std::string_view playlist)
{
    std::string rewritten;
    rewritten.reserve(playlist.size());
    while (!playlist.empty()) {
        const std::string_view line = takeLine(playlist);
        // Marks where this line begins in the output, since the offsets found in `line` must be
        // shifted by it. "/a/1.ts" becomes "a/1.ts", and URI="/k" becomes URI="k".
        const size_t start = rewritten.size();
        rewritten += line;
        if (startsWith(line, "/") && (endsWith(line, ".ts\n") || endsWith(line, ".TS\n")))
            rewritten.erase(start, 1);
        else if (const size_t key = line.find(kAbsoluteKey); key != std::string_view::npos)
            rewritten.erase(start + key + kAbsoluteKey.size() - 1, 1);
    }
    return rewritten;
}

std::optional<HlsKey> decodeKey(std::string_view text)
{
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr size_t kGroup = 4;

    HlsKey key{};
    size_t count = 0;
    // Each group of four characters is decoded by itself, so a character outside the alphabet,
    // such as "=", ends its own group and not the text.
    for (size_t start = 0; start < text.size(); start += kGroup) {
        uint32_t bits = 0;
        int bitCount = 0;
        for (const char character : text.substr(start, kGroup)) {
            const size_t value = kAlphabet.find(character);
            if (value == std::string_view::npos)
                break;
            bits = bits << 6 | static_cast<uint32_t>(value);
            bitCount += 6;
            if (bitCount >= 8 && count < key.size()) {
                bitCount -= 8;
                key[count++] = static_cast<uint8_t>(bits >> bitCount);
            }
        }
    }
    if (std::all_of(key.begin(), key.end(), [](uint8_t byte) { return byte == 0xFF; }))
        return std::nullopt;
    return key;
}

} // namespace ztmp
