#pragma once

#include "media_engine/ztav/modules/audio_coding/awsc/bandwidth_estimator.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/transform.h"
#include "media_engine/ztav/modules/audio_coding/awsc/upper_band_codec.h"

#include <cstdint>

/// The adaptive wideband speech codec: 16-bit mono at 16 or 32 kHz in 10 ms blocks, one payload per 30 or 60 ms
/// packet. Plain functions over one record per instance; an instance is not safe for concurrent use. Unless said
/// otherwise the functions answer 0, or -1 with the instance's last error set.
namespace ztav::awsc {

enum ErrorCode : int16_t {
    kWrongRateMode = 6020,
    kBandRateOutOfRange = 6030,
    kBadFrameLengthSetting = 6040,
    kBadSampleRate = 6050,
    kEncoderNotInitialised = 6410,
    kBadCodingMode = 6420,
    kDecoderNotInitialised = 6610,
    kEmptyPayload = 6620,
    kUndecodablePayload = 6730,
};

constexpr int kMaxPayloadBytes = 600;

struct Instance
{
    LowerBandEncoder lowerEncoder;
    LowerBandDecoder lowerDecoder;
    UpperBandEncoder upperEncoder;
    UpperBandDecoder upperDecoder;
    BandwidthEstimator estimator;
    RateModel rateModel;
    double lastMaxDelay;
    int16_t rateMode; ///< 0 adaptive, 1 fixed rate.
    int32_t fixedRate;
    int32_t splitStates[2][6];
    int32_t mergeStates[2][6];
    int16_t lastErrorCode;
    int32_t codedBandKHz;
    int32_t encoderRateKHz;
    int32_t decoderRateKHz;
    int16_t readyFlags; ///< Bit 0 decoder initialised, bit 1 encoder initialised.
    int16_t upperFadeCount;
    int16_t maxRateBytes;
    int16_t maxPayloadBytes;
    int16_t inputRateHz;
    RotationTables tables;
};

int InstanceBytes(int& bytes);
int PrepareInstance(Instance** out, void* memory);
int Create(Instance** out);
int Destroy(Instance* instance);

int InitEncoder(Instance* instance, int16_t codingMode);
/// The payload length once a packet is complete, 0 while buffering, -1 on error. `out` holds kMaxPayloadBytes.
int EncodeTenMs(Instance* instance, const int16_t* samples, uint8_t* out);
int RecodeStored(Instance* instance, int16_t bandwidthIndex, int16_t jitterFlag, int32_t rate, uint8_t* out,
                 int16_t redundant);
int RedundantPayload(Instance* instance, uint8_t* out);
int CurrentSendRate(Instance* instance, int32_t& rate);
/// Input samples per packet.
int NextFrameSamples(const Instance* instance);
int SetFixedRate(Instance* instance, int32_t rate, int16_t frameMs);
int ConfigureAdaptive(Instance* instance, int32_t rate, int16_t frameMs, int16_t enforceFrameLength);
int LimitPayloadBytes(Instance* instance, int16_t bytes);
int LimitSendRate(Instance* instance, int32_t rate);
int ApplyRemoteBandwidthIndex(Instance* instance, int16_t index);
int SetEncoderSampleRate(Instance* instance, int32_t rateHz);
int EncoderSampleRate(const Instance* instance);
void SetSendEstimate(Instance* instance, int32_t rate);
int SetPeerSampleRate(Instance* instance, int32_t rateHz);

void InitDecoder(Instance* instance);
/// The samples written: up to 960 at 16 kHz, 1920 at 32 kHz; -1 on error.
int DecodePayload(Instance* instance, const uint8_t* payload, int size, int16_t* out, int16_t& speechType);
int DecodeRedundantPayload(Instance* instance, const uint8_t* payload, int size, int16_t* out, int16_t& speechType);
int ConcealLostFrames(Instance* instance, int16_t* out, int frames);
int NoteIncomingPacket(Instance* instance, const uint8_t* payload, int size, uint16_t sequenceNumber,
                       uint32_t sendTimestamp, uint32_t arrivalTimestamp);
int ReceiveSideIndexes(Instance* instance, int16_t& bandwidthIndex, int16_t& jitterFlag);
int SetDecoderSampleRate(Instance* instance, int32_t rateHz);
int DecoderSampleRate(const Instance* instance);
void GetBandwidthReport(Instance* instance, BandwidthReport& report);
void SetBandwidthReport(Instance* instance, const BandwidthReport& report);

/// The peeks read the first 10 bytes of the payload.
int PeekFrameSamples(const Instance* instance, const uint8_t* payload, int16_t& samples);
int PeekBandwidthIndex(const uint8_t* payload, int16_t& index);
int LastError(const Instance* instance);
void VersionText(char* out);

/// Recomputes the bands' payload limits from the rate and size limits.
void UpdatePayloadLimits(Instance* instance);

} // namespace ztav::awsc
