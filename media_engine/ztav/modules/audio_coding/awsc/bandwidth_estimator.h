#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"

#include <cstdint>

namespace ztav::awsc {

/// A bandwidth report that an application can install in place of the estimator's own figures.
struct BandwidthReport
{
    int inUse;
    int sendBw;
    int sendMaxDelay;
    int16_t bwIndex;
    int16_t jitterIndex;
};

/// The estimate of the link on which packets arrive, sent back in every payload, and of the link they are sent on,
/// from what the far end sends. Times are in 16 kHz samples, rates in bit/s.
struct BandwidthEstimator
{
    int prevFrameMs;
    int prevRtpNumber;
    uint32_t prevSendTime;
    uint32_t prevArrivalTime;
    float prevPacketRate;
    uint32_t lastUpdateTime;
    uint32_t lastReductionTime;
    int updateCount;
    int recBw;
    float recBwInv;
    float recBwAvg;
    float recBwAvgQ;
    float recJitter;
    float recJitterShort;
    float recJitterShortAbs;
    float recMaxDelay;
    float recMaxDelayAvgQ;
    float headerRate;
    float sendBwAvg;
    float sendMaxDelayAvg;
    int packetsSinceUpdate;
    int waitPeriod;
    uint32_t senderTimestamp;
    uint32_t receiverTimestamp;
    uint16_t lateCount;
    float lateSum;
    int16_t lateWait;
    BandwidthReport external;
};

/// Pads payloads after long quiet periods, so that a link's queue shows its real capacity.
struct RateModel
{
    int prevExceed;
    int exceedAgo;
    int burstCounter;
    int initCounter;
    double stillBuffered;
};

int InitBandwidthEstimator(BandwidthEstimator& e, int encoderKHz, int decoderKHz);
int UpdateBandwidthFromPacket(BandwidthEstimator& e, Bitstream& stream, int packetBytes, int sequenceNumber,
                              uint32_t sendTimestamp, uint32_t arrivalTimestamp, int encoderKHz, int decoderKHz);
int UpdateBandwidthEstimate(BandwidthEstimator& e, int sequenceNumber, int frameMs, uint32_t sendTime,
                            uint32_t arrivalTime, int packetBytes);
int UpdateUplinkBandwidth(BandwidthEstimator& e, int index, int encoderKHz);
int UpdateUplinkDelay(BandwidthEstimator& e, int flag);
void GetDownlinkBandwidthIndex(BandwidthEstimator& e, int& index, int& jitterFlag, int decoderKHz);
int GetUplinkBandwidth(const BandwidthEstimator& e);
int GetUplinkMaxDelay(const BandwidthEstimator& e);
void GetBandwidthInfo(BandwidthEstimator& e, int decoderKHz, BandwidthReport& report);
void SetBandwidthInfo(BandwidthEstimator& e, const BandwidthReport& report);

void InitRateModel(RateModel& model);
int GetMinPayloadBytes(RateModel& model, int payloadBytes, int frameSamples, int bandwidthKHz, double bottleneck,
                       double delayBuildUp);
void UpdateRateModel(RateModel& model, int payloadBytes, int frameSamples, double bottleneck);
int GetNewFrameLength(int frameSamples, double rate);
double GetSnr(int frameSamples, double rate);
/// 0, or -1 above 56000 bit/s with the outputs untouched.
int SplitRateBetweenBands(int bottleneck, double& lowerRate, double& upperRate, int& bandwidthKHz);

} // namespace ztav::awsc
