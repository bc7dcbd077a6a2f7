#include "media_engine/ztav/modules/utility/audio_coder.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <cstring>

namespace ztav {

AudioCoder::AudioCoder(std::int32_t id)
    : m_acm(Acm::Create(id))
{
    m_acm->ResetSendSide();
    m_acm->SetPacketCallback(this);
}

AudioCoder::~AudioCoder()
{
    m_acm->SetPacketCallback(nullptr);
}

int AudioCoder::SetEncodeCodec(const AudioCodecInfo& codec)
{
    if (m_acm->RegisterSendCodec(codec) != 0)
        return -1;
    m_acm->SetVAD(false, false, 0);
    return 0;
}

int AudioCoder::SetDecodeCodec(const AudioCodecInfo& codec)
{
    if (codec == m_decodeCodec)
        return m_decoder ? 0 : -1;
    auto decoder = CreateAudioDecoderByName(codec);
    if (!decoder)
        return -1;
    m_decoder = std::move(decoder);
    m_decodeCodec = codec;
    return 0;
}

int AudioCoder::Decode(AudioFrame& frame, const std::uint8_t* payload, int length)
{
    if (length > 0 && m_decoder) {
        const int produced = m_decoder->Decode(payload, length, m_decoded.data() + m_writePosition,
                                               kDecodeBufferSamples - m_writePosition);
        if (produced < 0)
            Trace::Add(ZtTraceLevel::Error, TraceModule::Av, -1, "AudioCoder::Decode fail");
        else
            m_writePosition += produced * std::max(1, m_decodeCodec.channels);
    }
    PlayoutData(frame);
    return 0;
}

bool AudioCoder::PlayoutData(AudioFrame& frame)
{
    if (!m_decoder)
        return false;
    const int channels = std::max(1, m_decodeCodec.channels);
    const int block = m_decodeCodec.plfreq / 100 * channels;
    if (block <= 0 || m_writePosition - m_readPosition < block) {
        const int remaining = m_writePosition - m_readPosition;
        std::copy_n(m_decoded.begin() + m_readPosition, remaining, m_decoded.begin());
        m_readPosition = 0;
        m_writePosition = remaining;
        return false;
    }
    frame.sampleRateHz = m_decodeCodec.plfreq;
    frame.channels = channels;
    frame.samplesPerChannel = m_decodeCodec.plfreq / 100;
    std::copy_n(m_decoded.begin() + m_readPosition, block, frame.samples.begin());
    m_readPosition += block;
    return true;
}

int AudioCoder::Encode(const AudioFrame& frame, std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t& length)
{
    length = 0;
    m_encodeFrame = frame;
    m_encodeFrame.timestamp = m_encodeTimestamp;
    m_encodeTimestamp += static_cast<std::uint32_t>(frame.samplesPerChannel);
    m_encodedLength = 0;
    if (m_acm->Add10MsData(m_encodeFrame) < 0)
        return -1;
    m_encodeBuffer = buffer;
    m_encodeCapacity = capacity;
    const int result = m_acm->Process();
    m_encodeBuffer = nullptr;
    if (result < 0)
        return -1;
    length = m_encodedLength;
    return 0;
}

std::int32_t AudioCoder::SendData(AcmFrameType, std::uint8_t, std::uint32_t, const std::uint8_t* payload,
                                  std::uint16_t length, const AcmFragmentation*)
{
    if (!m_encodeBuffer || length > m_encodeCapacity)
        return -1;
    std::memcpy(m_encodeBuffer, payload, length);
    m_encodedLength = length;
    return 0;
}

} // namespace ztav
