#pragma once

#include <filesystem>
#include <string>
#include <vector>

// For the tests of what writes media.
namespace test_support {

/// What the ffmpeg command finds in a file. Times are in ms.
std::vector<int> flashStarts(const std::filesystem::path& movie);
std::vector<int> beepStarts(const std::filesystem::path& movie);
int soundLengthMs(const std::filesystem::path& movie);
int pictureCount(const std::filesystem::path& movie);
/// One of 'k' (black), 'w', 'r', 'g' and 'b' for the pixel at that time.
char colorAt(const std::filesystem::path& movie, int timeMs, int x, int y);
/// Such as "aac,h264".
std::string codecs(const std::filesystem::path& movie);

/// A name to which nothing can be written, as on a full disk.
std::filesystem::path fullDiskPath(const std::string& name);

} // namespace test_support
