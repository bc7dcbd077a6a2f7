#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ztav::test {

/// The sound of a media file, decoded by ffmpeg to interleaved 16-bit samples.
std::vector<std::int16_t> DecodedSound(const std::filesystem::path& file, int rateHz, int channels);

/// Has ffmpeg write raw interleaved samples into a file of any format that it can make, such as a WAV file with
/// `codec` "pcm_u8". Extra arguments come before the output's name.
std::filesystem::path WriteSoundFile(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                                     int rateHz, int channels, const std::vector<std::string>& outputArguments = {});

/// The coding module's record of that codec; a test failure when it has none.
AudioCodecInfo Codec(const char* name, int rateHz, int channels);

/// The bytes of a file.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

} // namespace ztav::test
