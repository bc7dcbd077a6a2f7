#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/modules/audio_coding/acm_fragmentation.h"
#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <cstdint>
#include <memory>

namespace ztav {

enum class AcmFrameType : int32_t { Empty = 0, Speech = 1 };

/// Receives the module's packets, on the thread that calls Process. Implemented by the voice engine.
class AcmPacketCallback
{
public:
    virtual ~AcmPacketCallback() = default;

    /// `fragmentation` is set while the packet carries several payloads. The result is ignored.
    virtual int32_t SendData(AcmFrameType frameType, uint8_t payloadType, uint32_t timestamp, const uint8_t* payload,
                             uint16_t length, const AcmFragmentation* fragmentation) = 0;
};

/// Told of each encoded frame whether it was speech, on the thread that calls Process.
class AcmVadCallback
{
public:
    virtual ~AcmVadCallback() = default;

    /// 1 for active speech, 2 for a frame that the detector called silent.
    virtual int32_t OnFrameType(int16_t encodingType) = 0;
};

/// The send side of the audio coding module: 10 ms blocks of 16-bit sound in, encoded packets out through the packet
/// callback. Configuration may come from any thread; the send lock serialises everything. Answers are 0 or -1 unless
/// said otherwise.
class Acm
{
public:
    static std::unique_ptr<Acm> Create(int32_t id);

    // The codec table.
    static int NumberOfCodecs();
    static int CodecByIndex(int index, AudioCodecInfo& out);
    /// Fills `out` with the first row of that name, rate (-1 for any) and channels, taking the asked channel count.
    static int CodecByName(const char* name, AudioCodecInfo& out, int plfreq, int channels);
    static bool IsCodecValid(const AudioCodecInfo& info);

    virtual ~Acm() = default;

    virtual int32_t ChangeUniqueId(int32_t id) = 0;
    /// Milliseconds until the send codec has a whole frame.
    virtual int32_t TimeUntilNextProcess() = 0;
    /// Encodes what has gathered and delivers it. The bytes delivered, 0 when nothing was due, -1 on failure.
    virtual int32_t Process() = 0;
    virtual int32_t ResetSendSide() = 0;
    virtual int32_t ResetEncoder() = 0;
    /// "CN" and "RED" records set those payload types; any other sets the send codec.
    virtual int32_t RegisterSendCodec(const AudioCodecInfo& codec) = 0;
    virtual int32_t AddSecondaryCodec(const AudioCodecInfo& codec) = 0;
    virtual void RemoveSecondaryCodec() = 0;
    virtual int32_t SendCodec(AudioCodecInfo& out) const = 0;
    virtual int32_t SecondaryCodec(AudioCodecInfo& out) const = 0;
    virtual int32_t SendFrequency() const = 0;
    virtual int32_t SendBitrate() const = 0;
    virtual int32_t SetEstimatedBandwidth(int32_t bitsPerSecond) = 0;
    /// Borrows the callback, or clears it with null.
    virtual int32_t SetPacketCallback(AcmPacketCallback* callback) = 0;
    virtual int32_t Add10MsData(const AudioFrame& frame) = 0;
    virtual int32_t EnableRed(bool enable) = 0;
    virtual bool RedEnabled() const = 0;
    virtual int32_t SetCodecFEC(bool enable) = 0;
    virtual bool CodecFecEnabled() const = 0;
    virtual int32_t SetPacketLossRate(int32_t percent) = 0;
    /// Mode 0 is the least eager to call a frame silent, 3 the most.
    virtual int32_t SetVAD(bool dtx, bool vad, int32_t mode) = 0;
    virtual int32_t VadStatus(bool& dtx, bool& vad, int32_t& mode) const = 0;
    /// Borrows the callback, or clears it with null.
    virtual int32_t RegisterVADCallback(AcmVadCallback* callback) = 0;
};

} // namespace ztav
