#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ztav {

/// Encodes 10 ms frames through the audio coding module and decodes the payloads of a file into 10 ms frames, for
/// the file recorder and the file player. One thread at a time; nothing is allocated per frame.
class AudioCoder final : public AcmPacketCallback
{
public:
    explicit AudioCoder(std::int32_t id);
    ~AudioCoder() override;

    /// Voice detection and discontinuous transmission stay off.
    int SetEncodeCodec(const AudioCodecInfo& codec);
    /// A decoder for the codec's name; -1, with nothing changed, when there is none.
    int SetDecodeCodec(const AudioCodecInfo& codec);

    /// Decodes the payload behind what is buffered, then hands out 10 ms when there is that much. 0 also when no
    /// 10 ms could be handed out, so check the frame's samples.
    int Decode(AudioFrame& frame, const std::uint8_t* payload, int length);
    /// True when 10 ms were handed out.
    bool PlayoutData(AudioFrame& frame);

    /// The bytes of the packet that the frame completed go to `buffer`; `length` is 0 while the codec gathers a
    /// longer packet.
    int Encode(const AudioFrame& frame, std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t& length);

    std::int32_t SendData(AcmFrameType frameType, std::uint8_t payloadType, std::uint32_t timestamp,
                          const std::uint8_t* payload, std::uint16_t length,
                          const AcmFragmentation* fragmentation) override;

private:
    static constexpr int kDecodeBufferSamples = AudioFrame::kMaxSamples;

    std::unique_ptr<Acm> m_acm;
    std::uint32_t m_encodeTimestamp = 0;
    std::uint8_t* m_encodeBuffer = nullptr;
    std::uint32_t m_encodeCapacity = 0;
    std::uint32_t m_encodedLength = 0;
    std::unique_ptr<AcmDecoder> m_decoder;
    AudioCodecInfo m_decodeCodec{};
    AudioFrame m_encodeFrame;
    std::array<std::int16_t, kDecodeBufferSamples> m_decoded{};
    int m_writePosition = 0;
    int m_readPosition = 0;
};

} // namespace ztav
