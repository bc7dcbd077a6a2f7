/*
 * Adapts the MP3 encoder to the codec wrapper interface. Initialisation builds a fresh encoder
 * from the codec settings, and each encode call then reads one frame from the shared input buffer
 * at m_readCount and moves that position on.
 */
#include "media_engine/ztav/modules/audio_coding/acm_mp3.h"

#include "media_engine/ztav/modules/audio_coding/codecs/mp3_interface.h"

namespace ztav {
namespace {

constexpr int kMinRate = 6000;
constexpr int kMaxRate = 510000;
constexpr int kFirstMp3Id = 28;
constexpr int kLastMp3Id = 29;

} // namespace

AcmMp3::AcmMp3(int codecId)
    : AcmCodecBase(codecId)
{
    if (codecId < kFirstMp3Id || codecId > kLastMp3Id)
        TraceError("Wrong codec id for MP3.");
}

AcmMp3::~AcmMp3() = default;

void AcmMp3::DestructEncoderInst()
{
    m_encoder.reset();
}

int AcmMp3::InternalInitEncoder(const AcmEncoderParams& params)
{
    // The old encoder goes first, so a failed creation does not leave one running with outdated
    // settings.
    m_encoder.reset();
    const int created = Mp3EncoderCreate(m_encoder, params.codec.plfreq, params.codec.channels, params.codec.rate);
    m_mp3Channels = params.codec.channels;
    if (created < 0) {
        TraceError("Encoder creation failed for MP3");
        return created;
    }
    return 0;
}

int AcmMp3::InternalEncode(uint8_t* payload, int16_t& length)
{
    const int bytes = Mp3Encode(m_encoder.get(), m_input.get() + m_readCount, m_frameLength, kMaxPayloadBytes, payload);
    if (bytes < 0) {
        TraceError("InternalEncode: Encode error for MP3");
        length = 0;
        return -1;
    }
    length = static_cast<int16_t>(bytes);
    // The position counts samples of all channels: a 480-sample stereo frame moves it by 960. It
    // advances even when the packet is empty, since the encoder has taken the samples.
    m_readCount = static_cast<int16_t>(m_readCount + m_frameLength * m_mp3Channels);
    return length;
}

int AcmMp3::SetBitRateSafe(int bitsPerSecond)
{
    if (bitsPerSecond < kMinRate || bitsPerSecond > kMaxRate) {
        TraceError("SetBitRateSafe: Invalid rate MP3");
        return -1;
    }
    if (Mp3SetBitRate(m_encoder.get(), bitsPerSecond) < 0)
        return -1;
    // Recorded only once the encoder has accepted the rate.
    m_params.codec.rate = bitsPerSecond;
    return 0;
}

} // namespace ztav
