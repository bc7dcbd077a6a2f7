#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"

#include <cstdint>
#include <vector>

namespace ztav::test {

using Samples = std::vector<int16_t>;

/// A sine of `frequency` Hz, `amplitude` at its peak, interleaved over `channels` with the same sample in each.
Samples Sine(int frequency, int rateHz, double seconds, int channels = 1, double amplitude = 16000);

/// The frequency of the strongest sine between 50 Hz and half the rate, to within a hertz.
double DominantFrequency(const Samples& mono, int rateHz);

/// Root mean square.
double Rms(const Samples& samples);

/// Every `channel`-th sample of interleaved sound.
Samples Channel(const Samples& interleaved, int channels, int channel);

/// The 10 ms block of `source` that starts at `block`, with its timestamp in samples.
AudioFrame TenMsFrame(const Samples& source, int rateHz, int channels, int block);

/// Keeps every packet that the module delivers.
class PacketRecorder : public AcmPacketCallback
{
public:
    struct Packet
    {
        AcmFrameType frameType;
        uint8_t payloadType;
        uint32_t timestamp;
        std::vector<uint8_t> payload;
        bool fragmented;
        std::vector<uint32_t> offsets;
        std::vector<uint32_t> lengths;
        std::vector<uint16_t> timeDiffs;
        std::vector<uint8_t> payloadTypes;
        std::vector<std::vector<uint8_t>> fragments; ///< Each fragment's bytes, read at its offset.
    };

    int32_t SendData(AcmFrameType frameType, uint8_t payloadType, uint32_t timestamp, const uint8_t* payload,
                     uint16_t length, const AcmFragmentation* fragmentation) override;

    std::vector<Packet> packets;
};

} // namespace ztav::test
