/*
 * Rewrites a playlist line by line, putting the prefix before segment lines and key paths and
 * copying the rest.
 */
#include "media_engine/ztav/facade/playlist_rewriter.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace ztav {
namespace {

bool StartsWith(std::string_view line, std::string_view tag)
{
    return line.substr(0, tag.size()) == tag;
}

} // namespace

std::string RewritePlaylist(const std::string& playlist, std::string prefix)
{
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    // The paths bring their own slash, so 'a\b\' becomes 'a/b'. A prefix of slashes alone becomes
    // empty, as npos + 1 is 0.
    prefix.erase(prefix.find_last_not_of('/') + 1);

    std::string rewritten;
    std::istringstream lines(playlist);
    bool isSegment = false;
    for (std::string line; std::getline(lines, line);) {
        if (StartsWith(line, "#EXT-X-KEY")) {
            line.erase(std::remove(line.begin(), line.end(), '\\'), line.end());
            // Only the first slash in the line gets the prefix.
            if (const std::size_t path = line.find('/'); path != std::string::npos)
                line.insert(path, prefix);
        }
        // Tested before the flag is renewed, so it speaks of the previous line: whatever follows
        // #EXTINF: is taken as the segment.
        if (isSegment)
            line.insert(0, prefix);
        isSegment = StartsWith(line, "#EXTINF:");
        rewritten += line + '\n';
    }
    return rewritten;
}

} // namespace ztav
