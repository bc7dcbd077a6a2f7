#pragma once

#include <QString>

namespace ztcp {

/// Results of wavToMp3().
namespace mp3_conversion {
constexpr int kDone = 0;
/// The recording is too short to be worth scoring, or there is no encoder.
constexpr int kTooShort = -1;
constexpr int kBadParameters = -2;
/// The encoder failed, or gave nothing.
constexpr int kEncodeFailed = -3;
/// A file could not be read or written, or the recording is not 16-bit PCM.
constexpr int kFileError = -4;
} // namespace mp3_conversion

/// Encodes the samples of a WAV file's data chunk as MP3 at 128 kbit/s. Safe on any thread; it blocks until done.
int wavToMp3(const QString& wavPath, const QString& mp3Path);

} // namespace ztcp
