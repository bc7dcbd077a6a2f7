#pragma once

#include <cstddef>
#include <cstdint>

namespace ztav {

/// The format tags of a WAV file's format chunk that the engine reads and writes.
enum class WavFormat : std::uint16_t { Pcm = 1, ALaw = 6, MuLaw = 7 };

constexpr std::size_t kWavHeaderSize = 44;

/// Whether a canonical header can describe this sound: PCM of 1 or 2 bytes a sample, A-law and mu-law of 1, and a
/// sample count (over all channels) that fills whole frames and a data chunk below 4 GiB.
bool CheckWavParameters(int channels, int sampleRateHz, WavFormat format, int bytesPerSample, std::uint32_t samples);

/// Writes the 44-byte RIFF header with one format chunk and the data chunk's header, little-endian. `samples` counts
/// those of all channels. False, with nothing written, for parameters that CheckWavParameters() refuses or a short
/// buffer.
bool WriteWavHeader(std::uint8_t* buffer, std::size_t size, int channels, int sampleRateHz, WavFormat format,
                    int bytesPerSample, std::uint32_t samples);

} // namespace ztav
