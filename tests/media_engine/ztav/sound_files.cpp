#include "tests/media_engine/ztav/sound_files.h"

#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace ztav::test {

std::vector<std::int16_t> DecodedSound(const std::filesystem::path& file, int rateHz, int channels)
{
    const std::string raw = test_support::ffmpeg({"-i", file.string(), "-vn", "-f", "s16le", "-ar",
                                                  std::to_string(rateHz), "-ac", std::to_string(channels), "-"});
    std::vector<std::int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

std::filesystem::path WriteSoundFile(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                                     int rateHz, int channels, const std::vector<std::string>& outputArguments)
{
    const std::filesystem::path raw = test_support::scratchDir() / (file.filename().string() + ".raw");
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    std::vector<std::string> arguments = {
        "-f", "s16le", "-ar", std::to_string(rateHz), "-ac", std::to_string(channels), "-i", raw.string()};
    arguments.insert(arguments.end(), outputArguments.begin(), outputArguments.end());
    const std::filesystem::path target = file.is_absolute() ? file : test_support::scratchDir() / file;
    arguments.push_back(target.string());
    test_support::ffmpeg(arguments);
    return target;
}

AudioCodecInfo Codec(const char* name, int rateHz, int channels)
{
    AudioCodecInfo codec;
    EXPECT_EQ(Acm::CodecByName(name, codec, rateHz, channels), 0) << name;
    return codec;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace ztav::test
