#pragma once

namespace ztav {

/// The audio file formats of the media file module, by the numbers that the voice engine's callers pass.
enum class FileFormat : int {
    Wav = 1,
    CompressedIlbc = 2,
    Refused = 3,
    PreEncoded = 4,
    Mp3 = 5,
    Ztm = 6,
    Pcm16kHz = 7,
    Pcm8kHz = 8,
    Pcm32kHz = 9,
};

/// Whether the file player and recorder take the number.
constexpr bool IsPlayableFileFormat(int format)
{
    return format >= 1 && format <= 9 && format != static_cast<int>(FileFormat::Refused);
}

} // namespace ztav
