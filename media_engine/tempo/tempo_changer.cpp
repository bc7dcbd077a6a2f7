#include "media_engine/tempo/tempo_changer.h"

#include <SoundTouch.h>

#include <algorithm>

namespace tempo {
namespace {

constexpr float kFullScale = 32768;

// SoundTouch plays short sequences of the input at their own speed, and repeats or skips between them. These lengths
// suit speech; the automatic ones are so long at slow tempos that the sound strays from the pictures.
constexpr int kSequenceMs = 40;
constexpr int kSeekWindowMs = 15;
constexpr int kOverlapMs = 8;

} // namespace

TempoChanger::TempoChanger(int sampleRate, int channels)
    : m_channels(channels)
    , m_stretcher(std::make_unique<soundtouch::SoundTouch>())
    , m_chunk(kChunkFrames * channels)
{
    m_stretcher->setSampleRate(sampleRate);
    m_stretcher->setChannels(channels);
    m_stretcher->setSetting(SETTING_USE_QUICKSEEK, 1);
    m_stretcher->setSetting(SETTING_USE_AA_FILTER, 1);
    m_stretcher->setSetting(SETTING_SEQUENCE_MS, kSequenceMs);
    m_stretcher->setSetting(SETTING_SEEKWINDOW_MS, kSeekWindowMs);
    m_stretcher->setSetting(SETTING_OVERLAP_MS, kOverlapMs);

    // Its buffers grow on demand and never shrink: the extreme tempos bring them to their full size now.
    for (const double tempo : {kFastest, kSlowest}) {
        reset(tempo);
        while (m_stretcher->numSamples() == 0)
            m_stretcher->putSamples(m_chunk.data(), kChunkFrames);
        m_stretcher->putSamples(m_chunk.data(), kChunkFrames);
    }
}

TempoChanger::~TempoChanger() = default;

void TempoChanger::reset(double tempo)
{
    m_stretcher->clear();
    setTempo(tempo);
}

void TempoChanger::setTempo(double tempo)
{
    m_stretcher->setTempo(tempo);
}

void TempoChanger::put(const int16_t* samples, int frames)
{
    std::transform(samples, samples + frames * m_channels, m_chunk.begin(),
                   [](int16_t sample) { return sample / kFullScale; });
    m_stretcher->putSamples(m_chunk.data(), frames);
}

int TempoChanger::receive(int16_t* samples, int frames)
{
    int done = 0;
    while (const int count = m_stretcher->receiveSamples(m_chunk.data(), std::min(frames - done, kChunkFrames))) {
        std::transform(m_chunk.begin(), m_chunk.begin() + count * m_channels, samples + done * m_channels,
                       [](float sample) {
                           return static_cast<int16_t>(std::clamp(sample * kFullScale, -kFullScale, kFullScale - 1));
                       });
        done += count;
    }
    return done;
}

int TempoChanger::pendingInputFrames() const
{
    return static_cast<int>(m_stretcher->numUnprocessedSamples());
}

double TempoChanger::leadMs(double tempo)
{
    return (1 - tempo) * (kSequenceMs - kOverlapMs) / 2;
}

} // namespace tempo
