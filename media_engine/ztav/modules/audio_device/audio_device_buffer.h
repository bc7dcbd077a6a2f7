#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_types.h"
#include "media_engine/ztav/modules/audio_device/audio_transport.h"
#include "media_engine/ztav/modules/audio_device/device_trace.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/engine_file.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace ztav {

/// Hands blocks over between a device's two worker threads and the transport. Any thread may configure it.
class AudioDeviceBuffer
{
public:
    static constexpr size_t kMaxBufferSizeBytes = 3840;

    AudioDeviceBuffer();
    ~AudioDeviceBuffer();

    void SetId(int32_t id);
    /// Waits for the block in flight on each side.
    int32_t RegisterTransport(AudioTransport* transport);
    int32_t InitPlayout();
    int32_t InitRecording();

    int32_t SetRecordingSampleRate(uint32_t hz);
    int32_t SetPlayoutSampleRate(uint32_t hz);
    int32_t SetRecordingChannels(uint8_t channels);
    int32_t SetPlayoutChannels(uint8_t channels);
    uint32_t RecordingSampleRate() const { return m_recording.sampleRate; }
    uint32_t PlayoutSampleRate() const { return m_playout.sampleRate; }
    uint8_t RecordingChannelCount() const { return m_recording.channels; }
    uint8_t PlayoutChannelCount() const { return m_playout.channels; }
    /// Refused for a mono recording.
    int32_t SelectRecordingChannel(RecordingChannel channel);
    int32_t SelectedRecordingChannel(RecordingChannel& channel) const;

    int32_t SetCurrentMicrophoneLevel(uint32_t level);
    /// What the transport last asked for; 0 is no change.
    uint32_t RequestedMicrophoneLevel() const { return m_requestedMicLevel; }
    int32_t SetTyping(bool typing);

    /// The capture thread calls these three in turn for each block.
    int32_t SetRecordedBlock(const int16_t* samples, uint32_t frames);
    void SetDelayFigures(uint32_t playoutDelayMs, uint32_t recordingDelayMs, int32_t clockDrift);
    int32_t DeliverRecordedBlock();

    /// The render thread calls these two in turn. The first answers the frames that the transport delivered, the
    /// second the frames that were wanted, which it fills up with silence; or -1.
    int32_t RequestPlayoutBlock(uint32_t frames);
    int32_t GetPlayoutData(int16_t* destination);

    int32_t StartInputFileRecording(const char* fileName);
    int32_t StopInputFileRecording();
    int32_t StartOutputFileRecording(const char* fileName);
    int32_t StopOutputFileRecording();

private:
    static constexpr int kBlocksBetweenDelayWarnings = 500;

    /// Belongs to the worker thread of its side.
    struct Block
    {
        uint8_t BytesPerFrame() const { return channels * sizeof(int16_t); }
        size_t Bytes() const { return size_t{frames} * BytesPerFrame(); }
        bool Fits() const { return Bytes() <= kMaxBufferSizeBytes; }

        std::array<int16_t, kMaxBufferSizeBytes / sizeof(int16_t)> samples{};
        uint32_t frames = 0;
        uint8_t channels = 0;
    };

    struct Side
    {
        std::atomic<uint32_t> sampleRate{0};
        std::atomic<uint8_t> channels{0};
        Block block;
        EngineFile dump;
        /// Held while the transport is called.
        CriticalSection transportLock;
    };

    int32_t StartDump(Side& side, const char* fileName, const char* operation);
    int32_t StopDump(Side& side, const char* operation);

    DeviceTrace m_trace{-1};
    Side m_recording;
    Side m_playout;
    /// Written under both transport locks.
    AudioTransport* m_transport = nullptr;

    std::atomic<RecordingChannel> m_selection{RecordingChannel::Both};
    std::atomic<uint32_t> m_currentMicLevel{0};
    std::atomic<uint32_t> m_requestedMicLevel{0};
    std::atomic<bool> m_typing{false};
    uint32_t m_totalDelayMs = 0;
    int32_t m_clockDrift = 0;
    int m_blocksSinceDelayWarning = kBlocksBetweenDelayWarnings;
};

} // namespace ztav
