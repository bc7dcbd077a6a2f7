#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ztc {

enum class MediaType {
    Unspecified = 0,
    Audio = 1,
    Video = 2,
    Empty = 3, ///< Silence that only takes up time.
};

/// One slice of a narration track: a stretch of a media file. Times are milliseconds inside that file.
struct MediaResource
{
    MediaType type = MediaType::Unspecified;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t maxEndTime = 0; ///< The length of the file.
    std::string res;             ///< The source file, in the courseware's resources.
    std::string genRes;          ///< The file that is played, in its primary resources.
    std::string name;

    // What the player's host supplies in place of a file. Not stored.
    std::string contentText;
    std::string contentExtra;
    std::vector<std::uint8_t> contentData;

    std::int64_t GetDuration() const { return endTime - startTime; }
};

} // namespace ztc
