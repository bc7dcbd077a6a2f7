#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/system_wrappers/rw_lock.h"

#include <cstdint>
#include <memory>

namespace ztav {

struct CngEncoder;
class VoiceDetector;

struct AcmEncoderParams
{
    AudioCodecInfo codec;
    bool dtxEnabled = false;
    bool vadEnabled = false;
    int32_t vadMode = 0;
};

/// What EncodeSafe produced.
enum class AcmEncodingType : int16_t { Nothing = 0, Active = 1, Passive = 2 };

/// The common core of every send codec: it buffers 10 ms blocks with their timestamps, runs voice activity detection
/// and hands whole frames to the codec. The coding module holds its send lock around every call. The "Safe" operations
/// and DestructEncoder take this wrapper's lock themselves; for the others the caller holds Lock() exclusively.
class AcmCodecBase
{
public:
    static constexpr int kInputCapacity = 7680;   ///< Samples of all channels.
    static constexpr int kTimestampCapacity = 96; ///< One per 10 ms block at 8 kHz mono.
    static constexpr int kVadHangoverMs = 100;

    explicit AcmCodecBase(int codecId);
    virtual ~AcmCodecBase();

    AcmCodecBase(const AcmCodecBase&) = delete;
    AcmCodecBase& operator=(const AcmCodecBase&) = delete;

    int InitEncoderSafe(const AcmEncoderParams& params, bool force);
    /// The payload length, 0 when no whole frame is buffered, -1 on failure. `payload` holds the largest packet of
    /// the codec.
    int EncodeSafe(uint8_t* payload, int16_t& length, uint32_t& timestamp, AcmEncodingType& type);
    int ResetEncoderSafe();
    /// Changes the three values to the settings in force.
    int SetVADSafe(bool& dtx, bool& vad, int& mode);
    int EncoderParamsSafe(AudioCodecInfo& out);
    void DestructEncoder();
    int SamplesLeftToEncode();
    void SetUniqueId(int32_t id) { m_traceId = id; }
    bool HasInternalFec() const { return m_hasInternalFec; }
    RWLock& Lock() { return m_lock; }

    /// The caller holds Lock() exclusively. 0, or minus the samples dropped when the buffer overflowed.
    virtual int Add10MsData(uint32_t timestamp, const int16_t* samples, int samplesPerChannel, int channels);

    virtual int SetDecoderSampFreq(int16_t index);
    virtual int SetEncoderSampFreq(int rateHz);
    virtual int EncoderSampFreq(int& rateHz);
    virtual int ConfigAwscBwe(int frameMs, int rate, bool enforceFrameSize);
    virtual int SetAwscMaxPayloadSize(uint16_t bytes);
    virtual int SetAwscMaxRate(uint32_t bitsPerSecond);
    virtual int REDPayloadAWSC(int rate, int bandwidthIndex, uint8_t* payload, int16_t& length);
    virtual int SetOpusMaxPlaybackRate(int rateHz);
    virtual int SetFEC(bool enable);
    virtual int SetPacketLossRate(int percent);
    virtual int SetBitRateSafe(int bitsPerSecond);
    virtual int GetEstimatedBandwidth();
    virtual int SetEstimatedBandwidth(int bitsPerSecond);
    virtual int GetRedPayload(uint8_t* payload, int16_t& length);
    virtual void CurrentRate(int& rate);

protected:
    virtual int EnableDTX();
    virtual int DisableDTX();
    virtual void DestructEncoderInst() = 0;
    /// Reads the frame from m_input at m_readCount and advances m_readCount by what it took.
    virtual int InternalEncode(uint8_t* payload, int16_t& length) = 0;
    virtual int InternalInitEncoder(const AcmEncoderParams& params) = 0;
    virtual int InternalCreateEncoder() = 0;
    virtual int InternalResetEncoder();

    void TraceError(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void TraceWarning(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    int16_t m_writeCount = 0;
    int16_t m_readCount = 0;
    int16_t m_timestampCount = 0;
    std::unique_ptr<int16_t[]> m_input;
    std::unique_ptr<uint32_t[]> m_timestamps;
    int16_t m_frameLength = -1; ///< Samples per channel in a packet.
    int16_t m_channels = 1;
    int16_t m_codecId = -1;
    bool m_encoderExists = false;
    bool m_encoderInitialized = false;
    bool m_hasInternalDtx = false;
    bool m_hasInternalFec = false;
    AcmEncoderParams m_params;
    int32_t m_traceId = 0;

private:
    int ResetEncoderLocked();
    int SetVADLocked(bool& dtx, bool& vad, int& mode);
    int ProcessFrameVAD(bool& active);
    int EnableVAD(int mode);
    void DisableVAD();
    void DropConsumedInput();

    std::unique_ptr<VoiceDetector> m_vad;
    bool m_vadEnabled = false;
    int32_t m_vadMode = 0;
    bool m_dtxEnabled = false;
    std::unique_ptr<CngEncoder> m_cng;
    uint8_t m_cngLpcOrder = 8;
    RWLock m_lock;
    uint32_t m_lastTimestamp = 0;
    int32_t m_vadHangoverMs = kVadHangoverMs;
    int16_t m_vadScratch[kInputCapacity / 2]{}; ///< A stereo frame folded to mono for the detector.
};

} // namespace ztav
