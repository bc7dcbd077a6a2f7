#pragma once

#include <filesystem>
#include <optional>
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

/// The length of a file and the size of its first video stream's pictures (0 x 0 without one), as ffprobe reads them
/// from its headers; a file that it cannot read gives nothing.
struct ProbedFile
{
    int durationMs = 0;
    int width = 0;
    int height = 0;
};
std::optional<ProbedFile> probeFile(const std::filesystem::path& file);

/// A name to which nothing can be written, as on a full disk.
std::filesystem::path fullDiskPath(const std::string& name);

} // namespace test_support
