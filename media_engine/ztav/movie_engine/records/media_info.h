#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/records/rational.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace ztav {

/// The video and the sound of a file, or of a wanted output. Bit rates are in bit/s.
struct MediaInfo
{
    /// Like assignment, but keeps this record's last picture if `other` has none.
    void CopyFrom(const MediaInfo& other)
    {
        auto picture = other.lastVideoFrame ? other.lastVideoFrame : lastVideoFrame;
        *this = other;
        lastVideoFrame = std::move(picture);
    }

    bool hasVideo = false;
    int width = 0;
    int height = 0;
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    int bitRate = 0; ///< Of the whole file for an input; of the video for an output, where 0 is width × height.
    Rational frameRate;
    Rational videoTimeBase;
    std::int64_t videoFrameCount = 0; ///< -1 if the file tells no duration.
    AVCodecID videoCodecId = AV_CODEC_ID_NONE;
    std::int64_t videoDurationMs = 0;              ///< -1 if the file tells none.
    std::shared_ptr<const AVFrame> lastVideoFrame; ///< The picture that a file input decoded last.

    bool hasAudio = false;
    int audioBitRate = 0;
    int sampleRate = 0;
    int channels = 0;
    Rational audioTimeBase;
    std::uint64_t channelLayout = 0; ///< FFmpeg's channel mask; 0 is the usual layout for the count.
    AVCodecID audioCodecId = AV_CODEC_ID_NONE;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_U8;
    int frameSize = 0; ///< Samples per channel in one frame.
    std::int64_t audioDurationMs = 0;

    std::int64_t totalDurationMs = 0; ///< -1 if the file tells none.
};

} // namespace ztav
