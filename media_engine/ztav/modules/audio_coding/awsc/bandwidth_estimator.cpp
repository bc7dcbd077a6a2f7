/*
 * Estimates the bandwidth and delay of both directions of a call and shapes the send rate to them.
 * Each received packet feeds two paths: the index it carries is the peer's measure of our uplink
 * and is smoothed into the send averages, while its size and arrival spacing refine the downlink
 * estimate. GetDownlinkBandwidthIndex quantises that downlink estimate into the index to report
 * back. Apart from this state, RateModel follows the queue at the bottleneck to set minimum packet
 * sizes, and the last functions map a rate to frame length, SNR and band split.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/bandwidth_estimator.h"

#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/payload_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ztav::awsc {
namespace {

constexpr float kWidebandLevels[12] = {10000,   11115.3, 12355.1, 13733.1, 15264.8, 16967.3,
                                       18859.8, 20963.3, 23301.4, 25900.3, 28789,   32000};
constexpr float kSuperWidebandLevels[24] = {10000,   11115.3, 12355.1, 13733.1, 15264.8, 16967.3, 18859.8, 20963.3,
                                            23153.1, 25342.9, 27532.7, 29722.5, 31912.3, 34102.1, 36291.9, 38481.7,
                                            40671.4, 42861.2, 45051,   47240.8, 49430.6, 51620.4, 53810.2, 56000};
// One tenth of 5 and 25 ms: under the 0.9 smoothing, a steady run of one flag settles at those
// delays, which are also the clamp limits.
constexpr float kLowDelay = 0.5f;
constexpr float kHighDelay = 2.5f;
// Three seconds at 16 ticks per ms, the same span that must pass before the estimate starts to
// decay.
constexpr uint32_t kRestartDelay = 48000;
constexpr int kMinBw = 10000;
constexpr int kMaxBw = 56000;

void Restart(BandwidthEstimator& e, uint32_t arrival)
{
    // Lies in the future on purpose: when the decay begins three seconds on, the time since the
    // last reduction counts from about zero.
    e.lastReductionTime = arrival + kRestartDelay;
    e.lastUpdateTime = arrival;
    e.packetsSinceUpdate = 0;
}

} // namespace

int InitBandwidthEstimator(BandwidthEstimator& e, int encoderKHz, int decoderKHz)
{
    const BandwidthReport none{};
    std::memset(&e, 0, sizeof e);
    e.external = none;
    e.prevPacketRate = 1.0f;
    // Counts up to 1 over the first ten packets, which set the timing references but do not yet
    // adapt the bandwidth.
    e.updateCount = -9;
    e.recJitter = 10.0f;
    e.recJitterShortAbs = 5.0f;
    e.recMaxDelay = 10.0f;
    e.recMaxDelayAvgQ = 10.0f;
    e.sendMaxDelayAvg = 10.0f;
    if (decoderKHz == 32) {
        e.prevFrameMs = 30;
        e.recBw = 56000;
        // Header overhead in bit/s: 35 bytes a packet is 280 bits, so 30 ms frames cost about 9333
        // bit/s.
        e.headerRate = 280000.0f / 30;
    } else if (decoderKHz == 16) {
        e.prevFrameMs = 60;
        e.recBw = 20000;
        e.headerRate = 280000.0f / 60;
    }
    // recBwAvg and recBwInv include the header overhead; recBw and recBwAvgQ do not.
    e.recBwAvg = e.recBw + e.headerRate;
    e.recBwInv = e.recBwAvg > 0 ? 1.0f / e.recBwAvg : 0.0f;
    e.recBwAvgQ = float(e.recBw);
    if (encoderKHz == 32)
        e.sendBwAvg = 56000;
    else if (encoderKHz == 16)
        e.sendBwAvg = 20000;
    return 0;
}

int UpdateBandwidthFromPacket(BandwidthEstimator& e, Bitstream& stream, int packetBytes, int sequenceNumber,
                              uint32_t sendTimestamp, uint32_t arrivalTimestamp, int encoderKHz, int decoderKHz)
{
    int frameSamples = 0;
    // The stream must be read in this order, frame length first. A failure here returns before the
    // stored timestamps move, so the next good packet is measured from the last good one.
    int status = DecodeFrameLength(stream, frameSamples);
    if (status < 0)
        return status;
    int index = 0;
    status = DecodeBandwidthIndex(stream, index);
    if (status < 0)
        return status;
    status = UpdateUplinkBandwidth(e, index, encoderKHz);
    if (status < 0)
        return status;
    // Brings 32 kHz timestamps to 16 ticks per ms. The unsigned differences stay right when a
    // timestamp wraps.
    const int shift = decoderKHz == 32 ? 1 : 0;
    const uint32_t sendTime = e.prevSendTime + ((sendTimestamp - e.senderTimestamp) >> shift);
    const uint32_t arrivalTime = e.prevArrivalTime + ((arrivalTimestamp - e.receiverTimestamp) >> shift);
    e.senderTimestamp = sendTimestamp;
    e.receiverTimestamp = arrivalTimestamp;
    return UpdateBandwidthEstimate(e, sequenceNumber, frameSamples / 16, sendTime, arrivalTime, packetBytes);
}

int UpdateBandwidthEstimate(BandwidthEstimator& e, int sequenceNumber, int frameMs, uint32_t sendTime,
                            uint32_t arrivalTime, int packetBytes)
{
    if (frameMs <= 0)
        return 0;
    const float h = 280000.0f / frameMs;
    if (frameMs != e.prevFrameMs)
        e.headerRate = h;
    const float header = e.headerRate;
    const float packetRate = packetBytes * 8.0f * 1000.0f / frameMs + header;

    // The arrival clock went backwards, so no spacing can be measured; the timers restart and the
    // bandwidth estimate stays as it was.
    if (arrivalTime < e.prevArrivalTime) {
        e.prevArrivalTime = arrivalTime;
        Restart(e, arrivalTime);
        e.prevFrameMs = frameMs;
        e.prevPacketRate = packetRate;
        e.prevRtpNumber = sequenceNumber;
        return 0;
    }
    const int previousCount = e.packetsSinceUpdate;
    e.packetsSinceUpdate += 1;

    bool reduce = false;
    float reduction = 1.0f;
    bool skipUpdate = false;
    if (e.updateCount <= 0) {
        Restart(e, arrivalTime);
        e.updateCount += 1;
    } else {
        if (e.waitPeriod > 0)
            --e.waitPeriod;
        if (e.lateWait > 0)
            --e.lateWait;

        // True while the sender paused for no more than two frame lengths. A longer gap restarts
        // the timers, since silence says nothing about the link.
        if (sendTime - e.prevSendTime <= uint32_t(32 * frameMs)) {
            const float elapsedMs = (arrivalTime - e.lastUpdateTime) * 1000.0f / 16000.0f;
            if (elapsedMs > 3000) {
                const int expected = static_cast<int>(elapsedMs / frameMs);
                // Decay needs over 90% of the expected packets: with 30 ms frames and 3030 ms
                // elapsed, 101 are expected and at least 91 must have come.
                if (expected > 0 && float(previousCount + 1) / expected > 0.9f) {
                    const float factor = std::pow(0.99995f, (arrivalTime - e.lastReductionTime) * 1000.0f / 16000.0f);
                    if (factor == 0.0f)
                        e.recBwInv = 1.0f / 24666.67f;
                    else
                        e.recBwInv /= factor;
                    e.lastReductionTime = arrivalTime;
                } else {
                    Restart(e, arrivalTime);
                }
            }
        } else {
            Restart(e, arrivalTime);
        }

        if (frameMs != e.prevFrameMs) {
            // The next update then weighs 1/11, and the inverse is rebuilt because the header
            // share changed with the frame length.
            e.updateCount = 10;
            e.headerRate = h;
            e.recBwInv = 1.0f / (e.recBw + h);
        }
        const float spacing = float(arrivalTime - e.prevArrivalTime);
        const float nominal = 16.0f * frameMs;
        const float sendSpacing = float(sendTime - e.prevSendTime);
        // How much later than the sender's own spacing the packet came, in ticks; with equal send
        // times the frame length stands in for that spacing.
        const float extra = sendTime == e.prevSendTime ? spacing - nominal : spacing - sendSpacing;

        if (extra > 0 && e.lateWait == 0) {
            ++e.lateCount;
            e.lateSum += extra;
            // More than 50 late packets in a row mean a growing queue. With 51 packets each 10 ms
            // late and 30 ms frames, meanMs holds the total, 510, the pause is 17 packets and the
            // reduction is 30 / (10 + 30) = 0.75.
            if (e.lateCount > 50) {
                const float meanMs = e.lateSum * 0.0625f;
                e.lateWait = static_cast<int16_t>(std::min(meanMs / 30, 32767.0f));
                reduce = true;
                reduction = frameMs / (meanMs / e.lateCount + frameMs);
            }
        } else {
            e.lateCount = 0;
            e.lateSum = 0;
        }

        // Spacing is used just between neighbours; after a loss or reordering it would span other
        // packets.
        if (sequenceNumber == e.prevRtpNumber + 1) {
            if (nominal < spacing && e.waitPeriod == 0) {
                // Delays over 500 ms, or 320 ms below, cut the rate at once, replace any reduction
                // chosen above and bar further cuts and updates for a number of packets.
                if (extra > 8000) {
                    e.waitPeriod = 55;
                    reduce = true;
                    reduction = 0.7f;
                    skipUpdate = true;
                } else if (extra > 5120) {
                    e.waitPeriod = 44;
                    reduce = true;
                    reduction = 0.8f;
                    skipUpdate = true;
                }
            }
            // Only packets sent faster than the current estimate queue at the bottleneck, so only
            // their spacing reveals its rate.
            if (!skipUpdate && e.prevPacketRate > e.recBwAvg && e.recBwAvg < packetRate && e.waitPeriod == 0) {
                const int count = e.updateCount;
                e.updateCount = count + 1;
                // A running mean at first, 1/2 for count 1, which meets the fixed 0.01 at count 99
                // without a jump.
                const float weight = count < 100 ? 1.0f / (count + 1) : 0.01f;
                // Limits an outlier to between 10 ms less and 25 ms more than the frame length.
                float t = std::min(400 + nominal, spacing);
                if (nominal - 160 > t)
                    t = nominal - 160;
                const float bits = (packetBytes + 35) * 8.0f;
                // The sample is seconds per bit: 100 bytes with headers are 1080 bits, and 480
                // ticks give 1/36000, that is 36000 bit/s.
                e.recBwInv = (1 - weight) * e.recBwInv + weight * std::max(1.0f / (56000 + header), t / (bits * 16000));
                Restart(e, arrivalTime);
                const float jitter = t * 1000.0f / 16000.0f - bits * 1000.0f / e.recBwAvg;
                e.recJitter = std::min(10.0f, (1 - weight) * e.recJitter + weight * std::fabs(jitter));
                e.recJitterShortAbs = 0.95f * e.recJitterShortAbs + 0.05f * std::fabs(jitter);
                e.recJitterShort = 0.95f * e.recJitterShort + 0.05f * jitter;
            }
        }
    }

    // Keeps the bandwidth without headers between 10000 and 56000 bit/s.
    e.recBwInv = std::clamp(e.recBwInv, 1.0f / (56000 + header), 1.0f / (10000 + header));
    e.prevFrameMs = frameMs;
    e.prevPacketRate = packetRate;
    e.prevRtpNumber = sequenceNumber;
    e.recMaxDelay = 3 * e.recJitter;
    e.prevArrivalTime = arrivalTime;
    e.prevSendTime = sendTime;
    e.recBw = static_cast<int>(1.0f / e.recBwInv - header);

    // Applied after the normal result is stored, so it overrides it. Setting updateCount to 1
    // gives the next update a weight of 1/2, for a quick recovery.
    if (reduce) {
        e.recBw = std::max(kMinBw, static_cast<int>(reduction * e.recBw));
        e.recBwAvg = header + e.recBw;
        e.recBwAvgQ = float(e.recBw);
        e.recJitterShort = 0;
        e.recBwInv = 1.0f / (header + e.recBw);
        e.updateCount = 1;
        e.lateSum = 0;
        e.lateCount = 0;
    }
    return 0;
}

int UpdateUplinkBandwidth(BandwidthEstimator& e, int index, int encoderKHz)
{
    if (index < 0 || index > 23)
        return kBadBandwidthIndex;
    float level = 0;
    if (encoderKHz == 16) {
        // At 16 kHz the index carries both values: 14 means the high delay flag and level 2,
        // 12355.1 bit/s. At 32 kHz all 24 values are bandwidths and the delay arrives through
        // UpdateUplinkDelay.
        const int flag = index >= 12 ? 1 : 0;
        level = kWidebandLevels[index - 12 * flag];
        e.sendMaxDelayAvg = 0.9f * e.sendMaxDelayAvg + (flag == 0 ? kLowDelay : kHighDelay);
    } else {
        level = kSuperWidebandLevels[index];
    }
    e.sendBwAvg = 0.9f * e.sendBwAvg + 0.1f * level;
    return 0;
}

int UpdateUplinkDelay(BandwidthEstimator& e, int flag)
{
    if (flag < 0 || flag > 23)
        return kBadBandwidthIndex;
    e.sendMaxDelayAvg = 0.9f * e.sendMaxDelayAvg + (flag == 0 ? kLowDelay : kHighDelay);
    return 0;
}

// Not a plain getter: unless an external report is in use, each call advances the averages that
// mirror the peer's smoothing, so call it once for each index sent.
void GetDownlinkBandwidthIndex(BandwidthEstimator& e, int& index, int& jitterFlag, int decoderKHz)
{
    if (e.external.inUse != 0) {
        index = e.external.bwIndex;
        jitterFlag = e.external.jitterIndex;
        return;
    }
    const int maxDelay = std::clamp(static_cast<int>(e.recMaxDelay), 5, 25);
    const float q = 0.9f * e.recMaxDelayAvgQ;
    // Picks the flag whose new average lies nearer to maxDelay: from 10 with maxDelay 10, the
    // candidates are 9.5 and 11.5, so the flag is 0.
    if ((q + kHighDelay - maxDelay) > (maxDelay - q - kLowDelay)) {
        jitterFlag = 0;
        e.recMaxDelayAvgQ = q + kLowDelay;
    } else {
        jitterFlag = 1;
        e.recMaxDelayAvgQ = q + kHighDelay;
    }

    const float s = e.recJitterShortAbs != 0 ? e.recJitterShort / e.recJitterShortAbs : 0.0f;
    // s lies within -1 to 1. Packets lately slower than expected make it positive and cut the
    // rate, by up to 30% at 1; at -1 it is raised by 30%.
    const int rate = std::clamp(static_cast<int>(e.recBw * (1 - s * (0.15f + 0.15f * s * s))), kMinBw, kMaxBw);
    const float* levels = decoderKHz == 16 ? kWidebandLevels : kSuperWidebandLevels;
    const int last = decoderKHz == 16 ? 11 : 23;
    int lo = 0;
    int hi = last;
    while (hi - lo > 1) {
        const int mid = (lo + hi) >> 1;
        if (rate > levels[mid])
            lo = mid;
        else
            hi = mid;
    }
    // Compares the averages the peer would reach, not the levels themselves. For average and rate
    // 20000 at 16 kHz, levels 6 and 7 give about 19886 and 20096, so 7 wins.
    const float errorLo = std::fabs(0.9f * e.recBwAvgQ + 0.1f * levels[lo] - rate);
    const float errorHi = std::fabs(0.9f * e.recBwAvgQ + 0.1f * levels[hi] - rate);
    const int chosen = errorLo < errorHi ? lo : hi;
    e.recBwAvgQ = 0.9f * e.recBwAvgQ + 0.1f * levels[chosen];
    index = decoderKHz == 16 ? chosen + 12 * jitterFlag : chosen;
    e.recBwAvg = 0.9f * e.recBwAvg + 0.1f * (rate + e.headerRate);
}

int GetUplinkBandwidth(const BandwidthEstimator& e)
{
    if (e.external.inUse != 0)
        return e.external.sendBw;
    return std::clamp(static_cast<int>(e.sendBwAvg), kMinBw, kMaxBw);
}

int GetUplinkMaxDelay(const BandwidthEstimator& e)
{
    if (e.external.inUse != 0)
        return e.external.sendMaxDelay;
    return std::clamp(static_cast<int>(e.sendMaxDelayAvg), 5, 25);
}

// Also advances the downlink averages, through GetDownlinkBandwidthIndex. The report can be given
// to another estimator with SetBandwidthInfo, whose getters then answer from it while inUse is
// set.
void GetBandwidthInfo(BandwidthEstimator& e, int decoderKHz, BandwidthReport& report)
{
    report.inUse = 1;
    report.sendBw = GetUplinkBandwidth(e);
    report.sendMaxDelay = GetUplinkMaxDelay(e);
    int index = 0;
    int flag = 0;
    GetDownlinkBandwidthIndex(e, index, flag, decoderKHz);
    report.bwIndex = static_cast<int16_t>(index);
    report.jitterIndex = static_cast<int16_t>(flag);
}

void SetBandwidthInfo(BandwidthEstimator& e, const BandwidthReport& report)
{
    e.external = report;
}

void InitRateModel(RateModel& model)
{
    model = RateModel{0, 0, 0, 15, 1.0};
}

// Returns the least size for this packet and charges the model with the larger of that and
// payloadBytes, so the caller must pad up to the result. The bottleneck must not be zero.
int GetMinPayloadBytes(RateModel& model, int payloadBytes, int frameSamples, int bandwidthKHz, double bottleneck,
                       double delayBuildUp)
{
    double minRate = 0;
    if (model.initCounter > 0) {
        // Of the 15 starting packets the first ten have no minimum and the last five are forced
        // up: 20000 bit/s over 480 samples is 75 bytes.
        if (model.initCounter-- <= 5)
            minRate = bandwidthKHz == 8 ? 20000 : 56000;
    } else if (model.burstCounter != 0) {
        const double l = frameSamples;
        // Spreads the wanted delay over three packets: 9 ms with 30 ms frames asks for 1.1 times
        // the bottleneck, adding 3 ms each. Later packets aim at what is still lacking, but at
        // least 4% over.
        if (model.stillBuffered < (2.0 / 3.0) * delayBuildUp)
            minRate = (1 + 16 * delayBuildUp / (3 * l)) * bottleneck;
        else
            minRate = std::max((1 + 16 * (delayBuildUp - model.stillBuffered) / l) * bottleneck, 1.04 * bottleneck);
        --model.burstCounter;
    }
    const int minBytes = static_cast<int>(minRate * frameSamples / 128000);
    const int bytes = std::max(payloadBytes, minBytes);
    if (bytes * 8.0 * 16000 / frameSamples > 1.01 * bottleneck) {
        if (model.prevExceed != 0) {
            // Repeated excess shortens the time towards the next burst, so padding is not started
            // while the link is already being filled.
            model.exceedAgo = std::max(0, model.exceedAgo - 250);
        } else {
            model.exceedAgo += frameSamples / 16;
            model.prevExceed = 1;
        }
    } else {
        model.prevExceed = 0;
        model.exceedAgo += frameSamples / 16;
    }
    // After 500 ms a burst starts; a packet that already exceeds the rate counts as its first,
    // leaving two.
    if (model.exceedAgo > 500 && model.burstCounter == 0)
        model.burstCounter = model.prevExceed != 0 ? 2 : 3;
    // Queue in ms: sending time at the bottleneck less the frame's duration, never below empty.
    model.stillBuffered = std::max(0.0, model.stillBuffered + bytes * 8.0 * 1000 / bottleneck - frameSamples / 16.0);
    return minBytes;
}

void UpdateRateModel(RateModel& model, int payloadBytes, int frameSamples, double bottleneck)
{
    // For packets sent without a minimum size: ends the starting phase and updates the queue,
    // leaving the burst state alone.
    model.initCounter = 0;
    model.stillBuffered =
        std::max(0.0, model.stillBuffered + payloadBytes * 8.0 * 1000 / bottleneck - frameSamples / 16.0);
}

int GetNewFrameLength(int frameSamples, double rate)
{
    switch (frameSamples) {
    case 960:
        // The thresholds differ by direction to prevent flapping: 60 ms frames shorten at 27000
        // bit/s, but 30 ms frames lengthen only below 18000.
        return rate >= 27000 ? 480 : 960;
    case 480:
        return rate < 18000 ? 960 : rate > 1000000 ? 320 : 480;
    case 320:
        return rate < 20000 ? 480 : 320;
    default:
        return frameSamples;
    }
}

double GetSnr(int frameSamples, double rate)
{
    switch (frameSamples) {
    case 960:
        return 0.53 * rate / 1000 - 23;
    case 480:
        return 0.48 * rate / 1000 - 23;
    case 320:
        return 0.8 * rate / 1000 - 30;
    default:
        return 0;
    }
}

// The two rates are not shares that add up to the bottleneck: at 45000 both reach 32000. Above
// 56000 the outputs stay untouched.
int SplitRateBetweenBands(int bottleneck, double& lowerRate, double& upperRate, int& bandwidthKHz)
{
    if (bottleneck > 56000)
        return -1;
    double lower = 0;
    double upper = 0;
    if (bottleneck <= 37999) {
        lower = std::min(bottleneck, 32000);
        bandwidthKHz = 8;
    } else if (bottleneck <= 49999) {
        static constexpr int kLower[7] = {29000, 30000, 30000, 31000, 31000, 32000, 32000};
        static constexpr int kUpper[7] = {25000, 25000, 27000, 27000, 29000, 29000, 32000};
        const double x = (bottleneck - 38000) * 0.00085714286;
        // Interpolates between table points, for 40000: x is 1.714, giving 30000 and 26428. The
        // cap at the last point, with the test below, keeps k + 1 inside the tables.
        const int k = static_cast<int>(std::min(x, 6.0));
        lower = kLower[k];
        upper = kUpper[k];
        if (k <= 5) {
            lower += static_cast<int16_t>(static_cast<int>((kLower[k + 1] - kLower[k]) * (x - k)));
            upper += static_cast<int16_t>(static_cast<int>((kUpper[k + 1] - kUpper[k]) * (x - k)));
        }
        bandwidthKHz = 12;
    } else {
        static constexpr int kLower[6] = {31000, 31000, 32000, 32000, 32000, 32000};
        static constexpr int kUpper[6] = {28000, 29000, 29000, 30000, 31000, 32000};
        // Same scheme with five steps up to 56000: 52000 gives x of 1.667, hence 31666 and 29000.
        const double x = (bottleneck - 50000) * 0.00083333333;
        const int k = static_cast<int>(std::min(x, 5.0));
        lower = kLower[k];
        upper = kUpper[k];
        if (k <= 4) {
            lower += static_cast<int16_t>(static_cast<int>((kLower[k + 1] - kLower[k]) * (x - k)));
            upper += static_cast<int16_t>(static_cast<int>((kUpper[k + 1] - kUpper[k]) * (x - k)));
        }
        bandwidthKHz = 16;
    }
    lowerRate = std::min(lower, 32000.0);
    upperRate = std::min(upper, 32000.0);
    return 0;
}

} // namespace ztav::awsc
