/*
 * Fetches sound from the transport block by block, applies the mixer's gain and queues it in the
 * ring, from which the speaker's side takes any number of samples. The two sides share only the
 * ring.
 */
#include "media_engine/ztav/modules/audio_device/playout_path.h"

#include <algorithm>

namespace ztav {
namespace {

constexpr int kRingSamples = 4096;
constexpr int kMaxQueuedBlocks = 3;
static_assert(kMaxQueuedBlocks * kDeviceBlockFrames * kMaxDeviceChannels <= kRingSamples);

} // namespace

PlayoutPath::PlayoutPath(const DeviceTrace& trace, AudioDeviceBuffer& buffer)
    : AudioPath(AudioDirection::Playout, trace, kRingSamples)
    , m_buffer(buffer)
{}

PlayoutPath::~PlayoutPath()
{
    // Called here because the overrides below and m_buffer are gone once the base destructor runs.
    Shutdown();
}

void PlayoutPath::AnnounceFormat(int channels)
{
    m_buffer.SetPlayoutSampleRate(kDeviceSampleRate);
    m_buffer.SetPlayoutChannels(static_cast<uint8_t>(channels));
}

bool PlayoutPath::CanProcessBlock() const
{
    // Asks for a block only while at most two are queued, so the one added makes three at most and
    // fits the ring.
    return Ring_ReadableCount(m_ring) <= (kMaxQueuedBlocks - 1) * BlockSamples();
}

void PlayoutPath::ProcessBlock()
{
    int16_t block[kDeviceBlockFrames * kMaxDeviceChannels] = {};
    m_buffer.RequestPlayoutBlock(kDeviceBlockFrames);
    // A failed block is played as silence: queueing nothing would have this real-time thread ask again at once.
    if (const int32_t frames = m_buffer.GetPlayoutData(block); frames != kDeviceBlockFrames)
        m_trace(ZtTraceLevel::Error, "  invalid number of output samples(%d)", frames);
    Mixer().Apply(block, BlockSamples());
    Ring_PutElements(m_ring, block, BlockSamples());
}

bool PlayoutPath::CanTransfer(int samples) const
{
    return Ring_ReadableCount(m_ring) >= samples;
}

void PlayoutPath::Transfer(int16_t* samples, int count)
{
    // Zeroes what the ring could not supply: with 960 wanted and 800 taken, samples 800 to 959
    // become silence.
    std::fill(samples + Ring_TakeElements(m_ring, samples, count), samples + count, 0);
}

} // namespace ztav
