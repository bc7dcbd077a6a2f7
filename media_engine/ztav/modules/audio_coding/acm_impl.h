/*
 * Declares the sending half of the audio coding module: registration chooses an encoder, 10 ms
 * input frames are fed to it, and finished packets go out through a packet callback.
 * RegisterSendCodec checks a request, then either adjusts the running encoder or switches to
 * another one; once a primary is registered, AddSecondaryCodec can put a second encoder beside it.
 * Both change the codec tables, RED state and fragmentation records under m_sendLock. The encoder
 * wrappers have a lock of their own, taken inside the send lock when bit rate or FEC changes.
 */
#pragma once

#include "media_engine/ztav/modules/audio_coding/acm_resampler.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <array>
#include <memory>

namespace ztav {

class AcmCodecBase;
enum class AcmEncodingType : int16_t;

/// The audio coding module. Process runs on one thread at a time, the audio path's; everything else may come from
/// any thread.
class AcmImpl : public Acm
{
public:
    explicit AcmImpl(int32_t id);
    // Defined out of line because AcmCodecBase is only forward-declared here, and the unique_ptr
    // members need the complete type to delete it.
    ~AcmImpl() override;

    int32_t ChangeUniqueId(int32_t id) override;
    int32_t TimeUntilNextProcess() override;
    int32_t Process() override;
    int32_t ResetSendSide() override;
    int32_t ResetEncoder() override;
    int32_t RegisterSendCodec(const AudioCodecInfo& codec) override;
    int32_t AddSecondaryCodec(const AudioCodecInfo& codec) override;
    void RemoveSecondaryCodec() override;
    int32_t SendCodec(AudioCodecInfo& out) const override;
    int32_t SecondaryCodec(AudioCodecInfo& out) const override;
    int32_t SendFrequency() const override;
    int32_t SendBitrate() const override;
    int32_t SetEstimatedBandwidth(int32_t bitsPerSecond) override;
    int32_t SetPacketCallback(AcmPacketCallback* callback) override;
    int32_t Add10MsData(const AudioFrame& frame) override;
    int32_t EnableRed(bool enable) override;
    bool RedEnabled() const override;
    int32_t SetCodecFEC(bool enable) override;
    bool CodecFecEnabled() const override;
    int32_t SetPacketLossRate(int32_t percent) override;
    int32_t SetVAD(bool dtx, bool vad, int32_t mode) override;
    int32_t VadStatus(bool& dtx, bool& vad, int32_t& mode) const override;
    int32_t RegisterVADCallback(AcmVadCallback* callback) override;

private:
    static constexpr int kMaxCodecs = 50;
    static constexpr int kPacketBufferBytes = 2 * AcmFragmentation::kFragmentSpacing;
    static constexpr int kMaxFragments = 3;
    static constexpr uint8_t kNoPayloadType = 255;

    enum class Role { Primary, Secondary };

    int CheckSendCodec(const AudioCodecInfo& codec, Role role, int& sharedIndex) const;
    int RegisterPayloadType(const AudioCodecInfo& codec);
    int ChangeSendCodecSettings(const AudioCodecInfo& codec, int index, int sharedIndex);
    int SwitchSendCodec(const AudioCodecInfo& codec, int index, int sharedIndex);
    int ApplyCodecFec(AcmCodecBase* codec);
    /// Logs the failure under `operation` when there is no usable send codec. Holds the send lock.
    bool HaveValidEncoder(const char* operation) const;
    // Needs m_currentIndex to be 0 or more: the cast would turn -1, which means no codec, into a
    // huge array index.
    AcmCodecBase* SendCodecWrapper() const { return m_codecs[static_cast<size_t>(m_currentIndex)]; }
    /// The frame to encode: the input itself or the converted m_preprocessFrame; null on failure.
    const AudioFrame* PrepareInput(const AudioFrame& frame);
    int FeedEncoder(AcmCodecBase* codec, const AudioFrame& frame, int codecChannels);
    int32_t ProcessSingleStream();
    int32_t ProcessDualStream();
    void AddRedundancy(uint32_t timestamp, uint8_t& payloadType, int16_t& length, bool& deliver);
    void Deliver(AcmFrameType frameType, uint8_t payloadType, uint32_t timestamp, int16_t length,
                 const AcmFragmentation* fragmentation, AcmEncodingType type);
    void ResetFragmentation(uint16_t count);
    // The attribute counts the hidden `this` as argument 1, so the format string is 2 and its
    // values start at 3.
    void TraceError(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    int32_t m_id;
    mutable CriticalSection m_sendLock;
    mutable CriticalSection m_callbackLock;

    // Two clocks are kept because input and codec rates can differ: 10 ms is 480 ticks at 48 kHz
    // but 160 at 16 kHz.
    uint32_t m_nextCodecTimestamp = 0; ///< At the send codec's rate.
    uint32_t m_lastInputTimestamp = 0; ///< At the input's rate.
    bool m_firstFrameSeen = false;

    AudioCodecInfo m_sendCodec;
    std::array<uint8_t, 4> m_cngPayloadTypes{}; ///< For 8, 16, 32 and 48 kHz.
    uint8_t m_redPayloadType = 0;
    bool m_dtxEnabled = false;
    bool m_vadEnabled = false;
    int32_t m_vadMode = 0;

    // Owns each wrapper once. m_codecs holds plain pointers to the same objects, and several of
    // its indices may lead to one wrapper, so nothing may be deleted through it.
    std::array<std::unique_ptr<AcmCodecBase>, kMaxCodecs> m_ownedCodecs; ///< At their shared-instance index.
    std::array<AcmCodecBase*, kMaxCodecs> m_codecs{};
    std::array<int, kMaxCodecs> m_sharedIndex{};
    int m_currentIndex = -1;
    bool m_registered = false;

    bool m_redEnabled = false;
    bool m_firstRedFrame = true;
    std::array<uint8_t, AcmFragmentation::kFragmentSpacing> m_redBuffer{};
    uint32_t m_lastRedTimestamp = 0;
    AcmFragmentation m_fragmentation;
    AcmFragmentation m_fragmentationCopy; ///< What the callback sees, kept apart from the next packet's record.

    bool m_codecFecEnabled = false;
    // 255 lies outside the 7-bit RTP payload type range, so it cannot match a real type before the
    // first registration succeeds.
    uint8_t m_previousPayloadType = kNoPayloadType;

    AudioFrame m_preprocessFrame;
    std::array<int16_t, AudioFrame::kMaxSamples> m_downmix{};
    std::array<int16_t, 960> m_remixed{};
    AcmResampler m_resampler;
    std::array<uint8_t, kPacketBufferBytes + AcmFragmentation::kFragmentSpacing> m_packet{};

    // Kept outside the codec tables, and must run at the primary codec's sampling rate.
    std::unique_ptr<AcmCodecBase> m_secondaryEncoder;
    AudioCodecInfo m_secondaryCodec;

    AcmPacketCallback* m_packetCallback = nullptr;
    AcmVadCallback* m_vadCallback = nullptr;
};

} // namespace ztav
