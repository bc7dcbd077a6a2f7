/*
 * Makes test tones, measures sound and records packets for the codec tests. Sound travels as
 * interleaved 16-bit samples: a tone is generated once, cut by block number into 10 ms frames for
 * the encoder, and the decoded result is judged by its level and strongest frequency. The recorder
 * sits at the module's output and copies each packet with its fragments, so that tests can inspect
 * them after encoding.
 */
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"

#include <algorithm>
#include <cmath>

namespace ztav::test {

Samples Sine(int frequency, int rateHz, double seconds, int channels, double amplitude)
{
    const int frames = static_cast<int>(seconds * rateHz);
    Samples samples;
    samples.reserve(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        // The peak must stay within 16 bits, since the cast does not clamp. The product is a
        // double from its first factor on, so a long tone cannot overflow an int.
        const auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * frequency * i / rateHz)));
        for (int c = 0; c < channels; ++c)
            samples.push_back(value);
    }
    return samples;
}

double DominantFrequency(const Samples& mono, int rateHz)
{
    // Goertzel power over a coarse scan, then a fine one around the best.
    auto power = [&](double frequency) {
        const double coefficient = 2 * std::cos(2 * M_PI * frequency / rateHz);
        double s1 = 0;
        double s2 = 0;
        for (int16_t sample : mono) {
            const double s0 = sample + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude is not normalised by length, so powers compare only over the same
        // samples.
        return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    };
    double best = 50;
    // Any real power beats -1. Silence has power 0 throughout and therefore gives 50.
    double bestPower = -1;
    for (double f = 50; f < rateHz / 2.0; f += 10) {
        const double p = power(f);
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    const double coarse = best;
    // Spans the gap to both coarse neighbours: a 1003 Hz tone is found at 1000 first, then at
    // 1003.
    for (double f = coarse - 10; f <= coarse + 10; f += 0.5) {
        const double p = power(f);
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    return best;
}

double Rms(const Samples& samples)
{
    if (samples.empty())
        return 0;
    double sum = 0;
    for (int16_t sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

Samples Channel(const Samples& interleaved, int channels, int channel)
{
    Samples out;
    // With two channels, channel 1 takes the indices 1, 3, 5. `channels` must be positive or the
    // loop cannot advance.
    for (size_t i = static_cast<size_t>(channel); i < interleaved.size(); i += static_cast<size_t>(channels))
        out.push_back(interleaved[i]);
    return out;
}

AudioFrame TenMsFrame(const Samples& source, int rateHz, int channels, int block)
{
    AudioFrame frame;
    frame.samplesPerChannel = rateHz / 100;
    frame.sampleRateHz = rateHz;
    frame.channels = channels;
    // Timestamps count samples per channel, while the read position counts all channels: block 3
    // of 48 kHz stereo has timestamp 1440 but starts at index 2880.
    frame.timestamp = static_cast<uint32_t>(block * frame.samplesPerChannel);
    const size_t begin = static_cast<size_t>(block * frame.samplesPerChannel * channels);
    const size_t count = static_cast<size_t>(frame.samplesPerChannel * channels);
    // A block that runs past the end of the source is filled up with zeros.
    for (size_t i = 0; i < count; ++i)
        frame.samples[i] = begin + i < source.size() ? source[begin + i] : 0;
    return frame;
}

int32_t PacketRecorder::SendData(AcmFrameType frameType, uint8_t payloadType, uint32_t timestamp,
                                 const uint8_t* payload, uint16_t length, const AcmFragmentation* fragmentation)
{
    Packet packet{frameType, payloadType, timestamp, {payload, payload + length}, fragmentation != nullptr, {}, {},
                  {},        {},          {}};
    if (fragmentation != nullptr) {
        const size_t count = fragmentation->fragmentationVectorSize;
        packet.offsets.assign(fragmentation->fragmentationOffset.begin(),
                              fragmentation->fragmentationOffset.begin() + long(count));
        packet.lengths.assign(fragmentation->fragmentationLength.begin(),
                              fragmentation->fragmentationLength.begin() + long(count));
        packet.timeDiffs.assign(fragmentation->fragmentationTimeDiff.begin(),
                                fragmentation->fragmentationTimeDiff.begin() + long(count));
        packet.payloadTypes.assign(fragmentation->fragmentationPlType.begin(),
                                   fragmentation->fragmentationPlType.begin() + long(count));
        // Offsets count from the start of the payload, and each fragment must lie within it.
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* begin = payload + packet.offsets[i];
            packet.fragments.emplace_back(begin, begin + packet.lengths[i]);
        }
    }
    packets.push_back(std::move(packet));
    return 0;
}

} // namespace ztav::test
