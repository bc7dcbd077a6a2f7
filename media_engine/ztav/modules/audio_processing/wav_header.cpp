/*
 * Validates a sound's parameters and serializes the matching header byte by byte, so the result
 * does not depend on the machine's byte order. The Put helpers take the output pointer by
 * reference and advance it, so the order of calls is the file layout.
 */
#include "media_engine/ztav/modules/audio_processing/wav_header.h"

#include <cstring>
#include <limits>

namespace ztav {

namespace {

constexpr std::uint32_t kFormatChunkSize = 16;

void PutTag(std::uint8_t*& out, const char* tag)
{
    std::memcpy(out, tag, 4);
    out += 4;
}

void Put16(std::uint8_t*& out, std::uint32_t value)
{
    *out++ = static_cast<std::uint8_t>(value);
    *out++ = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t*& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

bool CheckWavParameters(int channels, int sampleRateHz, WavFormat format, int bytesPerSample, std::uint32_t samples)
{
    // The channel test comes first, so the remainder is never taken by zero.
    if (channels < 1 || channels > 2 || sampleRateHz <= 0 || samples % static_cast<std::uint32_t>(channels) != 0)
        return false;
    switch (format) {
    case WavFormat::Pcm:
        if (bytesPerSample != 1 && bytesPerSample != 2)
            return false;
        break;
    case WavFormat::ALaw:
    case WavFormat::MuLaw:
        if (bytesPerSample != 1)
            return false;
        break;
    default:
        return false;
    }
    // Computed in 64 bits, since the 32-bit product could wrap and pass the limit below.
    const std::uint64_t dataBytes = std::uint64_t{samples} * static_cast<std::uint32_t>(bytesPerSample);
    const std::uint64_t byteRate = std::uint64_t{static_cast<std::uint32_t>(sampleRateHz)} * channels * bytesPerSample;
    constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
    return dataBytes + kWavHeaderSize - 8 <= kMax && byteRate <= kMax;
}

bool WriteWavHeader(std::uint8_t* buffer, std::size_t size, int channels, int sampleRateHz, WavFormat format,
                    int bytesPerSample, std::uint32_t samples)
{
    // Checking before the first write leaves the buffer untouched on failure and ensures that the
    // 32-bit products below fit.
    if (!buffer || size < kWavHeaderSize
        || !CheckWavParameters(channels, sampleRateHz, format, bytesPerSample, samples))
        return false;
    const auto blockAlign = static_cast<std::uint32_t>(channels * bytesPerSample);
    const std::uint32_t dataBytes = samples * static_cast<std::uint32_t>(bytesPerSample);
    std::uint8_t* out = buffer;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 16000 data bytes give 16036.
    Put32(out, static_cast<std::uint32_t>(kWavHeaderSize - 8) + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, kFormatChunkSize);
    Put16(out, static_cast<std::uint32_t>(format));
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRateHz));
    // Bytes per second: 48000 Hz stereo with 2-byte samples has a block of 4 bytes and gives
    // 192000.
    Put32(out, static_cast<std::uint32_t>(sampleRateHz) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, static_cast<std::uint32_t>(8 * bytesPerSample));
    PutTag(out, "data");
    Put32(out, dataBytes);
    return true;
}

} // namespace ztav
