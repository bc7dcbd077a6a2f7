/*
 * Manages the codec instance: creation, encoder and decoder setup, rate and size limits,
 * sample-rate changes, packet peeks and loss concealment. Settings and band states live in one
 * Instance; readyFlags records which side has been initialised, and many calls refuse to run
 * before that. Sample rates should be chosen before InitEncoder and InitDecoder, which pick band
 * setup from them, though the rate setters also handle later changes. Both directions share one
 * bandwidth estimator. Rate and size maxima become per-band limits through UpdatePayloadLimits.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"

#include "media_engine/ztav/modules/audio_coding/awsc/payload_fields.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ztav::awsc {
namespace {

constexpr int16_t kDecoderReady = 1;
constexpr int16_t kEncoderReady = 2;
constexpr double kInitialLar[4] = {0.454978, 0.364747, 0.102999, 0.104523};
constexpr int kStreamBytesToClear = 400;

// Lets a caller record the error and return in one statement. The code stays until another failure
// replaces it or the instance is prepared again; the successful calls here do not clear it.
int Fail(Instance* instance, int16_t code)
{
    instance->lastErrorCode = code;
    return -1;
}

// Expects zeroed memory, as it sets only the fields whose start value matters before
// initialisation. The rotation tables are built here once, so the encoder and decoder resets need
// not rebuild them.
void SetDefaults(Instance* instance)
{
    instance->lastErrorCode = 0;
    instance->readyFlags = 0;
    instance->encoderRateKHz = 16;
    instance->decoderRateKHz = 16;
    instance->codedBandKHz = 8;
    instance->inputRateHz = 16000;
    BuildRotationTables(instance->tables);
}

// Restarts the lower band; newFrameSamples counts 16 kHz samples, 480 for 30 ms and 960 for 60 ms.
// The limits 200 and 400 equal what UpdatePayloadLimits gives for the 16 kHz maxima set in
// InitEncoder. Rates or limits chosen earlier are lost, so callers apply theirs afterwards.
void ResetLowerEncoder(Instance* instance, int16_t newFrameSamples)
{
    LowerBandEncoder& e = instance->lowerEncoder;
    std::memset(e.stream.stream, 0, kStreamBytesToClear);
    e.newFrameSamples = newFrameSamples;
    ResetLpcState(e.lpc);
    ResetAnalysisBank(e.bank);
    ResetPitchFilter(e.pitchFilter);
    ResetPitchAnalysis(e.pitchAnalysis);
    e.bufferPosition = 0;
    e.frameNumber = 0;
    e.bottleneck = 32000;
    e.currentFrameSamples = 0;
    e.snr = 0;
    e.payloadLimit30 = 200;
    e.payloadLimit60 = 400;
    e.enforceFrameLength = 0;
    e.lastBandwidthIndex = -1;
}

// codedBandKHz must already hold the new value, since it decides the start position: with a 16 kHz
// band, kUpperDelay zero samples count as already buffered.
void ResetUpperEncoder(Instance* instance)
{
    UpperBandEncoder& e = instance->upperEncoder;
    std::memset(e.stream.stream, 0, kStreamBytesToClear);
    ResetLpcState(e.lpc);
    ResetAnalysisBank(e.bank);
    e.bufferPosition = instance->codedBandKHz == 16 ? kUpperDelay : 0;
    e.bottleneck = 32000;
    e.payloadLimit = 400;
    e.lowerBandBytes = 0;
    std::fill_n(e.input, kUpperInputSamples, 0.0f);
    std::copy(kInitialLar, kInitialLar + 4, e.lastLar);
}

void ResetDecoderBand(Bitstream& stream, LpcState& lpc, SynthesisBankState& bank)
{
    std::memset(stream.stream, 0, kStreamBytesToClear);
    ResetLpcState(lpc);
    ResetSynthesisBank(bank);
}

bool EncoderReady(const Instance* instance)
{
    return (instance->readyFlags & kEncoderReady) != 0;
}

} // namespace

int InstanceBytes(int& bytes)
{
    bytes = static_cast<int>(sizeof(Instance));
    return 0;
}

// Sets up an instance in the caller's memory, which must be suitably aligned and at least
// InstanceBytes long. The caller keeps ownership; Destroy must not be used on it, because that
// calls delete.
int PrepareInstance(Instance** out, void* memory)
{
    if (out == nullptr || memory == nullptr)
        return -1;
    auto* instance = static_cast<Instance*>(memory);
    std::memset(instance, 0, sizeof(Instance));
    SetDefaults(instance);
    *out = instance;
    return 0;
}

// Allocates an instance to be released with Destroy. When memory runs out, *out is set to null as
// well as returning -1.
int Create(Instance** out)
{
    if (out == nullptr)
        return -1;
    auto* instance = new (std::nothrow) Instance;
    if (instance == nullptr) {
        *out = nullptr;
        return -1;
    }
    std::memset(instance, 0, sizeof(Instance));
    SetDefaults(instance);
    *out = instance;
    return 0;
}

int Destroy(Instance* instance)
{
    delete instance;
    return 0;
}

int InitEncoder(Instance* instance, int16_t codingMode)
{
    // The unsigned cast lets one comparison reject negatives too: -1 becomes 65535. Nothing has
    // been changed at this point.
    if (static_cast<uint16_t>(codingMode) > 1)
        return Fail(instance, kBadCodingMode);
    const bool wide = instance->encoderRateKHz == 32;
    instance->fixedRate = 56000;
    // Set before ResetUpperEncoder, which reads it.
    instance->codedBandKHz = wide ? 16 : 8;
    instance->maxPayloadBytes = wide ? 600 : 400;
    instance->maxRateBytes = wide ? 600 : 200;
    instance->rateMode = codingMode;
    InitBandwidthEstimator(instance->estimator, instance->encoderRateKHz, instance->decoderRateKHz);
    InitRateModel(instance->rateModel);
    instance->lastMaxDelay = 10;
    // Only adaptive mode at 16 kHz starts with 60 ms packets; fixed rate and 32 kHz input start
    // with 30 ms.
    ResetLowerEncoder(instance, wide || codingMode == 1 ? 480 : 960);
    if (wide) {
        std::memset(instance->splitStates, 0, sizeof instance->splitStates);
        ResetUpperEncoder(instance);
    }
    // Or-ed in so that an already initialised decoder stays ready.
    instance->readyFlags |= kEncoderReady;
    return 0;
}

// Takes the fixed rate or the estimator's average and pulls some ranges down to a step: 33000
// gives 32000, 47000 gives 45000 and 60000 gives 56000. Values such as 40000, and the edges 38000
// and 50000, pass unchanged.
int CurrentSendRate(Instance* instance, int32_t& rate)
{
    int32_t r = instance->rateMode == 1 ? instance->fixedRate : static_cast<int32_t>(instance->estimator.sendBwAvg);
    if (r > 32000 && r < 38000)
        r = 32000;
    else if (r > 45000 && r < 50000)
        r = 45000;
    else if (r > 56000)
        r = 56000;
    rate = r;
    return 0;
}

// newFrameSamples counts 16 kHz samples, so 480 is reported as 960 when the input runs at 32 kHz.
int NextFrameSamples(const Instance* instance)
{
    const int samples = instance->lowerEncoder.newFrameSamples;
    return static_cast<uint16_t>(instance->inputRateHz) == 16000 ? samples : 2 * samples;
}

// Must run after a change to maxRateBytes, maxPayloadBytes or the coded band for the bands to see
// it. The rate limit is in bytes per 30 ms, the payload limit in bytes per packet.
void UpdatePayloadLimits(Instance* instance)
{
    const int m = std::min(instance->maxRateBytes, instance->maxPayloadBytes);
    if (instance->codedBandKHz == 8) {
        instance->lowerEncoder.payloadLimit30 = static_cast<int16_t>(m);
        // A 60 ms packet may hold two 30 ms rate shares, still capped by the packet size: with 120
        // and 400 the limits are 120 and 240.
        instance->lowerEncoder.payloadLimit60 =
            static_cast<int16_t>(std::min<int>(instance->maxPayloadBytes, 2 * instance->maxRateBytes));
        return;
    }
    instance->upperEncoder.payloadLimit = static_cast<int16_t>(m);
    // The lower band's share of m, in pieces that meet at the joins: 200 gives 180 and 201 also
    // 180, 250 gives 200 and 251 also 200, and 600 gives 480. The upper encoder's limit is the
    // full m, not the remainder.
    int lower = 0;
    if (m <= 200)
        lower = m - 20;
    else if (m <= 250)
        lower = 2 * m / 5 + 100;
    else
        lower = 4 * m / 5;
    instance->lowerEncoder.payloadLimit30 = static_cast<int16_t>(lower);
}

// Sets the rate for fixed-rate mode. At 16 kHz input the lower band takes it all, up to 32000; at
// 32 kHz it is divided between the bands, and the split also decides the coded bandwidth.
int SetFixedRate(Instance* instance, int32_t rate, int16_t frameMs)
{
    if (instance->rateMode == 0)
        return Fail(instance, kWrongRateMode);
    if (!EncoderReady(instance))
        return Fail(instance, kEncoderNotInitialised);
    double lowerRate = 0;
    double upperRate = 0;
    int bandwidth = 8;
    if (instance->encoderRateKHz == 16) {
        lowerRate = std::min(rate, 32000);
    } else {
        if (SplitRateBetweenBands(rate, lowerRate, upperRate, bandwidth) < 0)
            return -1;
        // Anything wider than the 8 kHz band is coded in 30 ms packets only.
        if (frameMs != 30 && bandwidth != 8)
            return Fail(instance, kBadFrameLengthSetting);
    }
    if (lowerRate < 10000 || lowerRate > 32000)
        return Fail(instance, kBandRateOutOfRange);
    instance->lowerEncoder.bottleneck = lowerRate;
    if (frameMs != 30 && frameMs != 60)
        return Fail(instance, kBadFrameLengthSetting);
    instance->lowerEncoder.newFrameSamples = static_cast<int16_t>(16 * frameMs);
    if (bandwidth != 8) {
        if (upperRate < 10000 || upperRate > 32000)
            return Fail(instance, kBandRateOutOfRange);
        instance->upperEncoder.bottleneck = upperRate;
        // The upper band starts up here, so its old input is cleared and its position follows the
        // lower band's, letting both fill in step. A 16 kHz band adds kUpperDelay, as in
        // ResetUpperEncoder. This must come before codedBandKHz is updated, as the test needs the
        // previous band.
        if (instance->codedBandKHz == 8) {
            UpperBandEncoder& upper = instance->upperEncoder;
            std::fill_n(upper.input, kUpperInputSamples, 0.0f);
            upper.bufferPosition = instance->lowerEncoder.bufferPosition;
            if (bandwidth == 16) {
                upper.bufferPosition += kUpperDelay;
                std::copy(kInitialLar, kInitialLar + 4, upper.lastLar);
            }
        }
    }
    if (bandwidth != instance->codedBandKHz) {
        instance->codedBandKHz = bandwidth;
        UpdatePayloadLimits(instance);
    }
    // Keeps the rate as requested, not the capped one: 40000 at 16 kHz input gives a bottleneck of
    // 32000, but CurrentSendRate reports 40000, and a later switch to 32 kHz splits the full
    // value.
    instance->fixedRate = rate;
    return 0;
}

// For adaptive mode. A rate of 0 keeps the current estimate and a frameMs of 0 keeps the packet
// length, but with 32 kHz input frameMs must be exactly 30, so 0 is refused there.
int ConfigureAdaptive(Instance* instance, int32_t rate, int16_t frameMs, int16_t enforceFrameLength)
{
    if (!EncoderReady(instance))
        return Fail(instance, kEncoderNotInitialised);
    if (instance->rateMode != 0)
        return Fail(instance, kWrongRateMode);
    if (frameMs != 30 && instance->encoderRateKHz == 32)
        return -1;
    instance->lowerEncoder.enforceFrameLength = enforceFrameLength != 0 ? 1 : 0;
    if (rate != 0) {
        double lowerRate = 0;
        double upperRate = 0;
        int bandwidth = 8;
        // The band rates are not kept; the call serves to check the rate and to find the
        // bandwidth.
        if (SplitRateBetweenBands(rate, lowerRate, upperRate, bandwidth) < 0)
            return -1;
        instance->estimator.sendBwAvg = static_cast<float>(rate);
        instance->codedBandKHz = bandwidth;
    }
    if (frameMs != 0) {
        if (frameMs != 30 && frameMs != 60)
            return Fail(instance, kBadFrameLengthSetting);
        instance->lowerEncoder.newFrameSamples = static_cast<int16_t>(16 * frameMs);
    }
    return 0;
}

// The limit is clamped and applied even when -1 is returned: at 16 kHz, 100 is stored as 120 and
// 500 as 400, both with -1.
int LimitPayloadBytes(Instance* instance, int16_t bytes)
{
    if (!EncoderReady(instance))
        return Fail(instance, kEncoderNotInitialised);
    const int cap = instance->encoderRateKHz == 32 ? 600 : 400;
    const int value = std::max<int>(bytes, 120);
    instance->maxPayloadBytes = static_cast<int16_t>(std::min(value, cap));
    UpdatePayloadLimits(instance);
    return bytes < 120 || bytes > cap ? -1 : 0;
}

int LimitSendRate(Instance* instance, int32_t rate)
{
    if (!EncoderReady(instance))
        return Fail(instance, kEncoderNotInitialised);
    // Bytes in 30 ms at this bit rate, rate * 0.03 / 8: 32000 gives 120 and 53400 gives 200. The
    // 64-bit product keeps large rates from overflowing.
    const int bytes = static_cast<int>(int64_t(rate) * 3 / 800);
    int result = 0;
    // As in LimitPayloadBytes, a clamped limit still takes effect while -1 tells the caller it was
    // out of range. At 16 kHz the rate itself is tested; at 32 kHz the byte count is, with 600
    // bytes reached at 160000.
    if (instance->encoderRateKHz == 16) {
        instance->maxRateBytes = static_cast<int16_t>(rate < 32000 ? 120 : rate > 53400 ? 200 : bytes);
        result = rate < 32000 || rate > 53400 ? -1 : 0;
    } else {
        instance->maxRateBytes = static_cast<int16_t>(std::min(std::max(bytes, 120), 600));
        result = bytes < 120 || bytes > 600 ? -1 : 0;
    }
    UpdatePayloadLimits(instance);
    return result;
}

int ApplyRemoteBandwidthIndex(Instance* instance, int16_t index)
{
    if (!EncoderReady(instance))
        return Fail(instance, kEncoderNotInitialised);
    const int result = UpdateUplinkBandwidth(instance->estimator, index, instance->encoderRateKHz);
    // A negative result is the negated error code, so its sign is flipped before it is stored for
    // LastError.
    return result < 0 ? Fail(instance, static_cast<int16_t>(-result)) : 0;
}

int SetEncoderSampleRate(Instance* instance, int32_t rateHz)
{
    int target = 0;
    if (rateHz == 16000)
        target = 16;
    else if (rateHz == 32000)
        target = 32;
    else
        return Fail(instance, kBadSampleRate);

    // Before InitEncoder only the settings change, since InitEncoder will build the states from
    // the new rate.
    if (!EncoderReady(instance)) {
        instance->codedBandKHz = target == 16 ? 8 : 16;
    } else if (instance->encoderRateKHz == 16 && target == 32) {
        // Going up to 32 kHz restarts both bands with 30 ms packets, dropping buffered input. The
        // resets put both bottlenecks at 32000, so the split of the fixed rate is applied after
        // them, and a band rate outside 10000 to 32000 leaves that default.
        double lowerRate = 0;
        double upperRate = 0;
        int bandwidth = 8;
        const bool fixed = instance->rateMode == 1;
        const bool split = fixed && SplitRateBetweenBands(instance->fixedRate, lowerRate, upperRate, bandwidth) == 0;
        instance->codedBandKHz = 16;
        instance->maxRateBytes = 600;
        instance->maxPayloadBytes = 600;
        ResetLowerEncoder(instance, 480);
        ResetUpperEncoder(instance);
        std::memset(instance->splitStates, 0, sizeof instance->splitStates);
        if (split) {
            if (lowerRate >= 10000 && lowerRate <= 32000)
                instance->lowerEncoder.bottleneck = lowerRate;
            if (upperRate >= 10000 && upperRate <= 32000)
                instance->upperEncoder.bottleneck = upperRate;
        } else if (!fixed) {
            instance->lowerEncoder.enforceFrameLength = 0;
            instance->lowerEncoder.newFrameSamples = 480;
        }
    } else if (instance->encoderRateKHz == 32 && target == 16) {
        // Going down to 16 kHz keeps the lower encoder's buffers and history. In fixed mode the
        // lower band takes the whole rate up to 32000, so 56000 becomes 32000, with 30 ms packets.
        instance->codedBandKHz = 8;
        if (instance->rateMode == 1) {
            const int32_t r = std::min(instance->fixedRate, 32000);
            if (r >= 10000) {
                instance->lowerEncoder.bottleneck = r;
                instance->lowerEncoder.newFrameSamples = 480;
            }
        }
        instance->maxRateBytes = 200;
        instance->maxPayloadBytes = 400;
    }
    instance->encoderRateKHz = target;
    instance->inputRateHz = static_cast<int16_t>(rateHz);
    return 0;
}

int EncoderSampleRate(const Instance* instance)
{
    return static_cast<uint16_t>(instance->inputRateHz);
}

// Replaces the average that CurrentSendRate reports in adaptive mode.
void SetSendEstimate(Instance* instance, int32_t rate)
{
    instance->estimator.sendBwAvg = static_cast<float>(rate);
}

// Returns the rate in kHz, 32 for 32000, rather than a status. Only encoderRateKHz changes; the
// coded band, the input rate and the encoder states stay as they are.
int SetPeerSampleRate(Instance* instance, int32_t rateHz)
{
    instance->encoderRateKHz = rateHz / 1000;
    return instance->encoderRateKHz;
}

void InitDecoder(Instance* instance)
{
    LowerBandDecoder& lower = instance->lowerDecoder;
    ResetDecoderBand(lower.stream, lower.lpc, lower.bank);
    ResetPitchFilter(lower.pitchFilter);
    if (instance->decoderRateKHz == 32) {
        std::memset(instance->mergeStates, 0, sizeof instance->mergeStates);
        UpperBandDecoder& upper = instance->upperDecoder;
        ResetDecoderBand(upper.stream, upper.lpc, upper.bank);
    }
    // The estimator is shared with the encoder, so it is left alone if InitEncoder has already set
    // it up; otherwise its history would be lost.
    if (!EncoderReady(instance))
        InitBandwidthEstimator(instance->estimator, instance->encoderRateKHz, instance->decoderRateKHz);
    instance->readyFlags |= kDecoderReady;
    instance->upperFadeCount = 0;
}

// Fills the gap with silence and returns the number of samples written. A frame is 30 ms, and at
// most two are filled: 3 frames at 32 kHz give 1920 samples, and a negative count gives 0.
int ConcealLostFrames(Instance* instance, int16_t* out, int frames)
{
    const int perFrame = instance->decoderRateKHz == 16 ? 480 : instance->decoderRateKHz == 32 ? 960 : 0;
    const int count = std::clamp(frames, 0, 2) * perFrame;
    std::fill_n(out, count, int16_t{0});
    return count;
}

int NoteIncomingPacket(Instance* instance, const uint8_t* payload, int size, uint16_t sequenceNumber,
                       uint32_t sendTimestamp, uint32_t arrivalTimestamp)
{
    if ((instance->readyFlags & kDecoderReady) == 0)
        return Fail(instance, kDecoderNotInitialised);
    if (size < 10 || payload == nullptr)
        return Fail(instance, kEmptyPayload);
    // Only the first 10 bytes go into a local stream, so the decoder's own stream is untouched;
    // the size check above makes sure they exist. The estimator still gets the full packet size.
    Bitstream stream{};
    std::copy(payload, payload + 10, stream.stream);
    ResetBitstream(stream);
    const int result = UpdateBandwidthFromPacket(instance->estimator, stream, size, sequenceNumber, sendTimestamp,
                                                 arrivalTimestamp, instance->encoderRateKHz, instance->decoderRateKHz);
    return result < 0 ? Fail(instance, static_cast<int16_t>(-result)) : 0;
}

int ReceiveSideIndexes(Instance* instance, int16_t& bandwidthIndex, int16_t& jitterFlag)
{
    if ((instance->readyFlags & kDecoderReady) == 0)
        return Fail(instance, kEncoderNotInitialised);
    int index = 0;
    int flag = 0;
    GetDownlinkBandwidthIndex(instance->estimator, index, flag, instance->decoderRateKHz);
    bandwidthIndex = static_cast<int16_t>(index);
    jitterFlag = static_cast<int16_t>(flag);
    return 0;
}

int SetDecoderSampleRate(Instance* instance, int32_t rateHz)
{
    if (rateHz == 32000) {
        // InitDecoder skips the upper band at 16 kHz, so its states are cleared when it comes into
        // use. Setting 32000 again keeps the running states, and the lower band continues in
        // either case.
        if (instance->decoderRateKHz == 16) {
            std::memset(instance->mergeStates, 0, sizeof instance->mergeStates);
            UpperBandDecoder& upper = instance->upperDecoder;
            ResetDecoderBand(upper.stream, upper.lpc, upper.bank);
        }
        instance->decoderRateKHz = 32;
        return 0;
    }
    if (rateHz == 16000) {
        instance->decoderRateKHz = 16;
        return 0;
    }
    return Fail(instance, kBadSampleRate);
}

int DecoderSampleRate(const Instance* instance)
{
    return instance->decoderRateKHz == 16 ? 16000 : 32000;
}

void GetBandwidthReport(Instance* instance, BandwidthReport& report)
{
    GetBandwidthInfo(instance->estimator, instance->decoderRateKHz, report);
}

void SetBandwidthReport(Instance* instance, const BandwidthReport& report)
{
    SetBandwidthInfo(instance->estimator, report);
}

// The payload must have 10 readable bytes, as no length is passed to check. The coded length
// counts 16 kHz samples, hence the doubling at 32 kHz. The instance is const, so a failure is not
// recorded for LastError.
int PeekFrameSamples(const Instance* instance, const uint8_t* payload, int16_t& samples)
{
    Bitstream stream{};
    std::copy(payload, payload + 10, stream.stream);
    ResetBitstream(stream);
    int frameSamples = 0;
    if (DecodeFrameLength(stream, frameSamples) < 0)
        return -1;
    samples = static_cast<int16_t>(instance->decoderRateKHz == 32 ? 2 * frameSamples : frameSamples);
    return 0;
}

// The frame length is decoded first because the bandwidth index follows it in the stream. Failures
// return the decoder's own negative value, not always -1. Use index only when 0 is returned, since
// a failed second decode leaves the frame length in it.
int PeekBandwidthIndex(const uint8_t* payload, int16_t& index)
{
    Bitstream stream{};
    std::copy(payload, payload + 10, stream.stream);
    ResetBitstream(stream);
    int value = 0;
    int result = DecodeFrameLength(stream, value);
    if (result < 0)
        return result;
    index = static_cast<int16_t>(value);
    result = DecodeBandwidthIndex(stream, value);
    if (result < 0)
        return result;
    index = static_cast<int16_t>(value);
    return 0;
}

int LastError(const Instance* instance)
{
    return instance->lastErrorCode;
}

// The buffer must hold at least 6 bytes, including the terminator.
void VersionText(char* out)
{
    std::strcpy(out, "4.3.0");
}

} // namespace ztav::awsc
