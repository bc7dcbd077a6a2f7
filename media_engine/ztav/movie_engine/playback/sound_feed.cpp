/*
 * Cuts queued chunks into pieces of at most 10 ms and gathers them in an output FIFO, either
 * directly or by way of the tempo changer, until Read() can take a whole block. The media time at
 * the end of the input is carried along, and a block's time is found by going back from there over
 * everything not yet played.
 */
#include "media_engine/ztav/movie_engine/playback/sound_feed.h"

#include "media_engine/tempo/tempo_changer.h"
#include "media_engine/ztav/common_audio/remix_and_resample.h"
#include "media_engine/ztav/movie_engine/playback/audio_chunk_queue.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ztav {
namespace {

using tempo::TempoChanger;

// A gap within these bounds is played as silence. A shorter one is rounding, a longer one a break in the timestamps.
constexpr double kMinGapMs = 40;
constexpr double kMaxGapMs = 10'000;
// How far sound can lie behind its computed time, in the resampler and the tempo changer.
constexpr double kTailMs = 30;
constexpr std::uint32_t kReservedBytes = 256 * 1024;
constexpr std::array<std::int16_t, AudioFrame::kMaxSamples> kSilence{};

} // namespace

SoundFeed::SoundFeed(AudioChunkQueue& queue, int sampleRate, int channels)
    : m_queue(queue)
    , m_frameBytes(channels * static_cast<int>(sizeof(std::int16_t)))
    , m_tempo(std::make_unique<TempoChanger>(sampleRate, channels))
{
    m_sourceFrame.sampleRateHz = sampleRate;
    m_sourceFrame.channels = channels;
    m_sourceFrame.samplesPerChannel = sampleRate / 100;
    m_chunk.Reserve(kReservedBytes);
    m_outFifo.Reserve(kReservedBytes);
    Restart(0);
}

SoundFeed::~SoundFeed() = default;

void SoundFeed::Restart(double timeMs)
{
    m_tempo->reset(m_speed);
    m_stretching = m_speed != 1;
    m_chunk.Clear();
    m_outFifo.Clear();
    m_inputEndMs = m_soundEndMs = timeMs;
}

void SoundFeed::SetSpeed(double speed)
{
    // A speed of 0 is raised to the slowest that the tempo changer takes.
    m_speed = std::max(speed, TempoChanger::kSlowest);
    m_tempo->setTempo(m_speed);
    // Stays set when the speed returns to 1, until Restart() empties the tempo changer. Sound
    // passed around it earlier would overtake what it still holds.
    m_stretching = m_stretching || m_speed != 1;
}

std::optional<double> SoundFeed::Read(AudioFrame& block, bool fillWithSilence)
{
    const std::uint32_t blockBytes = m_sourceFrame.samplesPerChannel * m_frameBytes;
    while (m_outFifo.Size() < blockBytes) {
        if (!TakeInput(fillWithSilence))
            return std::nullopt;
    }

    // Counted in source frames and before the block is taken out, so the time is that of the
    // block's start. At 48000 Hz and double speed, 480 frames in the FIFO stand for 960 of the
    // source, or 20 ms: with the input at 5000 and nothing pending, the answer is 4980.
    const double heldFrames = m_tempo->pendingInputFrames() + m_speed * m_outFifo.Size() / m_frameBytes;
    std::memcpy(m_sourceFrame.samples.data(), m_outFifo.Data(), blockBytes);
    m_outFifo.Consume(blockBytes);
    RemixAndResample(m_sourceFrame, m_remixState, block);
    return m_inputEndMs - ToMs(heldFrames);
}

double SoundFeed::SoundEndMs() const
{
    return m_soundEndMs + kTailMs;
}

/// Passes on at most one block, so that a change of speed is heard at once.
bool SoundFeed::TakeInput(bool fillWithSilence)
{
    const int maxFrames = std::min(m_sourceFrame.samplesPerChannel, TempoChanger::kChunkFrames);
    if (m_chunk.Size() == 0) {
        std::int64_t ptsMs = 0;
        const bool queued = m_queue.FrontPts(ptsMs);
        const double gapMs = static_cast<double>(ptsMs) - m_inputEndMs;
        // With the input at 1000, a chunk at 1020 is played at once, and one at 1500 only after
        // silence has closed the gap to 40 ms or less. One at 20000, or one that lies back in
        // time, is taken directly.
        if (queued ? gapMs > kMinGapMs && gapMs < kMaxGapMs : fillWithSilence) {
            Put(kSilence.data(), maxFrames);
            return true;
        }
        if (!queued || !m_queue.Pop(m_chunk))
            return false;
        // Taken from the chunk itself, so that rounding does not add up from one to the next.
        m_inputEndMs = static_cast<double>(ptsMs);
        m_soundEndMs = m_inputEndMs + ToMs(m_chunk.Size() / m_frameBytes);
    }

    const int frames = std::min(maxFrames, static_cast<int>(m_chunk.Size()) / m_frameBytes);
    Put(m_chunk.Samples(), frames);
    m_chunk.Consume(maxFrames * m_frameBytes);
    return true;
}

void SoundFeed::Put(const std::int16_t* samples, int frames)
{
    m_inputEndMs += ToMs(frames);
    if (!m_stretching) {
        m_outFifo.AppendSamples(samples, frames * m_frameBytes);
        return;
    }
    m_tempo->put(samples, frames);
    // The source frame serves as scratch space here; Read() overwrites it with the finished block
    // afterwards.
    std::int16_t* const staging = m_sourceFrame.samples.data();
    while (const int received = m_tempo->receive(staging, m_sourceFrame.samplesPerChannel))
        m_outFifo.AppendSamples(staging, received * m_frameBytes);
}

} // namespace ztav
