#pragma once

#include "media_engine/ztav/modules/video_coding/video_encoder_holder.h"
#include "media_engine/ztav/modules/video_processing/video_processing_module.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/video_engine/frame_provider.h"
#include "media_engine/ztav/video_engine/video_engine.h"

#include <memory>

namespace ztav {

/// The engine's one video encoder: keeps the send codec settings in its holder and decimates frames to their rate.
/// It starts not sending and nothing switches it on, so the frames that a connected device delivers are dropped;
/// camera recordings encode through their output writer instead. Any thread.
class VideoEngineEncoder final : public VideoEngineFrameCallback, private EncodedImageCallback
{
public:
    VideoEngineEncoder();
    ~VideoEngineEncoder() override;

    /// Prepares the holder with its I420 defaults; false when that fails or was done before.
    bool Init();
    /// Settings that passed the validity check; -1, and the encoder left paused, when they are refused.
    int SetEncoder(const VideoCodec& settings);
    int GetEncoder(VideoCodec& settings) const;
    void Pause();
    void Restart();
    bool IsPaused();
    /// Only switching scaling off is supported.
    int ScaleInputImage(bool enable);
    /// Stores the observer, which is never called; -1 for a second one.
    int RegisterCodecObserver(VideoEngineEncoderObserver* observer);

    /// Never sending, the encoder drops the frame.
    void DeliverFrame(int, I420VideoFrame&) override {}
    void DelayChanged(int, int) override {}
    void ProviderDestroyed(int) override {}

private:
    int Encoded(const EncodedImage&, const CodecSpecificInfo*, const FragmentationHeader*) override { return 0; }

    CriticalSection m_callbackLock;
    CriticalSection m_dataLock;
    const std::unique_ptr<VideoEncoderHolder> m_holder = VideoEncoderHolder::Create();
    const std::unique_ptr<VideoProcessingModule> m_processing;
    bool m_paused = false;
    VideoEngineEncoderObserver* m_observer = nullptr;
};

} // namespace ztav
