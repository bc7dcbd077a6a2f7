/*
 * Forwards the engine's calls to the current encoder under one lock and swaps that encoder when
 * the settings change. InitDefault() has to succeed first; until then the calls that need the
 * encoder or the settings answer -1. A new encoder is set up completely in a local variable before
 * it takes the old one's place. Encode() holds the lock throughout, so another thread cannot swap
 * the encoder in the middle of a picture.
 */
#include "media_engine/ztav/modules/video_coding/video_encoder_holder.h"

#include "media_engine/ztav/modules/video_coding/video_codec_database.h"
#include "media_engine/ztav/modules/video_coding/video_codec_factory.h"

namespace ztav {

namespace {

constexpr int32_t kProcessIntervalMs = 1000;

} // namespace

std::unique_ptr<VideoEncoderHolder> VideoEncoderHolder::Create()
{
    return std::make_unique<VideoEncoderHolder>();
}

VideoEncoderHolder::VideoEncoderHolder()
{
    VideoCodecDatabase::CodecByType(VideoCodecType::I420, &m_settings);
}

VideoEncoderHolder::~VideoEncoderHolder() = default;

int32_t VideoEncoderHolder::TimeUntilNextProcess()
{
    // Constant, however much time has passed, since Process() has no work to do.
    return kProcessIntervalMs;
}

int VideoEncoderHolder::InitDefault()
{
    CriticalSectionScope lock(m_lock);
    // A second call fails and leaves the running encoder as it is.
    if (m_initialized)
        return -1;
    auto encoder = CreateVideoEncoder(m_settings.codecType);
    if (!encoder || encoder->InitEncode(&m_settings) < 0)
        return -1;
    m_encoder = std::move(encoder);
    m_initialized = true;
    return 0;
}

int VideoEncoderHolder::SetSendCodec(const VideoCodec& settings)
{
    CriticalSectionScope lock(m_lock);
    if (!m_initialized)
        return -1;
    // The stored settings are not updated here, so GetSendCodec() still reports the old values of
    // fields that the comparison leaves out.
    if (VideoCodecDatabase::SameSettings(m_settings, settings))
        return 0;
    auto encoder = CreateVideoEncoder(settings.codecType);
    // The stored callback moves on to the new encoder; it is null if none was registered yet.
    if (!encoder || encoder->InitEncode(&settings) < 0 || encoder->RegisterEncodeCompleteCallback(m_callback) < 0)
        return -1;
    // Destroys the old encoder, which is why it comes after the last step that can fail.
    m_encoder = std::move(encoder);
    m_settings = settings;
    return 0;
}

int VideoEncoderHolder::GetSendCodec(VideoCodec* settings) const
{
    CriticalSectionScope lock(m_lock);
    if (!m_initialized || !settings)
        return -1;
    *settings = m_settings;
    return 0;
}

int VideoEncoderHolder::SetRates(std::uint32_t targetBitrate)
{
    CriticalSectionScope lock(m_lock);
    if (!m_initialized || !m_encoder)
        return -1;
    // The rate goes to the encoder only; m_settings keeps the one from the last setup.
    return m_encoder->SetRates(targetBitrate);
}

int VideoEncoderHolder::GetTargetBitrate(std::uint32_t* targetBitrate) const
{
    CriticalSectionScope lock(m_lock);
    if (!m_initialized || !m_encoder)
        return -1;
    return m_encoder->GetTargetBitrate(targetBitrate);
}

int VideoEncoderHolder::RegisterEncodeCompleteCallback(EncodedImageCallback* callback)
{
    CriticalSectionScope lock(m_lock);
    if (!m_initialized)
        return -1;
    // Stored before the encoder answers, so later encoders get it even if this one refuses.
    m_callback = callback;
    return m_encoder->RegisterEncodeCompleteCallback(callback);
}

int VideoEncoderHolder::Encode(const I420VideoFrame& frame, const CodecSpecificInfo* info)
{
    CriticalSectionScope lock(m_lock);
    if (!m_initialized)
        return -1;
    return m_encoder->Encode(frame, info, nullptr);
}

} // namespace ztav
