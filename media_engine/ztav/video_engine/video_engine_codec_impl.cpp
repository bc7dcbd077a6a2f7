// The codec interface: the codec list and the encoder's send settings.
#include "media_engine/ztav/modules/video_coding/video_codec_database.h"
#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/video_engine/video_engine_impl.h"

#include <strings.h>

#include <cstring>

namespace ztav {
namespace {

// Both limits are inclusive and IsValid applies them to codecs other than RED, ULPFEC and I420: a
// rate of 30 passes and 29 is refused, a target of 1600 passes and 1601 is refused.
constexpr std::uint32_t kMinBitrate = 30;
constexpr std::uint32_t kMaxTargetBitrate = 1600;

// Compares only as many characters as the prefix has, so "H264" and "H264-X" both match while
// "H26" fails at its terminating zero. Case counts, so "h264" does not match.
bool StartsWith(const char* name, const char* prefix)
{
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

bool StartsWithAnyCase(const char* name, const char* prefix)
{
    return strncasecmp(name, prefix, std::strlen(prefix)) == 0;
}

// SetSendCodec calls this before the validity check, so refused settings reach the log too, and
// nothing here may rely on a field being in range.
void LogSettings(const VideoCodec& codec)
{
    ZTAV_LOG(Info) << "CodecType " << static_cast<int>(codec.codecType) << ", pl_type "
                   << static_cast<int>(codec.plType) << ", resolution " << codec.width << " x " << codec.height
                   << ", start br " << codec.startBitrate << ", min br " << codec.minBitrate << ", max br "
                   << codec.maxBitrate << ", max fps " << static_cast<int>(codec.maxFramerate) << ", max qp "
                   << codec.qpMax << ", number of streams " << static_cast<int>(codec.numberOfSimulcastStreams);
    if (codec.codecType == VideoCodecType::H264) {
        ZTAV_LOG(Info) << "H264 specific settings";
        ZTAV_LOG(Info) << "profile: " << codec.h264.profile << ", framedropping: " << codec.h264.frameDroppingOn
                       << ", keyFrameInterval: " << codec.h264.keyFrameInterval << ", spslen: " << codec.h264.spsLength
                       << ", ppslen: " << codec.h264.ppsLength;
    }
    if (codec.codecType == VideoCodecType::VP8) {
        ZTAV_LOG(Info) << "VP8 specific settings";
        ZTAV_LOG(Info) << "pictureLossIndicationOn " << codec.vp8.pictureLossIndicationOn << ", feedbackModeOn "
                       << codec.vp8.feedbackModeOn << ", complexity " << codec.vp8.complexity << ", resilience "
                       << codec.vp8.resilience << ", numberOfTemporalLayers "
                       << static_cast<int>(codec.vp8.numberOfTemporalLayers) << ", keyFrameinterval "
                       << codec.vp8.keyFrameInterval;
        // The stream count has not been checked yet, so the loop also stops at
        // kMaxSimulcastStreams to stay inside the array.
        for (int i = 0; i < codec.numberOfSimulcastStreams && i < VideoCodec::kMaxSimulcastStreams; ++i) {
            const SimulcastStream& stream = codec.simulcastStream[i];
            ZTAV_LOG(Info) << "Stream " << stream.width << " x " << stream.height;
            ZTAV_LOG(Info) << "Temporal layers " << static_cast<int>(stream.numberOfTemporalLayers) << ", min br "
                           << stream.minBitrate << ", target br " << stream.targetBitrate << ", max br "
                           << stream.maxBitrate << ", qp max " << stream.qpMax;
        }
    }
}

/// The name must fit the type; RED and ULPFEC need nothing else.
bool NameFitsType(const VideoCodec& codec, bool& complete)
{
    // Stays false unless the case below sets it, and then IsValid skips the payload type, size and
    // rate checks.
    complete = false;
    switch (codec.codecType) {
    case VideoCodecType::VP8:
        // Comparing four characters takes in the terminating zero, so the name must be exactly
        // "VP8"; "VP8X" fails, unlike the H264 and I420 cases, which accept a longer name.
        return std::strncmp(codec.plName, "VP8", 4) == 0;
    case VideoCodecType::H264:
        return StartsWith(codec.plName, "H264");
    case VideoCodecType::I420:
        return StartsWith(codec.plName, "I420");
    case VideoCodecType::Generic:
        // Any name will do for this type, but the checks on payload type, size and rates still
        // apply.
        return true;
    case VideoCodecType::RED:
        complete = true;
        return StartsWithAnyCase(codec.plName, "red");
    case VideoCodecType::ULPFEC:
        complete = true;
        return StartsWithAnyCase(codec.plName, "ULPFEC");
    default:
        return false;
    }
}

// The checks run from the general to the specific and the first failure decides. The order
// matters, because RED and ULPFEC leave before the payload type is looked at, and I420 leaves
// after the size check but before the rates.
bool IsValid(const VideoCodec& codec)
{
    bool complete = false;
    if (!NameFitsType(codec, complete)) {
        ZTAV_LOG(Error) << "Codec type and name mismatch.";
        return false;
    }
    if (complete)
        return true;
    if (codec.plType <= 0) {
        ZTAV_LOG(Error) << "Invalif payload type: " << static_cast<char>(codec.plType);
        return false;
    }
    // Only the upper bounds are tested here, and a picture of exactly the maximum width and height
    // is accepted.
    if (codec.width > kMaxVideoWidth || codec.height > kMaxVideoHeight) {
        ZTAV_LOG(Error) << "Invalid codec resolution " << codec.width << " x " << codec.height;
        return false;
    }
    // Raw pictures have no bit rate to speak of.
    if (StartsWith(codec.plName, "I420"))
        return true;
    // This looks at the start rate as the caller gave it, before WithDerivedRates could raise it
    // to the minimum, so a start rate of 0 is refused even when minBitrate is 300.
    if (codec.startBitrate < kMinBitrate) {
        ZTAV_LOG(Error) << "Invalid start bitrate.";
        return false;
    }
    if (codec.targetBitrate < kMinBitrate) {
        ZTAV_LOG(Error) << "Invalid min bitrate.";
        return false;
    }
    if (codec.targetBitrate > kMaxTargetBitrate) {
        ZTAV_LOG(Error) << "Invalid max bitrate.";
        return false;
    }
    return true;
}

/// A max bit rate of 0 follows from the size and rate, and the start rate lies between the min and max.
VideoCodec WithDerivedRates(const VideoCodec& codec)
{
    VideoCodec settings = codec;
    // With 30 frames a second at 640 x 480 this gives 30 * 480 * 640 / 1000 = 9216. A max rate
    // that the caller did set is kept.
    if (settings.maxBitrate == 0) {
        settings.maxBitrate =
            static_cast<std::uint32_t>(settings.maxFramerate) * settings.height * settings.width / 1000;
        ZTAV_LOG(Info) << "New max bitrate set " << settings.maxBitrate;
    }
    // The clamp to the max comes second and so has the last word. With min 100, max 500 and start
    // 50 the start becomes 100; with start 800 it becomes 500.
    if (settings.startBitrate < settings.minBitrate)
        settings.startBitrate = settings.minBitrate;
    if (settings.startBitrate > settings.maxBitrate)
        settings.startBitrate = settings.maxBitrate;
    return settings;
}

} // namespace

int VideoEngineCodecImpl::Release()
{
    ZTAV_LOG(Info) << "VideoEngineCodec::Release.";
    const int count = references.Release();
    // The count that remains goes back to the caller. A negative one means more releases than
    // acquisitions, which is recorded as the last error.
    if (count >= 0)
        return count;
    ZTAV_LOG(Warning) << "VideoEngineCodec released too many times.";
    m_shared.lastError = static_cast<int>(VideoEngineError::ReleasedTooOften);
    return -1;
}

int VideoEngineCodecImpl::NumberOfCodecs() const
{
    return VideoCodecDatabase::NumberOfCodecs();
}

int VideoEngineCodecImpl::GetCodec(std::uint8_t listNumber, VideoCodec& codec) const
{
    if (!VideoCodecDatabase::Codec(listNumber, &codec))
        return m_shared.Fail(VideoEngineError::CodecNoSuchIndex);
    return 0;
}

// Checks the caller's settings, fills in the derived rates on a copy, and hands that copy to the
// encoder while it is paused. Invalid settings return before the lock and the pause, so they leave
// the running encoder as it was.
int VideoEngineCodecImpl::SetSendCodec(const VideoCodec& codec)
{
    ZTAV_LOG(Info) << "SetSendCodec ";
    LogSettings(codec);
    if (!IsValid(codec))
        return m_shared.Fail(VideoEngineError::CodecInvalid);
    const VideoCodec settings = WithDerivedRates(codec);
    // The connected device cannot go while its encoder changes.
    const VideoEngineManagerScoped scope(m_shared.inputManager.InstanceLock());
    VideoEngineEncoder& encoder = m_shared.encoder;
    encoder.Pause();
    // A refusal returns before Restart(), so the encoder stays paused until a later call succeeds.
    if (encoder.SetEncoder(settings) != 0)
        return m_shared.Fail(VideoEngineError::CodecRefused);
    // Comes after the encoder has accepted the settings, because a running camera is then
    // restarted at the best format its consumers ask for. With no device connected there is
    // nothing to tell.
    if (VideoEngineCapturer* capturer = m_shared.inputManager.CapturerOf(encoder))
        capturer->FrameCallbackChanged();
    encoder.Restart();
    return 0;
}

int VideoEngineCodecImpl::GetSendCodec(VideoCodec& codec) const
{
    return m_shared.encoder.GetEncoder(codec);
}

int VideoEngineCodecImpl::GetCodecConfigParameters(unsigned char*, int&) const
{
    ZTAV_LOG(Info) << "GetCodecConfigParameters ";
    return -1;
}

// Passes on the encoder's answer, which is -1 for true, as only switching scaling off is
// supported.
int VideoEngineCodecImpl::SetImageScaleStatus(bool enable)
{
    ZTAV_LOG(Info) << "SetImageScaleStates enable: " << enable;
    return m_shared.encoder.ScaleInputImage(enable);
}

int VideoEngineCodecImpl::RegisterEncoderObserver(VideoEngineEncoderObserver& observer)
{
    ZTAV_LOG(Info) << "RegisterEncoderObserver";
    return m_shared.encoder.RegisterCodecObserver(&observer);
}

int VideoEngineCodecImpl::DeregisterEncoderObserver()
{
    ZTAV_LOG(Info) << "DeregisterEncoderObserver";
    // Null empties the observer slot and is accepted even when no observer was registered, so
    // deregistering twice still returns 0.
    return m_shared.encoder.RegisterCodecObserver(nullptr);
}

int VideoEngineCodecImpl::SendKeyFrame()
{
    ZTAV_LOG(Info) << "SendKeyFrame";
    return -1;
}

int VideoEngineCodecImpl::StartDebugRecording(const char*)
{
    ZTAV_LOG(Info) << "StartDebugRecording";
    return -1;
}

int VideoEngineCodecImpl::StopDebugRecording()
{
    ZTAV_LOG(Info) << "StopDebugRecording";
    return -1;
}

} // namespace ztav
