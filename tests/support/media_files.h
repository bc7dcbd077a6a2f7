#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Media made by the ffmpeg command. A path's suffix picks the format, and a relative path lies in scratchDir().
// Each function throws when ffmpeg fails.
namespace test_support {

/// Runs ffmpeg quietly and returns its standard output.
std::string ffmpeg(const std::vector<std::string>& arguments);

/// The length of a media file in seconds, as ffprobe sees it.
double probeSeconds(const std::filesystem::path& path);

struct Tone
{
    double seconds = 1;
    int frequency = 440;
    int sampleRate = 44100;
    int channels = 2;
};

/// A sine tone at half of full scale.
std::filesystem::path makeTone(const std::filesystem::path& path, const Tone& tone = {});

struct Clip
{
    double seconds = 2;
    int width = 320;
    int height = 180;
    int framesPerSecond = 25;
    bool withSound = true;
    bool variableFrameRate = false; ///< Drops pictures irregularly, but none near the start of a flash.
    std::string color = "black";    ///< What shows between the flashes, in ffmpeg's notation.
};

/// H.264 and AAC. From 0.5 s to 0.7 s of every second the picture is white and a 1000 Hz beep sounds; in between it is
/// silent. There is a key frame each second.
std::filesystem::path makeFlashAndBeepClip(const std::filesystem::path& path, const Clip& clip = {});

struct EncryptedHls
{
    std::filesystem::path playlistPath; ///< "index.m3u8", beside "segment<n>.ts" and "media.key".
    std::string playlist;               ///< Its text.
    std::string key;                    ///< The 16 key bytes.
};

/// Cuts `source` into AES-128 segments in `folder`. The playlist puts `urlPrefix` before every file name.
EncryptedHls makeEncryptedHls(const std::filesystem::path& source, const std::filesystem::path& folder,
                              const std::string& urlPrefix = "/", int segmentSeconds = 1);

} // namespace test_support
