#include "media_engine/ztav/modules/audio_device/audio_device_buffer.h"

#include "media_engine/ztav/system_wrappers/log_message.h"

#include <algorithm>
#include <cstring>

namespace ztav {
namespace {

constexpr uint32_t kHighDelayMs = 300;

} // namespace

AudioDeviceBuffer::AudioDeviceBuffer()
{
    m_trace(ZtTraceLevel::Memory, "%s created", __func__);
}

AudioDeviceBuffer::~AudioDeviceBuffer()
{
    m_trace(ZtTraceLevel::Memory, "%s destroyed", __func__);
}

void AudioDeviceBuffer::SetId(int32_t id)
{
    m_trace.SetId(id);
    m_trace(ZtTraceLevel::Memory, "AudioDeviceBuffer::SetId(id=%d)", id);
}

int32_t AudioDeviceBuffer::RegisterTransport(AudioTransport* transport)
{
    const CriticalSectionScope recordingLock(m_recording.transportLock);
    const CriticalSectionScope playoutLock(m_playout.transportLock);
    m_transport = transport;
    return 0;
}

int32_t AudioDeviceBuffer::InitPlayout()
{
    m_trace(ZtTraceLevel::Memory, "%s", __func__);
    return 0;
}

int32_t AudioDeviceBuffer::InitRecording()
{
    m_trace(ZtTraceLevel::Memory, "%s", __func__);
    return 0;
}

int32_t AudioDeviceBuffer::SetRecordingSampleRate(uint32_t hz)
{
    m_trace(ZtTraceLevel::Memory, "AudioDeviceBuffer::SetRecordingSampleRate(fsHz=%u)", hz);
    m_recording.sampleRate = hz;
    return 0;
}

int32_t AudioDeviceBuffer::SetPlayoutSampleRate(uint32_t hz)
{
    m_trace(ZtTraceLevel::Memory, "AudioDeviceBuffer::SetPlayoutSampleRate(fsHz=%u)", hz);
    m_playout.sampleRate = hz;
    return 0;
}

int32_t AudioDeviceBuffer::SetRecordingChannels(uint8_t channels)
{
    m_trace(ZtTraceLevel::Memory, "AudioDeviceBuffer::SetRecordingChannels(channels=%u)", channels);
    m_recording.channels = channels;
    return 0;
}

int32_t AudioDeviceBuffer::SetPlayoutChannels(uint8_t channels)
{
    m_trace(ZtTraceLevel::Memory, "AudioDeviceBuffer::SetPlayoutChannels(channels=%u)", channels);
    m_playout.channels = channels;
    return 0;
}

int32_t AudioDeviceBuffer::SelectRecordingChannel(RecordingChannel channel)
{
    if (m_recording.channels == 1)
        return -1;
    m_selection = channel;
    return 0;
}

int32_t AudioDeviceBuffer::SelectedRecordingChannel(RecordingChannel& channel) const
{
    channel = m_selection;
    return 0;
}

int32_t AudioDeviceBuffer::SetCurrentMicrophoneLevel(uint32_t level)
{
    m_currentMicLevel = level;
    return 0;
}

int32_t AudioDeviceBuffer::SetTyping(bool typing)
{
    m_typing = typing;
    return 0;
}

int32_t AudioDeviceBuffer::SetRecordedBlock(const int16_t* samples, uint32_t frames)
{
    const uint8_t channels = m_recording.channels;
    if (channels == 0)
        return -1;

    // A selection outlasts a change to a mono recording, where it has nothing to select.
    const RecordingChannel selection = channels == 2 ? m_selection.load() : RecordingChannel::Both;
    Block& block = m_recording.block;
    block.frames = frames;
    block.channels = selection == RecordingChannel::Both ? channels : 1;
    if (!block.Fits())
        return -1;

    if (selection == RecordingChannel::Both) {
        std::memcpy(block.samples.data(), samples, block.Bytes());
    } else {
        const size_t offset = selection == RecordingChannel::Right ? 1 : 0;
        for (size_t i = 0; i < frames; ++i)
            block.samples[i] = samples[2 * i + offset];
    }
    m_recording.dump.Write(block.samples.data(), block.Bytes());
    return 0;
}

void AudioDeviceBuffer::SetDelayFigures(uint32_t playoutDelayMs, uint32_t recordingDelayMs, int32_t clockDrift)
{
    m_totalDelayMs = playoutDelayMs + recordingDelayMs;
    m_clockDrift = clockDrift;

    if (m_blocksSinceDelayWarning < kBlocksBetweenDelayWarnings) {
        ++m_blocksSinceDelayWarning;
    } else if (m_totalDelayMs > kHighDelayMs) {
        m_blocksSinceDelayWarning = 0;
        ZTAV_LOG(Warning) << "High audio device delay reported (render=" << playoutDelayMs
                          << " ms, capture=" << recordingDelayMs << " ms)";
    }
}

int32_t AudioDeviceBuffer::DeliverRecordedBlock()
{
    const CriticalSectionScope lock(m_recording.transportLock);
    const Block& block = m_recording.block;
    const uint32_t sampleRate = m_recording.sampleRate;
    if (sampleRate == 0 || block.Bytes() == 0 || !block.Fits())
        return -1;
    if (!m_transport) {
        m_trace(ZtTraceLevel::Warning, "failed to deliver recorded data (AudioTransport does not exist)");
        return 0;
    }

    uint32_t newLevel = 0;
    const int32_t result = m_transport->RecordedDataIsAvailable(
        block.samples.data(), block.frames, block.BytesPerFrame(), block.channels, sampleRate, m_totalDelayMs,
        m_clockDrift, m_currentMicLevel, m_typing, newLevel);
    if (result != -1)
        m_requestedMicLevel = newLevel;
    return 0;
}

int32_t AudioDeviceBuffer::RequestPlayoutBlock(uint32_t frames)
{
    const uint32_t sampleRate = m_playout.sampleRate;
    const uint8_t channels = m_playout.channels;
    if (sampleRate == 0 || channels == 0)
        return -1;

    Block& block = m_playout.block;
    block.frames = frames;
    block.channels = channels;
    if (!block.Fits())
        return -1;

    uint32_t delivered = 0;
    if (const CriticalSectionScope lock(m_playout.transportLock); m_transport) {
        int64_t elapsedTimeMs = -1;
        int64_t ntpTimeMs = -1;
        if (m_transport->NeedMorePlayData(frames, block.BytesPerFrame(), channels, sampleRate, block.samples.data(),
                                          delivered, elapsedTimeMs, ntpTimeMs)
            != 0)
            m_trace(ZtTraceLevel::Error, "NeedMorePlayData() failed");
    } else {
        m_trace(ZtTraceLevel::Warning, "failed to feed data to playout (AudioTransport does not exist)");
    }

    delivered = std::min(delivered, frames);
    std::fill_n(block.samples.begin() + delivered * channels, (frames - delivered) * channels, 0);
    return static_cast<int32_t>(delivered);
}

int32_t AudioDeviceBuffer::GetPlayoutData(int16_t* destination)
{
    const Block& block = m_playout.block;
    if (!block.Fits()) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Utility, m_trace.Id(),
                   "_playSize %zu exceeds kMaxBufferSizeBytes in AudioDeviceBuffer::GetPlayoutData", block.Bytes());
        return -1;
    }
    std::memcpy(destination, block.samples.data(), block.Bytes());
    m_playout.dump.Write(block.samples.data(), block.Bytes());
    return static_cast<int32_t>(block.frames);
}

int32_t AudioDeviceBuffer::StartInputFileRecording(const char* fileName)
{
    return StartDump(m_recording, fileName, __func__);
}

int32_t AudioDeviceBuffer::StopInputFileRecording()
{
    return StopDump(m_recording, __func__);
}

int32_t AudioDeviceBuffer::StartOutputFileRecording(const char* fileName)
{
    return StartDump(m_playout, fileName, __func__);
}

int32_t AudioDeviceBuffer::StopOutputFileRecording()
{
    return StopDump(m_playout, __func__);
}

int32_t AudioDeviceBuffer::StartDump(Side& side, const char* fileName, const char* operation)
{
    StopDump(side, operation);
    return side.dump.OpenFile(fileName, /*readOnly=*/false);
}

int32_t AudioDeviceBuffer::StopDump(Side& side, const char* operation)
{
    m_trace(ZtTraceLevel::Memory, "%s", operation);
    return side.dump.CloseFile();
}

} // namespace ztav
