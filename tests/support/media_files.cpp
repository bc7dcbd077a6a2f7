/*
 * Makes test media by building ffmpeg command lines and running them through runCommand. Numbers
 * are formatted by one helper, and output paths pass through another that places them and creates
 * their folders. The synthetic clips come from ffmpeg's lavfi sources and need no input files,
 * while the encrypted playlist is cut from an existing one.
 */
#include "tests/support/media_files.h"

#include "tests/support/command.h"
#include "tests/support/files.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {
namespace {

template <typename... Pieces>
std::string text(const Pieces&... pieces)
{
    std::ostringstream stream;
    // The classic locale keeps a filter's numbers readable to ffmpeg: 0.5 never becomes 0,5, nor
    // 44100 a grouped 44,100.
    stream.imbue(std::locale::classic());
    (stream << ... << pieces);
    return stream.str();
}

fs::path prepareOutput(const fs::path& path)
{
    const fs::path absolute = path.is_absolute() ? path : scratchDir() / path;
    fs::create_directories(absolute.parent_path());
    return absolute;
}

void append(std::vector<std::string>& arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
}

} // namespace

std::string ffmpeg(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {"ffmpeg", "-loglevel", "error", "-y"};
    append(command, arguments);
    CommandResult result = runCommand(command);
    // The message takes the last argument for the output file, so the list must not be empty.
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg could not make " + arguments.back());
    return std::move(result.output);
}

double probeSeconds(const fs::path& path)
{
    const std::string output =
        runCommand({"ffprobe", "-loglevel", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path})
            .output;
    double seconds = 0;
    // A failed probe prints no number, so the parse fails too and the exit code needs no check of
    // its own. The newline after the number is ignored.
    if (std::from_chars(output.data(), output.data() + output.size(), seconds).ec != std::errc())
        throw std::runtime_error("ffprobe could not read " + path.string());
    return seconds;
}

fs::path makeTone(const fs::path& path, const Tone& tone)
{
    const fs::path output = prepareOutput(path);
    ffmpeg({"-f", "lavfi", "-i",
            text("aevalsrc=0.5*sin(2*PI*", tone.frequency, "*t):s=", tone.sampleRate, ":d=", tone.seconds,
                 ":c=", tone.channels, "c"),
            output});
    return output;
}

fs::path makeFlashAndBeepClip(const fs::path& path, const Clip& clip)
{
    // The bounds sit just under 0.5 and 0.7 so that rounding cannot move a frame lying on either:
    // one at 0.5 s is white, one at 0.7 s is not. Picture and sound share this expression, which
    // keeps them in step.
    const std::string duringFlash = "between(mod(t,1),0.4999,0.6999)";
    std::string pictures =
        text("color=c=", clip.color, ":s=", clip.width, "x", clip.height, ":r=", clip.framesPerSecond,
             ":d=", clip.seconds, ",drawbox=c=white:t=fill:enable='", duringFlash, "'");
    // A frame stays if it is near the flash or its number divides by 3 or 7. At 25 frames a
    // second, 0, 3, 6, 7 and 9 stay, then 11 to 19 without a gap.
    if (clip.variableFrameRate)
        pictures += ",select='between(mod(t,1),0.4,0.8)+not(mod(n,3))+not(mod(n,7))'";

    std::vector<std::string> arguments = {"-f", "lavfi", "-i", pictures};
    if (clip.withSound) {
        append(arguments, {"-f", "lavfi", "-i",
                           text("aevalsrc='0.5*sin(2*PI*1000*t)*", duringFlash, "':s=44100:c=stereo:d=", clip.seconds),
                           "-c:a", "aac"});
    }
    const fs::path output = prepareOutput(path);
    // The vfr mode keeps the uneven times instead of filling gaps with repeated frames. n_forced
    // counts the key frames forced so far, so the next falls due at 0, 1, 2 seconds and so on.
    append(arguments, {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-fps_mode", "vfr",
                       "-force_key_frames", "expr:gte(t,n_forced)", output});
    ffmpeg(arguments);
    return output;
}

EncryptedHls makeEncryptedHls(const fs::path& source, const fs::path& folder, const std::string& urlPrefix,
                              int segmentSeconds)
{
    EncryptedHls hls;
    hls.playlistPath = prepareOutput(folder / "index.m3u8");
    // The explicit length is needed because a zero byte would otherwise end the string.
    hls.key = std::string("\x00\x91\x22\xb3\x44\xd5\x66\xf7\x08\x99\x0a\xbb\x4c\xdd\x6e\xff", 16);

    const fs::path output = hls.playlistPath.parent_path();
    const fs::path keyFile = writeFile(output / "media.key", hls.key);
    // The first line is the key's address as the playlist states it, the second the file from
    // which ffmpeg reads the key.
    const fs::path keyInfo = writeFile(output / "key_info", text(urlPrefix, "media.key\n", keyFile.string(), "\n"));
    // Copied video can be cut only at key frames, so segments run longer than asked if the source
    // has too few.
    ffmpeg({"-i", source, "-c", "copy", "-hls_time", text(segmentSeconds), "-hls_playlist_type", "vod",
            "-hls_key_info_file", keyInfo, "-hls_base_url", urlPrefix, "-hls_segment_filename", output / "segment%d.ts",
            hls.playlistPath});
    fs::remove(keyInfo);
    hls.playlist = readFile(hls.playlistPath);
    return hls;
}

} // namespace test_support
