/*
 * Carries recorded sound from the stream to the audio device buffer. The stream's thread fills the
 * ring, and the worker takes out 10 ms blocks, applies the mixer and delivers them. With AGC on,
 * the volume the buffer asks for in return goes to the mixer and so affects the next block.
 */
#include "media_engine/ztav/modules/audio_device/capture_path.h"

namespace ztav {
namespace {

// In stereo this holds 32768 frames, about 683 ms of sound.
constexpr int kRingSamples = 65536;

} // namespace

CapturePath::CapturePath(const DeviceTrace& trace, AudioDeviceBuffer& buffer, const AudioPath& playout,
                         const std::atomic<bool>& agc)
    : AudioPath(AudioDirection::Recording, trace, kRingSamples)
    , m_buffer(buffer)
    , m_playout(playout)
    , m_agc(agc)
{}

CapturePath::~CapturePath()
{
    Shutdown();
}

void CapturePath::AnnounceFormat(int channels)
{
    m_buffer.SetRecordingSampleRate(kDeviceSampleRate);
    m_buffer.SetRecordingChannels(static_cast<uint8_t>(channels));
}

bool CapturePath::CanProcessBlock() const
{
    return Ring_ReadableCount(m_ring) >= BlockSamples();
}

void CapturePath::ProcessBlock()
{
    // Sized for stereo, 960 samples; a mono block fills the first 480.
    int16_t block[kDeviceBlockFrames * kMaxDeviceChannels];
    Ring_TakeElements(m_ring, block, BlockSamples());
    Mixer().Apply(block, BlockSamples());

    // Read once, so that a switch during delivery cannot make the two checks below disagree.
    const bool agc = m_agc;
    uint32_t level = 0;
    if (agc && Mixer().Volume(level) == -1)
        m_trace(ZtTraceLevel::Warning, "  failed to retrive current microphone level");

    // Counted in frames, while the ring calls above count samples.
    m_buffer.SetRecordedBlock(block, kDeviceBlockFrames);
    m_buffer.SetCurrentMicrophoneLevel(level);
    m_buffer.SetDelayFigures(m_playout.DelayMs(), DelayMs(), /*clockDrift=*/0);
    m_buffer.DeliverRecordedBlock();

    // Zero means no change. With AGC off a request is ignored.
    if (const uint32_t requested = m_buffer.RequestedMicrophoneLevel(); agc && requested != 0) {
        m_trace(ZtTraceLevel::Stream, "  AGC change of volume: old=%u => new=%u", level, requested);
        if (Mixer().SetVolume(requested) == -1)
            m_trace(ZtTraceLevel::Warning, "  the required modification of the microphone volume failed");
    }
}

bool CapturePath::CanTransfer(int samples) const
{
    // True only if the whole transfer fits, so a waiting stream loses no sound.
    return Ring_WritableCount(m_ring) >= samples;
}

void CapturePath::Transfer(int16_t* samples, int count)
{
    Ring_PutElements(m_ring, samples, count);
}

} // namespace ztav
