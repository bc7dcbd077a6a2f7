#pragma once

#include "sdk/engine/core/decoder.h"
#include "sdk/engine/core/pcm_ring.h"

#include <functional>
#include <vector>

namespace ztmp {

/// The work of the audio thread: decodes into the ring, in the device's format. It cuts and pads the sound to its
/// timestamps, which is what makes a seek exact.
class AudioTrack
{
public:
    AudioTrack(Decoder& decoder, PcmRing& ring, AudioFormat format, std::function<void()> onFirstFrame);
    ~AudioTrack();
    AudioTrack(const AudioTrack&) = delete;
    AudioTrack& operator=(const AudioTrack&) = delete;

    /// Returns when the decoder stops.
    void run();

private:
    void place(const AVFrame& frame);
    /// Converts into `m_converted` and returns the number of frames there.
    int convert(const AVFrame& frame);
    bool prepareResampler(const AVFrame& frame);
    void write(const int16_t* samples, int64_t frames);

    Decoder& m_decoder;
    PcmRing& m_ring;
    const AudioFormat m_format;
    std::function<void()> m_onFirstFrame;

    Owned<SwrContext> m_resampler;
    AVChannelLayout m_sourceLayout{};
    int m_sourceFormat = AV_SAMPLE_FMT_NONE;
    int m_sourceRate = 0;
    std::vector<int16_t> m_converted;

    Epoch m_epoch;
    int64_t m_written = 0;
    /// Where the last frame ended, in frames from the epoch's start.
    int64_t m_decodedUpTo = 0;
};

} // namespace ztmp
