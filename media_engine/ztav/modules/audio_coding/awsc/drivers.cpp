// The encode and decode drivers of the codec: the outer frame of a payload and the split between the bands.

#include "media_engine/ztav/common_audio/signal_processing.h"
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "media_engine/ztav/modules/audio_coding/awsc/payload_fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ztav::awsc {
namespace {

constexpr int16_t kDecoderReady = 1;
constexpr int16_t kEncoderReady = 2;
// An appendix begins with a byte that counts the whole appendix, so the coded bytes and the
// overhead of 5 must not exceed 255.
constexpr int kMaxUpperBytes = 250;
// One length byte in front and four check bytes behind.
constexpr int kAppendixOverhead = 5;
constexpr int kMaxAppendices = 10;
// Added to every block so that the analysis never meets exact silence.
constexpr float kOffsets[4] = {1.2345533e-3f, -2.0432423e-3f, 1.9085496e-3f, 1.8485488e-3f};
constexpr int kOffsetPositions[4] = {0, 1, 2, 9};

int Fail(Instance* instance, int16_t code)
{
    instance->lastErrorCode = code;
    return -1;
}

void ToFloat(const int16_t* samples, float* block)
{
    for (int i = 0; i < kBlockSamples; ++i)
        block[i] = samples[i];
    for (int k = 0; k < 4; ++k)
        block[kOffsetPositions[k]] += kOffsets[k];
}

int16_t ToSample(float value)
{
    // Tested first, because a NaN would pass both comparisons below and has no defined conversion
    // to an integer.
    if (!std::isfinite(value))
        return 0;
    if (value > 32767.0f)
        return 32767;
    if (value < -32768.0f)
        return -32768;
    return static_cast<int16_t>(std::nearbyint(value));
}

void WriteCrc(uint8_t* at, const uint8_t* bytes, int length)
{
    uint32_t crc = 0;
    Crc32(bytes, length, crc);
    // The highest byte goes first, the order in which DecodeCommon puts the check together again.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

// Clears the filter memory of both bands and of the band merge. The bandwidth estimator and the
// fade count keep their values.
void ResetDecoderState(Instance* instance)
{
    LowerBandDecoder& lower = instance->lowerDecoder;
    ResetLpcState(lower.lpc);
    ResetSynthesisBank(lower.bank);
    ResetPitchFilter(lower.pitchFilter);
    UpperBandDecoder& upper = instance->upperDecoder;
    ResetLpcState(upper.lpc);
    ResetSynthesisBank(upper.bank);
    std::memset(instance->mergeStates, 0, sizeof instance->mergeStates);
}

void ApplyAdaptiveRate(Instance* instance)
{
    int r = GetUplinkBandwidth(instance->estimator);
    // While only the lower band is coded, estimates from 37001 to 40999 all count as 37000, so
    // swings within that span cannot change the split. 39000 becomes 37000, but 41000 passes
    // unchanged.
    if (instance->codedBandKHz == 8 && r >= 37001 && r <= 40999)
        r = 37000;
    // Until the full 16 kHz is being coded the rate is held to 46000, so an estimate of 52000 has
    // its full effect only once that band is in use.
    if (instance->codedBandKHz != 16 && r > 46000)
        r = 46000;
    if (instance->encoderRateKHz == 16) {
        // A 16 kHz encoder has no upper band, so there is nothing to split and the lower band
        // takes the whole rate, up to 32000.
        instance->lowerEncoder.bottleneck = std::min(r, 32000);
        instance->codedBandKHz = 8;
        return;
    }
    double lowerRate = 0;
    double upperRate = 0;
    int bandwidth = 8;
    // A rate that cannot be split leaves the rates and the band of the previous payload in force.
    if (SplitRateBetweenBands(r, lowerRate, upperRate, bandwidth) < 0)
        return;
    instance->lowerEncoder.bottleneck = lowerRate;
    instance->upperEncoder.bottleneck = upperRate;
    // DecodeCommon refuses an upper band beside more than one frame, so the lower band goes to 480
    // samples, 30 ms at 16 kHz, when an upper band is coded.
    if (bandwidth != 8)
        instance->lowerEncoder.newFrameSamples = 480;
    if (bandwidth != instance->codedBandKHz) {
        // Stored before the call below, which is given nothing but the instance.
        instance->codedBandKHz = bandwidth;
        UpdatePayloadLimits(instance);
        // This runs only when the lower band's buffer stands at 0, so the 12 kHz coder starts from
        // 0 as well.
        if (bandwidth == 12)
            instance->upperEncoder.bufferPosition = 0;
    }
}

/// Appends the upper band's bytes with their length byte and check, if they fit. The payload's new length.
int AppendUpperBand(uint8_t* out, int length, const uint8_t* upper, int upperBytes)
{
    // An upper band that is empty or too long for the length byte is left out, and the payload
    // stays valid with the lower band alone.
    if (upperBytes <= 0 || upperBytes + kAppendixOverhead > 255)
        return length;
    out[length] = static_cast<uint8_t>(upperBytes + kAppendixOverhead);
    std::memcpy(out + length + 1, upper, static_cast<size_t>(upperBytes));
    // The check covers the coded bytes but not the length byte. For 100 coded bytes the length
    // byte is 105 and the check starts 101 bytes after it.
    WriteCrc(out + length + 1 + upperBytes, upper, upperBytes);
    return length + upperBytes + kAppendixOverhead;
}

double LowerSnr(const Instance* instance, double rate)
{
    return GetSnr(instance->lowerEncoder.currentFrameSamples, rate);
}

int DecodeCommon(Instance* instance, const uint8_t* payload, int size, int16_t* out, int16_t& speechType,
                 bool redundant)
{
    if ((instance->readyFlags & kDecoderReady) == 0)
        return Fail(instance, kDecoderNotInitialised);
    if (size <= 0 || payload == nullptr)
        return Fail(instance, kEmptyPayload);
    speechType = 0;
    // The rest of the stream buffer is zeroed, so a short payload is followed by zeros and not by
    // remains of the last one. If the decoder used more than the available bytes it ran into those
    // zeros, and the payload is refused.
    const int available = std::min(size, kMaxPayloadBytes);
    LowerBandDecoder& lower = instance->lowerDecoder;
    std::memset(lower.stream.stream, 0, sizeof lower.stream.stream);
    std::memcpy(lower.stream.stream, payload, static_cast<size_t>(available));

    float decoded[2 * kFrameSamples];
    int samples = 0;
    const int consumed = DecodeLowerBand(instance->tables, decoded, lower, samples, redundant);
    if (consumed < 0 || samples > 2 * kFrameSamples || consumed > available)
        return Fail(instance, kUndecodablePayload);
    if (!std::all_of(decoded, decoded + samples, [](float v) { return std::isfinite(v); })) {
        // A damaged payload that passes every check may still overflow the filters; their state would stay broken.
        ResetDecoderState(instance);
        return Fail(instance, kUndecodablePayload);
    }
    if (consumed != size) {
        int position = consumed;
        int count = 1;
        // What follows the lower band must be a chain of blocks, each starting with its own
        // length, that ends exactly at the payload's size. With 100 bytes consumed out of 160,
        // lengths of 40 and 20 fit. A length of 0 would never advance, so it is refused. Padding
        // behind a lower band passes this walk too, since its first byte is its length.
        while (position != size) {
            if (position > size || count > kMaxAppendices || position >= available || payload[position] == 0)
                return Fail(instance, kUndecodablePayload);
            position += payload[position];
            ++count;
        }
    }

    int16_t lowBand[2 * kFrameSamples];
    for (int i = 0; i < samples; ++i)
        lowBand[i] = ToSample(decoded[i]);
    // At 16 kHz output the upper band is not looked at, although the chain after the lower band
    // has been checked.
    if (instance->decoderRateKHz == 16) {
        std::copy(lowBand, lowBand + samples, out);
        return samples;
    }

    // Zeros stand in for an upper band that is absent or fails its check; the lower band is then
    // still played.
    int16_t highBand[2 * kFrameSamples] = {};
    if (consumed == size) {
        // After a payload without upper band, the next two 12 kHz upper bands are muted.
        instance->upperFadeCount = 2;
    } else {
        const int appendix = payload[consumed];
        uint32_t crc = 0;
        const int coded = appendix - kAppendixOverhead;
        // The shortest appendix that counts has one coded byte besides its overhead of 5.
        bool valid = appendix >= 6 && consumed + appendix <= available;
        if (valid) {
            Crc32(payload + consumed + 1, coded, crc);
            const uint8_t* check = payload + consumed + appendix - 4;
            const uint32_t stored =
                (uint32_t(check[0]) << 24) | (uint32_t(check[1]) << 16) | (uint32_t(check[2]) << 8) | check[3];
            valid = stored == crc;
        }
        if (valid) {
            if (samples > kFrameSamples)
                return Fail(instance, kUndecodablePayload);
            UpperBandDecoder& upper = instance->upperDecoder;
            std::memset(upper.stream.stream, 0, sizeof upper.stream.stream);
            std::memcpy(upper.stream.stream, payload + consumed + 1, static_cast<size_t>(coded));
            // The reset follows the copy and keeps the bytes; index 0 makes the first decoding
            // call load them.
            ResetBitstream(upper.stream);
            // The flag comes before the bandwidth in the stream, so the two must be read in this
            // order.
            int flag = 0;
            int status = DecodeJitterFlag(upper.stream, flag);
            if (status < 0)
                return Fail(instance, static_cast<int16_t>(-status));
            if (instance->encoderRateKHz == 32) {
                status = UpdateUplinkDelay(instance->estimator, flag);
                if (status < 0)
                    return Fail(instance, static_cast<int16_t>(-status));
            }
            int kHz = 0;
            status = DecodeUpperBandwidth(upper.stream, kHz);
            if (status < 0)
                return Fail(instance, static_cast<int16_t>(-status));
            float upperDecoded[kFrameSamples];
            int used = 0;
            if (kHz == 16) {
                used = DecodeUpperBand16(instance->tables, upperDecoded, upper, redundant);
            } else if (kHz == 12) {
                used = DecodeUpperBand12(instance->tables, upperDecoded, upper, redundant);
            } else {
                return -1;
            }
            if (used < 0)
                return Fail(instance, static_cast<int16_t>(-used));
            if (!std::all_of(upperDecoded, upperDecoded + kFrameSamples, [](float v) { return std::isfinite(v); })) {
                ResetDecoderState(instance);
                return Fail(instance, kUndecodablePayload);
            }
            // Muted only after decoding, so the decoder's filters have already run on this frame
            // when sound returns.
            if (kHz == 12 && instance->upperFadeCount > 0) {
                std::fill_n(upperDecoded, kFrameSamples, 0.0f);
                --instance->upperFadeCount;
            }
            // EncodeTenMs puts padding behind the coded bytes, and its first byte holds its
            // length. With 120 bytes of which 100 were used, that byte must be 20; any other
            // mismatch refuses the payload.
            const int padding = used < coded ? payload[consumed + 1 + used] : 0;
            if (used != coded && used != coded - padding)
                return Fail(instance, kUndecodablePayload);
            for (int i = 0; i < kFrameSamples; ++i)
                highBand[i] = ToSample(upperDecoded[i]);
        }
    }

    // The merge runs on silent upper bands too, because its filter states carry over from block to
    // block and from call to call. Each block yields twice its samples.
    for (int offset = 0; offset < samples; offset += kBlockSamples)
        sp::TwoBandSynthesisQmf(lowBand + offset, highBand + offset, kBlockSamples, out + 2 * offset,
                                instance->mergeStates[0], instance->mergeStates[1]);
    return 2 * samples;
}

} // namespace

int EncodeTenMs(Instance* instance, const int16_t* samples, uint8_t* out)
{
    if ((instance->readyFlags & kEncoderReady) == 0)
        return Fail(instance, kEncoderNotInitialised);
    const bool wide = instance->encoderRateKHz == 32;
    int16_t lowHalf[kBlockSamples];
    int16_t highHalf[kBlockSamples];
    float block[kBlockSamples];
    if (wide) {
        sp::TwoBandAnalysisQmf(samples, 2 * kBlockSamples, lowHalf, highHalf, instance->splitStates[0],
                               instance->splitStates[1]);
        ToFloat(lowHalf, block);
    } else {
        ToFloat(samples, block);
    }

    LowerBandEncoder& lower = instance->lowerEncoder;
    // The rate and the band change only at the start of a payload's first frame, so one payload is
    // coded throughout with the same split.
    if (instance->rateMode == 0 && lower.bufferPosition == 0 && lower.frameNumber == 0)
        ApplyAdaptiveRate(instance);
    int bandwidthIndex = 0;
    int jitterFlag = 0;
    // The estimate to send back is read once per payload, when two blocks of its first frame are
    // already buffered. In all other calls both values stay 0.
    if (lower.bufferPosition == 2 * kBlockSamples && lower.frameNumber == 0)
        GetDownlinkBandwidthIndex(instance->estimator, bandwidthIndex, jitterFlag, instance->decoderRateKHz);

    const int lowerBytes = EncodeLowerBand(instance->tables, block, lower, instance->rateMode, bandwidthIndex);
    if (lowerBytes < 0)
        return -1;

    int upperBytes = 0;
    if (wide && instance->codedBandKHz != 8) {
        float highBlock[kBlockSamples];
        ToFloat(highHalf, highBlock);
        UpperBandEncoder& upper = instance->upperEncoder;
        // The lower band is coded first because the upper coder is told how much of the payload is
        // already taken, the appendix overhead included.
        upper.lowerBandBytes = static_cast<int16_t>(lowerBytes + kAppendixOverhead);
        upperBytes = instance->codedBandKHz == 16 ? EncodeUpperBand16(instance->tables, highBlock, upper, jitterFlag)
                                                  : EncodeUpperBand12(instance->tables, highBlock, upper, jitterFlag);
        // An upper band that grew too large is dropped, and the payload goes out with the lower
        // band alone.
        if (upperBytes == kFrameTooLarge)
            upperBytes = 0;
        else if (upperBytes < 0)
            return -1;
    }
    // No payload is due yet. This comes after the upper band's call because that coder needs each
    // block as well.
    if (lowerBytes == 0)
        return 0;

    std::memcpy(out, lower.stream.stream, static_cast<size_t>(lowerBytes));
    int total = lowerBytes;
    const int n = wide && upperBytes > 0 && upperBytes <= kMaxUpperBytes ? upperBytes : 0;
    const bool appendix = n > 0 && instance->codedBandKHz != 8;
    if (appendix) {
        out[lowerBytes] = static_cast<uint8_t>(n + kAppendixOverhead);
        std::memcpy(out + lowerBytes + 1, instance->upperEncoder.stream.stream, static_cast<size_t>(n));
        total = lowerBytes + n + kAppendixOverhead;
    } else if (wide && lowerBytes < kMaxPayloadBytes) {
        // Outside the payload: a reader that looks for an appendix finds none.
        out[lowerBytes] = 0;
    }

    const double bottleneck = GetUplinkBandwidth(instance->estimator);
    int padding = 0;
    // In this mode the rate model is only kept up to date and nothing is padded.
    if (instance->rateMode == 1) {
        UpdateRateModel(instance->rateModel, total, lower.currentFrameSamples, bottleneck);
    } else {
        instance->lastMaxDelay = GetUplinkMaxDelay(instance->estimator);
        int minimum = GetMinPayloadBytes(instance->rateModel, total, lower.currentFrameSamples, instance->codedBandKHz,
                                         bottleneck, instance->lastMaxDelay);
        if (instance->codedBandKHz == 8)
            minimum = std::min<int>(minimum, lower.currentFrameSamples == kFrameSamples ? lower.payloadLimit30
                                                                                        : lower.payloadLimit60);
        else
            minimum = std::min<int>(minimum, instance->upperEncoder.payloadLimit);
        // Padding must fit the byte that counts it: its own first byte when it stands alone, or
        // else the appendix's length byte. With 200 coded upper bytes that byte is 205, which
        // leaves room for 50.
        const int room = !appendix ? 255 : 255 - out[lowerBytes];
        padding = std::max(0, std::min(total + room, minimum) - total);
        // Negative when the payload is already above the limit; the test below then skips the
        // padding.
        padding = std::min(padding, kMaxPayloadBytes - total);
    }
    if (padding > 0) {
        // Padding lies after the lower band's bytes, or inside the appendix before its check.
        const int at = appendix ? lowerBytes + 1 + n : lowerBytes;
        if (appendix)
            out[lowerBytes] = static_cast<uint8_t>(out[lowerBytes] + padding);
        std::memset(out + at, 0, static_cast<size_t>(padding));
        // Written after the zeros, since the length takes the place of the first of them.
        out[at] = static_cast<uint8_t>(padding);
        total += padding;
    }
    if (appendix)
        WriteCrc(out + total - 4, out + lowerBytes + 1, n + padding);
    return total;
}

int RecodeStored(Instance* instance, int16_t bandwidthIndex, int16_t jitterFlag, int32_t rate, uint8_t* out,
                 int16_t redundant)
{
    if ((instance->readyFlags & kEncoderReady) == 0)
        return -1;
    int32_t current = 0;
    CurrentSendRate(instance, current);
    double lowerRate = 0;
    double upperRate = 0;
    int bandwidth = 8;
    // The stored frame is never coded again above the current send rate, however high the
    // requested one.
    if (SplitRateBetweenBands(std::min(rate, current), lowerRate, upperRate, bandwidth) < 0)
        return -1;
    if (bandwidth == 12 && instance->codedBandKHz == 16)
        return -1;
    // The signal is scaled by the difference in SNR between the new and the present rate, so that
    // coarser values cost fewer bits. A drop of 6 dB gives a gain of about 0.5, and a redundant
    // copy takes 0.4 of that.
    float gain = static_cast<float>(
        std::pow(10.0, (LowerSnr(instance, lowerRate) - LowerSnr(instance, instance->lowerEncoder.bottleneck)) / 20));
    if (redundant != 0)
        gain *= 0.4f;
    Bitstream scratch;
    const int lowerBytes = EncodeStoredLowerBand(instance->lowerEncoder.stored, scratch, bandwidthIndex, gain);
    if (lowerBytes < 0)
        return -1;
    // Copied out at once, because the upper band is coded into the same scratch stream. The
    // instance's own streams are not written here.
    std::memcpy(out, scratch.stream, static_cast<size_t>(lowerBytes));
    // A frame coded without upper band has none to code again, whatever the rate would allow.
    if (bandwidth == 8 || instance->codedBandKHz == 8)
        return lowerBytes;
    float upperGain = static_cast<float>(std::pow(
        10.0, (GetSnr(kFrameSamples, upperRate) - GetSnr(kFrameSamples, instance->upperEncoder.bottleneck)) / 20));
    if (redundant != 0)
        upperGain *= 0.5f;
    const int upperBytes =
        EncodeStoredUpperBand(instance->upperEncoder.stored, scratch, jitterFlag, instance->codedBandKHz, upperGain);
    if (upperBytes < 0)
        return -1;
    return AppendUpperBand(out, lowerBytes, scratch.stream, upperBytes);
}

int RedundantPayload(Instance* instance, uint8_t* out)
{
    if ((instance->readyFlags & kEncoderReady) == 0)
        return Fail(instance, kEncoderNotInitialised);
    Bitstream scratch;
    // The copy keeps the stored frame's rate and saves bytes through the fixed gain alone. A
    // negative last index is sent as 0.
    const int lowerBytes = EncodeStoredLowerBand(instance->lowerEncoder.stored, scratch,
                                                 std::max<int>(instance->lowerEncoder.lastBandwidthIndex, 0), 0.4f);
    if (lowerBytes < 0)
        return -1;
    std::memcpy(out, scratch.stream, static_cast<size_t>(lowerBytes));
    if (instance->codedBandKHz == 8)
        return lowerBytes;
    const int upperBytes = RedundantUpperBand(instance->upperEncoder.stored, scratch, instance->codedBandKHz);
    if (upperBytes < 0)
        return -1;
    return AppendUpperBand(out, lowerBytes, scratch.stream, upperBytes);
}

int DecodePayload(Instance* instance, const uint8_t* payload, int size, int16_t* out, int16_t& speechType)
{
    return DecodeCommon(instance, payload, size, out, speechType, false);
}

// The flag only reaches the two band decoders; the checks, the uplink delay update and the fade
// count work as for an ordinary payload.
int DecodeRedundantPayload(Instance* instance, const uint8_t* payload, int size, int16_t* out, int16_t& speechType)
{
    return DecodeCommon(instance, payload, size, out, speechType, true);
}

} // namespace ztav::awsc
