#pragma once

#include <QMetaType>
#include <QSize>

namespace ztcm {

enum class MediaStatus {
    NoMedia = 0,
    Loading = 1, ///< Only in the player library, where opening is asynchronous.
    Loaded = 2,
    Seeking = 3,
    SeekDone = 4,
};

enum class MediaState { Playing = 0, Paused = 1, Stopped = 2 };

/// Codes of the players' `error` signal. The player library also passes its engine's negative codes on.
namespace media_error {
constexpr int kStart = -1;
constexpr int kLoadingTimeout = 3;
constexpr int kChannel = 6;
constexpr int kOpen = 7;
constexpr int kResume = 8;
constexpr int kSeek = 9;
} // namespace media_error

/// The end time that plays a medium to its own end.
constexpr qint64 kToMediaEnd = -1;

/// The customary tolerance within which a seek is not worth making.
constexpr uint kSeekToleranceMs = 5;

/// What the engine knows of an open medium.
struct MediaInfo
{
    /// Any other codec keeps the engine's number.
    static constexpr int kH264 = 1;
    static constexpr int kMp3 = 1;
    static constexpr int kAac = 2;

    int videoCodec = 0;
    int videoBitRate = 0;
    int videoFrameRate = 0;
    int audioCodec = 0;
    int audioBitRate = 0;
    int audioSampleRate = 0;
    qint64 duration = 0; ///< In ms; the largest int when the medium states none.
    QSize resolution{0, 0};
    bool isVideo = false;
};

} // namespace ztcm

Q_DECLARE_METATYPE(ztcm::MediaStatus)
Q_DECLARE_METATYPE(ztcm::MediaState)
