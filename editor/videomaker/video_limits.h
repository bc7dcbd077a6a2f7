#pragma once

#include <QtGlobal>

/// What the video of a video courseware may be. Each limit is allowed itself.
namespace video_limits {

constexpr qint64 kMaxFileBytes = 1024LL * 1024 * 1024;
/// Frames per second.
constexpr int kMaxFrameRate = 30;
/// Bits per second.
constexpr int kMaxBitRate = 1572864;
/// What the media layer reports as the duration of a file that states none, in milliseconds.
constexpr qint64 kUnknownDuration = 2147483647;

enum class Verdict { Fits, FrameRateTooHigh, BitRateTooHigh };

/// The frame rate is judged first; media without video have neither limit.
constexpr Verdict judge(bool isVideo, int frameRate, int bitRate)
{
    if (!isVideo)
        return Verdict::Fits;
    if (frameRate > kMaxFrameRate)
        return Verdict::FrameRateTooHigh;
    if (bitRate > kMaxBitRate)
        return Verdict::BitRateTooHigh;
    return Verdict::Fits;
}

} // namespace video_limits
