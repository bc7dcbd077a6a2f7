#pragma once

#include "sdk/engine/audio_format.h"
#include "sdk/engine/ffmpeg.h"

#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace ztmp {

/// Changes the speed of 16-bit sound and keeps its pitch. It allocates only when it is constructed.
class TempoChanger
{
public:
    static constexpr double kSlowest = 0.1;
    static constexpr double kFastest = 8;
    /// The most that `put` takes at once.
    static constexpr int kChunkFrames = 1024;

    explicit TempoChanger(AudioFormat format);
    ~TempoChanger();

    /// Drops what it holds.
    void reset(double tempo);
    void put(const int16_t* samples, int frames);
    /// Returns the number of frames given, which is less than `frames` when it needs more input.
    int receive(int16_t* samples, int frames);

    /// How much later in the input the output is, on average, than its length times the tempo.
    static Micros lead(double tempo);

private:
    const int m_channels;
    const std::unique_ptr<soundtouch::SoundTouch> m_stretcher;
    std::vector<float> m_chunk;
};

} // namespace ztmp
