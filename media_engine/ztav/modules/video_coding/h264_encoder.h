#pragma once

#include "media_engine/ztav/modules/video_coding/video_codec_interface.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <memory>

extern "C" {
#include <x264.h>
}

namespace ztav {

/// H.264 for low delay over x264: each picture comes out as its NAL units, each with its Annex B start code and
/// preceded by its size as a little-endian 16-bit number. Skips pictures after ones that overshoot the target bit
/// rate. Used by one thread at a time; the callback runs on it under the callback lock.
class H264Encoder : public VideoCodecEncoder
{
public:
    /// Each NAL unit stays below this, so that its size fits the prefix.
    static constexpr int kSliceMaxSize = 1200;

    /// What InitEncode() and SetRates() choose for a picture width and a target bit rate in kbit/s.
    struct RateControl
    {
        int adjustedBitrate = 0; ///< kbit/s
        int rateFactor = 0;
        int vbvMaxBitrate = 0; ///< kbit/s, also the buffer size in kbit
    };
    static RateControl RateControlFor(int width, int targetBitrate);

    H264Encoder();
    ~H264Encoder() override;

    int InitEncode(const VideoCodec* settings) override;
    int RegisterEncodeCompleteCallback(EncodedImageCallback* callback) override;
    int Release() override;
    int Encode(const I420VideoFrame& frame, const CodecSpecificInfo* info,
               const std::vector<VideoFrameType>* frameTypes) override;
    int SetChannelParameters(std::uint32_t, int) override { return kVideoCodecError; }
    int SetRates(std::uint32_t targetBitrate) override;
    int GetTargetBitrate(std::uint32_t* targetBitrate) const override;
    int SetPeriodicKeyFrames(bool) override { return kVideoCodecError; }
    int CodecConfigParameters(std::uint8_t*, int) override { return kVideoCodecError; }

    /// Frames a second over the last window of pictures; 0 until a window has closed.
    int measuredFramerate() const { return m_measuredFramerate; }

private:
    void CloseEncoder();
    /// The length of the output, or -1 when a NAL unit is too large for its prefix.
    int WriteNals(const x264_nal_t* nals, int count, bool& keyPicture);
    void UpdateDropCounter(bool keyPicture, int bytes);
    void CountInRateWindow(int bytes, std::int64_t nowMs);

    bool m_initialized = false;
    VideoCodec m_settings;
    CriticalSection m_callbackLock;
    EncodedImageCallback* m_callback = nullptr;
    CodecSpecificInfo m_info{VideoCodecType::H264};
    x264_param_t m_params{};
    x264_t* m_encoder = nullptr;
    x264_picture_t m_picture{};
    EncodedImage m_image;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    int m_dropCounter = 0;
    std::int64_t m_lastOutputMs = 0;
    int m_windowBytes = 0;
    int m_windowFrames = 0;
    std::int64_t m_windowStartMs = 0;
    int m_measuredFramerate = 0;
};

} // namespace ztav
