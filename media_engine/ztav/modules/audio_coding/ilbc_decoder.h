#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"

#include <array>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace ztav {

/// iLBC at 8 kHz mono, through FFmpeg's decoder. A payload of whole 38-byte frames decodes as 20 ms frames, one of
/// whole 50-byte frames as 30 ms frames; any other length is refused.
class IlbcDecoder : public AcmDecoder
{
public:
    static constexpr int kPayloadType = 102;

    IlbcDecoder();
    ~IlbcDecoder() override;

    int Init() override;
    int Decode(const uint8_t* payload, int length, int16_t* samples, int capacity) override;
    bool HasDecodePlc() const override { return m_contexts[0] != nullptr; }
    /// The decoder conceals nothing: no samples, 0.
    int DecodePlc(int frames, int16_t* samples, int capacity) override;

private:
    struct Mode
    {
        int frameBytes;
        int frameSamples;
    };
    static constexpr std::array<Mode, 2> kModes{{{38, 160}, {50, 240}}};

    /// Decodes one frame into `samples`; its samples, or -1.
    int DecodeFrame(int mode, const uint8_t* frame, int16_t* samples);
    bool Open();
    void Close();

    std::array<AVCodecContext*, 2> m_contexts{};
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
};

} // namespace ztav
