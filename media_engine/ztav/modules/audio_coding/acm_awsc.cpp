/*
 * Drives an awsc::Instance as the send codec behind AcmCodecBase: it configures the instance,
 * feeds it 10 ms blocks from the base class's input buffer and maps bandwidth estimates to and
 * from table indexes. The instance has to be created before it is initialised, and after a packet
 * or a rate change the frame length is read back from it, because EncodeSafe waits for that many
 * samples. The send rate is fixed or, when -1 is asked for, left to the instance. Several methods
 * hold m_codecLock while calling others that take it too, so the lock has to allow re-entry by the
 * same thread.
 */
#include "media_engine/ztav/modules/audio_coding/acm_awsc.h"

#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"

#include <array>

namespace ztav {
namespace {

constexpr int kMinRate = 10000;
constexpr int kMaxRate = 56000;
constexpr int kAdaptiveRate = -1;
constexpr int kBandwidthIndices = 24;

// Entries 12 to 23 are entries 0 to 11 plus 100 bit/s, so 15200 is index 4 and its flagged twin
// 15300 is index 16.
constexpr std::array<int, kBandwidthIndices> kWidebandRates{10000, 11100, 12300, 13700, 15200, 16900, 18800, 20900,
                                                            23300, 25900, 28700, 31900, 10100, 11200, 12400, 13800,
                                                            15300, 17000, 18900, 21000, 23400, 26000, 28800, 32000};
constexpr std::array<int, kBandwidthIndices> kSuperWidebandRates{
    10000, 11000, 12400, 13800, 15300, 17000, 18900, 21000, 23200, 25400, 27600, 29800,
    32000, 34100, 36300, 38500, 40700, 42900, 45100, 47300, 49500, 51700, 53900, 56000};

// The flagged values are tried first because the range search would swallow them: 15300 gives 16
// here, but by range it would fall under 16900 and give 5. A rate of 16000 matches no flagged
// value and does give 5.
int WidebandIndex(int rate)
{
    // The rates one step above a threshold name the same ranges with the jitter flag set.
    for (int i = 0; i < 11; ++i) {
        if (rate == kWidebandRates[static_cast<size_t>(i)] + 100)
            return 12 + i;
    }
    if (rate == 32000)
        return 23;
    for (int i = 0; i < 11; ++i) {
        if (rate <= kWidebandRates[static_cast<size_t>(i)])
            return i;
    }
    return 11;
}

// Picks the first entry that is not below the rate, so 31000 gives 12 (32000). Rates above 53900
// are held to the last index, 23.
int SuperWidebandIndex(int rate)
{
    for (int i = 0; i < 22; ++i) {
        if (rate <= kSuperWidebandRates[static_cast<size_t>(i)])
            return i;
    }
    return rate <= 53900 ? 22 : 23;
}

} // namespace

AcmAwsc::AcmAwsc(int codecId)
    : AcmCodecBase(codecId)
{}

AcmAwsc::~AcmAwsc()
{
    CriticalSectionScope lock(m_codecLock);
    awsc::Destroy(m_instance);
}

int AcmAwsc::InternalCreateEncoder()
{
    CriticalSectionScope lock(m_codecLock);
    // An instance that already exists is kept, so a repeated call does not leak it.
    if (m_instance != nullptr)
        return 0;
    const int result = awsc::Create(&m_instance);
    if (result < 0)
        m_instance = nullptr;
    return result;
}

// EncodeSafe compares m_frameLength with the buffered samples and EncoderParamsSafe reports
// pacsize, so both have to change together. The caller holds m_codecLock.
void AcmAwsc::FollowFrameLength()
{
    m_frameLength = static_cast<int16_t>(awsc::NextFrameSamples(m_instance));
    m_params.codec.pacsize = m_frameLength;
}

int AcmAwsc::InternalInitEncoder(const AcmEncoderParams& params)
{
    CriticalSectionScope lock(m_codecLock);
    if (m_instance == nullptr)
        return -1;
    const int rate = params.codec.rate;
    if (rate == kAdaptiveRate) {
        m_mode = CodingMode::Adaptive;
    } else if (rate >= kMinRate && rate <= kMaxRate) {
        m_mode = CodingMode::Fixed;
        m_bottleneck = rate;
    } else {
        return -1;
    }
    if (SetEncoderSampFreq(params.codec.plfreq) < 0)
        return -1;
    if (awsc::InitEncoder(m_instance, static_cast<int16_t>(m_mode)) < 0)
        return -1;
    if (m_mode == CodingMode::Adaptive) {
        awsc::CurrentSendRate(m_instance, m_bottleneck);
    } else {
        // Samples to milliseconds: 480 at 16000 Hz is 480 / 16 = 30, and 960 is 60.
        const int frameMs = params.codec.pacsize / (params.codec.plfreq / 1000);
        if (awsc::SetFixedRate(m_instance, rate, static_cast<int16_t>(frameMs)) < 0)
            return -1;
    }
    m_frameLength = static_cast<int16_t>(awsc::NextFrameSamples(m_instance));
    return 0;
}

// Feeds 10 ms blocks until the instance returns a packet: a 480-sample frame at 16000 Hz takes up
// to three passes of 160. EncodeSafe sets m_readCount to 0 beforehand, and its final value tells
// DropConsumedInput how much to remove.
int AcmAwsc::InternalEncode(uint8_t* payload, int16_t& length)
{
    CriticalSectionScope lock(m_codecLock);
    if (m_instance == nullptr)
        return -1;
    length = 0;
    while (length == 0) {
        if (m_readCount >= m_frameLength) {
            TraceWarning("AWSC Has encoded the whole frame but no bit-stream is generated.");
            length = 0;
            break;
        }
        // Checked before each pass, so the instance is not handed samples beyond those buffered.
        if (m_readCount + m_samplesPer10Ms > m_writeCount) {
            TraceError("The actual frame-size of AWSC appears to be larger that expected. All audio pushed in but "
                       "no bit-stream is generated.");
            return -1;
        }
        const int bytes = awsc::EncodeTenMs(m_instance, m_input.get() + m_readCount, payload);
        m_readCount = static_cast<int16_t>(m_readCount + m_samplesPer10Ms);
        if (bytes < 0)
            return -1;
        length = static_cast<int16_t>(bytes);
    }
    if (length > 0 && m_mode == CodingMode::Adaptive)
        awsc::CurrentSendRate(m_instance, m_bottleneck);
    // With a stale length EncodeSafe would start the next frame too early or too late.
    FollowFrameLength();
    return length;
}

int AcmAwsc::SetEncoderSampFreq(int rateHz)
{
    CriticalSectionScope lock(m_codecLock);
    int current = 0;
    // Asking for the current rate leaves the buffered audio alone.
    if (EncoderSampFreq(current) == 0 && current == rateHz)
        return 0;
    if (rateHz != 16000 && rateHz != 32000 && rateHz != 48000)
        return -1;
    // Samples buffered at the old rate cannot be encoded at the new one, so they are dropped, even
    // if the switch below then fails.
    m_writeCount = m_readCount = m_timestampCount = 0;
    if (awsc::SetEncoderSampleRate(m_instance, rateHz) < 0)
        return -1;
    m_samplesPer10Ms = static_cast<int16_t>(rateHz / 100);
    FollowFrameLength();
    m_params.codec.plfreq = rateHz;
    return 0;
}

int AcmAwsc::EncoderSampFreq(int& rateHz)
{
    CriticalSectionScope lock(m_codecLock);
    if (m_instance == nullptr)
        return -1;
    rateHz = awsc::EncoderSampleRate(m_instance);
    return 0;
}

int AcmAwsc::SetDecoderSampFreq(int16_t index)
{
    CriticalSectionScope lock(m_codecLock);
    if (m_instance == nullptr)
        return -1;
    if (index == 0)
        return awsc::SetDecoderSampleRate(m_instance, 16000);
    if (index == 1 || index == 2)
        return awsc::SetDecoderSampleRate(m_instance, 32000);
    return -1;
}

int AcmAwsc::SetBitRateSafe(int bitsPerSecond)
{
    CriticalSectionScope lock(m_codecLock);
    if (m_instance == nullptr)
        return -1;
    if (bitsPerSecond == kAdaptiveRate) {
        // The encoder is initialised anew when the mode changes; going from one fixed rate to
        // another needs no more than SetFixedRate.
        if (m_mode == CodingMode::Fixed) {
            m_mode = CodingMode::Adaptive;
            if (awsc::InitEncoder(m_instance, static_cast<int16_t>(m_mode)) < 0)
                return -1;
        }
    } else if (bitsPerSecond >= kMinRate && bitsPerSecond <= kMaxRate) {
        if (m_mode == CodingMode::Adaptive) {
            m_mode = CodingMode::Fixed;
            if (awsc::InitEncoder(m_instance, static_cast<int16_t>(m_mode)) < 0)
                return -1;
        }
        int rate = 0;
        EncoderSampFreq(rate);
        // A millisecond is 16 samples at 16000 Hz, so 960 / 16 keeps a current frame of 60 ms. The
        // higher rates use 30 ms.
        const int frameMs = rate == 32000 || rate == 48000 ? 30 : m_frameLength / 16;
        if (awsc::SetFixedRate(m_instance, bitsPerSecond, static_cast<int16_t>(frameMs)) <= -2)
            return -1;
        m_bottleneck = bitsPerSecond;
    } else {
        return -1;
    }
    // This may store -1. A later reset then selects adaptive mode again, and CurrentRate gives
    // EncoderParamsSafe the real figure.
    m_params.codec.rate = bitsPerSecond;
    FollowFrameLength();
    return 0;
}

int AcmAwsc::ConfigAwscBwe(int frameMs, int rate, bool enforceFrameSize)
{
    CriticalSectionScope lock(m_codecLock);
    int sampleRate = 0;
    EncoderSampFreq(sampleRate);
    // At these rates the caller's frame length and enforcement choice are both overridden.
    if (sampleRate == 32000 || sampleRate == 48000) {
        frameMs = 30;
        enforceFrameSize = true;
    }
    if (awsc::ConfigureAdaptive(m_instance, rate, static_cast<int16_t>(frameMs), enforceFrameSize ? 1 : 0) < 0) {
        TraceError("Couldn't config AWSC BWE.");
        return -1;
    }
    FollowFrameLength();
    awsc::CurrentSendRate(m_instance, m_bottleneck);
    return 0;
}

int AcmAwsc::SetAwscMaxPayloadSize(uint16_t bytes)
{
    CriticalSectionScope lock(m_codecLock);
    return awsc::LimitPayloadBytes(m_instance, static_cast<int16_t>(bytes));
}

int AcmAwsc::SetAwscMaxRate(uint32_t bitsPerSecond)
{
    CriticalSectionScope lock(m_codecLock);
    return awsc::LimitSendRate(m_instance, static_cast<int32_t>(bitsPerSecond));
}

int AcmAwsc::REDPayloadAWSC(int rate, int bandwidthIndex, uint8_t* payload, int16_t& length)
{
    CriticalSectionScope lock(m_codecLock);
    const int bytes = awsc::RecodeStored(m_instance, static_cast<int16_t>(bandwidthIndex), 0, rate, payload, 1);
    // The length is cleared on failure, whereas GetRedPayload leaves the caller's value as it was.
    if (bytes < 0) {
        length = 0;
        return -1;
    }
    length = static_cast<int16_t>(bytes);
    return 0;
}

int AcmAwsc::GetRedPayload(uint8_t* payload, int16_t& length)
{
    CriticalSectionScope lock(m_codecLock);
    const int bytes = awsc::RedundantPayload(m_instance, payload);
    if (bytes < 0)
        return -1;
    length = static_cast<int16_t>(bytes);
    return 0;
}

int AcmAwsc::GetEstimatedBandwidth()
{
    CriticalSectionScope lock(m_codecLock);
    int16_t index = 0;
    int16_t flag = 0;
    // The index addresses tables of 24 entries, so it is bounded before use.
    if (awsc::ReceiveSideIndexes(m_instance, index, flag) < 0 || index < 0 || index >= kBandwidthIndices)
        return -1;
    // The same index names different rates: 16 is 15300 bit/s in the wideband table and 40700 in
    // the other. The decoder's sampling rate chooses here, the encoder's in SetEstimatedBandwidth.
    const bool wideband = awsc::DecoderSampleRate(m_instance) == 16000;
    return (wideband ? kWidebandRates : kSuperWidebandRates)[static_cast<size_t>(index)];
}

int AcmAwsc::SetEstimatedBandwidth(int bitsPerSecond)
{
    CriticalSectionScope lock(m_codecLock);
    int rate = 0;
    EncoderSampFreq(rate);
    const int index = rate == 16000 ? WidebandIndex(bitsPerSecond) : SuperWidebandIndex(bitsPerSecond);
    return awsc::ApplyRemoteBandwidthIndex(m_instance, static_cast<int16_t>(index));
}

// Writes in adaptive mode alone. In fixed mode the caller's value stands, which in
// EncoderParamsSafe is the configured rate.
void AcmAwsc::CurrentRate(int& rate)
{
    CriticalSectionScope lock(m_codecLock);
    if (m_mode == CodingMode::Adaptive && m_instance != nullptr) {
        int32_t current = 0;
        awsc::CurrentSendRate(m_instance, current);
        rate = current;
    }
}

// Keeps the instance for reuse until the destructor frees it. With the flag cleared, EncodeSafe
// refuses to run and the next InitEncoderSafe sets the encoder up again even without force.
void AcmAwsc::DestructEncoderInst()
{
    m_encoderInitialized = false;
}

} // namespace ztav
