#pragma once

#include "media_engine/ztav/modules/module.h"
#include "media_engine/ztav/modules/video_coding/video_codec_interface.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <memory>

namespace ztav {

/// Owns the encoder that the engine sends with and replaces it when the settings change. Starts with the I420
/// defaults and no encoder until InitDefault(). Operations answer 0 or -1 unless they pass an encoder's result on.
/// Any thread; the lock is recursive, so the encoder's callback may call back in.
class VideoEncoderHolder : public Module
{
public:
    static std::unique_ptr<VideoEncoderHolder> Create();

    VideoEncoderHolder();
    ~VideoEncoderHolder() override;

    int32_t ChangeUniqueId(int32_t) override { return 0; }
    int32_t TimeUntilNextProcess() override;
    int32_t Process() override { return 0; }

    /// Makes an encoder for the stored settings; the registered callback is not handed to it.
    virtual int InitDefault();
    /// Keeps the running encoder for settings that compare equal. A failure keeps the old encoder and settings.
    virtual int SetSendCodec(const VideoCodec& settings);
    virtual int GetSendCodec(VideoCodec* settings) const;
    /// In kbit/s.
    virtual int SetRates(std::uint32_t targetBitrate);
    virtual int GetTargetBitrate(std::uint32_t* targetBitrate) const;
    /// Borrows the callback, also for later encoders.
    virtual int RegisterEncodeCompleteCallback(EncodedImageCallback* callback);
    virtual int Encode(const I420VideoFrame& frame, const CodecSpecificInfo* info);

private:
    mutable CriticalSection m_lock;
    bool m_initialized = false;
    VideoCodec m_settings;
    EncodedImageCallback* m_callback = nullptr;
    std::unique_ptr<VideoCodecEncoder> m_encoder;
};

} // namespace ztav
