#pragma once

#include <cstddef>
#include <cstdint>

/// The byte layout of the engine's voice container: an 11-byte file header, then tags of about 200 ms of encoded
/// frames, each followed by its own size so that the file can be walked from its end. Integers are big-endian.
namespace ztav::ztm {

constexpr std::size_t kFileHeaderSize = 7;
constexpr std::size_t kPreviousTagSizeSize = 4;
constexpr std::size_t kTagHeaderSize = 11;
constexpr std::size_t kTagSizeSize = 4;
constexpr std::size_t kFrameLengthSize = 2;
/// The largest payload that a reader takes.
constexpr std::uint32_t kMaxTagPayload = 1024;
/// A tag is written once it holds this much sound.
constexpr std::uint32_t kTagDurationMs = 200;
constexpr std::uint8_t kEncryptedBit = 0x20;
constexpr std::uint8_t kTagTypeMask = 0x1F;

enum class CodecId : std::uint8_t { Opus16k = 0, Opus8k = 1, Ilbc = 2, Amr = 3, AmrWb = 4, AacEld = 5 };

inline void Put16(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 8);
    out[1] = static_cast<std::uint8_t>(value);
}

inline void Put24(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 16);
    Put16(out + 1, value);
}

inline void Put32(std::uint8_t* out, std::uint32_t value)
{
    Put16(out, value >> 16);
    Put16(out + 2, value);
}

inline std::uint32_t Get16(const std::uint8_t* in)
{
    return std::uint32_t{in[0]} << 8 | in[1];
}

inline std::uint32_t Get24(const std::uint8_t* in)
{
    return std::uint32_t{in[0]} << 16 | Get16(in + 1);
}

inline std::uint32_t Get32(const std::uint8_t* in)
{
    return Get16(in) << 16 | Get16(in + 2);
}

} // namespace ztav::ztm
