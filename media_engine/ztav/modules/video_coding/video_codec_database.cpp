/*
 * Fills codec settings with defaults and decides whether two settings records are equivalent. A
 * lookup by payload type is first turned into one by codec type, and lookups by index or type end
 * in the same two fillers. Those start from a fresh record, so nothing that the caller had stored
 * there survives a fill. The functions share no mutable state.
 */
#include "media_engine/ztav/modules/video_coding/video_codec_database.h"

#include <strings.h>

#include <cstring>

namespace ztav::VideoCodecDatabase {

namespace {

constexpr int kNumberOfCodecs = 2;
constexpr std::uint16_t kDefaultWidth = 320;
constexpr std::uint16_t kDefaultHeight = 240;
constexpr std::uint8_t kDefaultFramerate = 30;

void CommonDefaults(VideoCodec& settings, VideoCodecType type, const char* name)
{
    settings = VideoCodec{};
    settings.codecType = type;
    // Leaves the last byte of the fresh record alone, so the name stays terminated even if it
    // fills the array.
    std::strncpy(settings.plName, name, VideoCodec::kPayloadNameSize - 1);
    settings.width = kDefaultWidth;
    settings.height = kDefaultHeight;
    settings.minBitrate = 30;
    settings.maxFramerate = kDefaultFramerate;
}

void H264Defaults(VideoCodec& settings)
{
    CommonDefaults(settings, VideoCodecType::H264, "H264");
    settings.plType = kH264PayloadType;
    settings.startBitrate = 240;
    settings.targetBitrate = 240;
    settings.qpMax = 56;
    settings.keyFrameIntervalMs = 3000;
    settings.h264 = H264CodecSettings{};
}

// I420 takes 12 bits a pixel: 320 * 240 * 12 * 30 = 27648000 bit/s. The constant therefore has to
// change together with the default size or frame rate.
void I420Defaults(VideoCodec& settings)
{
    // The bit rate of raw 320 x 240 pictures at 30 a second, in kbit/s.
    constexpr std::uint32_t kRawBitrate = 27648;
    CommonDefaults(settings, VideoCodecType::I420, "I420");
    settings.plType = kI420PayloadType;
    settings.startBitrate = kRawBitrate;
    settings.maxBitrate = kRawBitrate;
    settings.targetBitrate = kRawBitrate;
}

// Compares field by field, since padding bytes could differ between equal records. A new field
// counts only once it is added here.
bool SameVp8(const Vp8CodecSettings& a, const Vp8CodecSettings& b)
{
    return a.pictureLossIndicationOn == b.pictureLossIndicationOn && a.feedbackModeOn == b.feedbackModeOn
           && a.complexity == b.complexity && a.resilience == b.resilience
           && a.numberOfTemporalLayers == b.numberOfTemporalLayers && std::memcmp(a.flags, b.flags, sizeof a.flags) == 0
           && a.keyFrameInterval == b.keyFrameInterval;
}

bool SameStream(const SimulcastStream& a, const SimulcastStream& b)
{
    return a.width == b.width && a.height == b.height && a.numberOfTemporalLayers == b.numberOfTemporalLayers
           && a.maxBitrate == b.maxBitrate && a.targetBitrate == b.targetBitrate && a.minBitrate == b.minBitrate
           && a.qpMax == b.qpMax;
}

} // namespace

int NumberOfCodecs()
{
    return kNumberOfCodecs;
}

bool Codec(int listIndex, VideoCodec* settings)
{
    if (!settings)
        return false;
    if (listIndex < 0) {
        // Writes zero bytes directly, so default member values do not apply, unlike in the
        // fillers.
        std::memset(static_cast<void*>(settings), 0, sizeof *settings);
        return false;
    }
    if (listIndex == 0)
        I420Defaults(*settings);
    else if (listIndex == 1)
        H264Defaults(*settings);
    // Index 2 matches neither branch above and gives 2 < 2, which is false.
    return listIndex < kNumberOfCodecs;
}

bool CodecByType(VideoCodecType type, VideoCodec* settings)
{
    if (!settings)
        return false;
    if (type == VideoCodecType::I420) {
        I420Defaults(*settings);
        return true;
    }
    // The record is filled before the type is judged, so callers must go by the result and not by
    // the content.
    H264Defaults(*settings);
    return type == VideoCodecType::H264;
}

bool CodecByPayloadType(int payloadType, VideoCodec* settings)
{
    if (!settings)
        return false;
    return CodecByType(CodecTypeFromPayloadType(payloadType), settings)
           && CodecTypeFromPayloadType(payloadType) != VideoCodecType::Unknown;
}

VideoCodecType CodecTypeFromPayloadType(int payloadType)
{
    if (payloadType == kI420PayloadType)
        return VideoCodecType::I420;
    if (payloadType == kH264PayloadType)
        return VideoCodecType::H264;
    return VideoCodecType::Unknown;
}

bool SameSettings(const VideoCodec& a, const VideoCodec& b)
{
    // Payload names compare without regard to case, so "h264" equals "H264".
    const bool sameFields =
        a.codecType == b.codecType && strncasecmp(a.plName, b.plName, VideoCodec::kPayloadNameSize) == 0
        && a.plType == b.plType && a.width == b.width && a.height == b.height && a.reserved1 == b.reserved1
        && a.reserved2 == b.reserved2 && a.startBitrate == b.startBitrate && a.maxBitrate == b.maxBitrate
        && a.minBitrate == b.minBitrate && a.targetBitrate == b.targetBitrate && a.maxFramerate == b.maxFramerate
        && a.qpMax == b.qpMax && a.numberOfSimulcastStreams == b.numberOfSimulcastStreams;
    // The codec types are known to be equal once sameFields holds, so checking one of them for VP8
    // is enough.
    if (!sameFields || (a.codecType == VideoCodecType::VP8 && !SameVp8(a.vp8, b.vp8)))
        return false;
    // Both counts are equal here, so one serves for both records. The cap keeps the loop inside
    // the arrays when the count is larger than they are, and entries past the count are not
    // compared.
    const int streams = a.numberOfSimulcastStreams < VideoCodec::kMaxSimulcastStreams
                            ? a.numberOfSimulcastStreams
                            : VideoCodec::kMaxSimulcastStreams;
    for (int i = 0; i < streams; ++i) {
        if (!SameStream(a.simulcastStream[i], b.simulcastStream[i]))
            return false;
    }
    return true;
}

} // namespace ztav::VideoCodecDatabase
