#pragma once

#include <filesystem>

namespace voice_bench {

/// voice-capture-cpu: processor seconds of a minute of 48 kHz stereo through the voice engine's capture path, with
/// the MP3 send codec and a recording to an MP3 file, over those of ffmpeg encoding the same sound to two MP3 files.
double captureRatio(const std::filesystem::path& speech16k);

} // namespace voice_bench
