#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace tempo {

/// Changes the speed of 16-bit sound and keeps its pitch. It allocates only when it is constructed.
class TempoChanger
{
public:
    static constexpr double kSlowest = 0.1;
    static constexpr double kFastest = 8;
    /// The most that `put` takes at once.
    static constexpr int kChunkFrames = 1024;

    TempoChanger(int sampleRate, int channels);
    ~TempoChanger();

    /// Drops what it holds.
    void reset(double tempo);
    /// Applies to the input that is still pending, too.
    void setTempo(double tempo);
    void put(const int16_t* samples, int frames);
    /// Returns the number of frames given, which is less than `frames` when it needs more input.
    int receive(int16_t* samples, int frames);
    /// The frames that were put and have not yet been turned into output.
    int pendingInputFrames() const;

    /// How much later in the input the output is, on average, than its length times the tempo.
    static double leadMs(double tempo);

private:
    const int m_channels;
    const std::unique_ptr<soundtouch::SoundTouch> m_stretcher;
    std::vector<float> m_chunk;
};

} // namespace tempo
