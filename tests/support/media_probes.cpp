/*
 * Measures media by having ffmpeg reduce it to raw bytes, so that a position or a count in the
 * output gives a time or a number of pictures. Flashes and beeps share one onset search over those
 * bytes. Facts that need no decoding come from ffprobe's text instead.
 */
#include "tests/support/media_probes.h"

#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace test_support {
namespace {

// Follows from the 8000 Hz to which the sound is resampled; the two must change together.
constexpr int kSamplesPerMs = 8;

/// One byte for each sample, 128 being silence.
std::string sound(const fs::path& movie)
{
    // first_pts=0 pads or trims the start so that the first byte is time zero, and byte 4000 is
    // then 500 ms.
    return ffmpeg({"-i", movie, "-vn", "-af", "aresample=8000:first_pts=0", "-ac", "1", "-f", "u8", "-"});
}

/// The times at which `isOn` begins to hold after it has not for 100 ms.
template <typename Predicate>
std::vector<int> onsets(const std::string& values, int valuesPerMs, Predicate isOn)
{
    std::vector<int> times;
    // Far enough before zero that something already on in the first millisecond counts as an
    // onset.
    int lastOnMs = -1000;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int timeMs = static_cast<int>(i) / valuesPerMs;
        // Without the cast, a white 255 would be negative where char is signed.
        if (!isOn(static_cast<std::uint8_t>(values[i])))
            continue;
        // The gap is counted from the last value that was on, so a beep's passes through silence
        // start nothing new. After a flash ending at 699 ms, one at 1500 ms is 801 ms later and
        // counts.
        if (timeMs - lastOnMs > 100)
            times.push_back(timeMs);
        lastOnMs = timeMs;
    }
    return times;
}

} // namespace

std::vector<int> flashStarts(const fs::path& movie)
{
    // The middle 8 by 8 pixels are averaged into one byte, and fps=1000 repeats pictures so that
    // each byte stands for one millisecond.
    const std::string brightness =
        ffmpeg({"-i", movie, "-an", "-vf", "crop=8:8,scale=1:1,format=gray,fps=1000", "-f", "rawvideo", "-"});
    return onsets(brightness, 1, [](int value) { return value > 220; });
}

std::vector<int> beepStarts(const fs::path& movie)
{
    return onsets(sound(movie), kSamplesPerMs, [](int value) { return std::abs(value - 128) > 16; });
}

int soundLengthMs(const fs::path& movie)
{
    return static_cast<int>(sound(movie).size()) / kSamplesPerMs;
}

int pictureCount(const fs::path& movie)
{
    // Each picture shrinks to a single byte, and passthrough neither repeats nor drops any, so the
    // size is the count.
    return static_cast<int>(
        ffmpeg({"-i", movie, "-an", "-fps_mode", "passthrough", "-vf", "scale=1:1,format=gray", "-f", "rawvideo", "-"})
            .size());
}

char colorAt(const fs::path& movie, int timeMs, int x, int y)
{
    const std::string rgb =
        ffmpeg({"-ss", std::to_string(timeMs) + "ms", "-i", movie, "-frames:v", "1", "-vf",
                "format=rgb24,crop=1:1:" + std::to_string(x) + ":" + std::to_string(y), "-f", "rawvideo", "-"});
    // at() throws when ffmpeg gave no picture, as for a time past the end.
    const auto bit = [&rgb](std::size_t i) { return static_cast<std::uint8_t>(rgb.at(i)) > 100 ? 1 << i : 0; };
    // Red adds 1, green 2 and blue 4 to the index. Yellow is 1 + 2 = 3, which gives '?', as do the
    // other mixtures of two.
    return "krg?b??w"[bit(0) | bit(1) | bit(2)];
}

std::optional<ProbedFile> probeFile(const fs::path& file)
{
    const CommandResult probed = runCommand({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                             "format=duration:stream=width,height", "-of", "default=nw=1", file});
    if (probed.exitCode != 0)
        return std::nullopt;
    ProbedFile facts;
    std::istringstream lines(probed.output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        // A duration of N/A would make stod throw, so it leaves 0. A value of 2.040000 becomes
        // 2040.
        if (key == "duration" && value != "N/A")
            facts.durationMs = static_cast<int>(std::lround(std::stod(value) * 1000));
        else if (key == "width")
            facts.width = std::stoi(value);
        else if (key == "height")
            facts.height = std::stoi(value);
    }
    return facts;
}

std::string codecs(const fs::path& movie)
{
    std::string names =
        runCommand({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "default=nw=1:nk=1", movie})
            .output;
    std::replace(names.begin(), names.end(), '\n', ',');
    // Drops the comma left by the last newline. With no streams the length wraps to a huge value,
    // and substr still returns an empty string.
    return names.substr(0, names.size() - 1);
}

fs::path fullDiskPath(const std::string& name)
{
    const fs::path path = scratchDir() / name;
    // The device accepts being opened but fails each write with "no space left". Creating the link
    // throws if the name is already taken.
    fs::create_symlink("/dev/full", path);
    return path;
}

} // namespace test_support
