#pragma once

#include "media_engine/ztav/modules/audio_device/audio_driver.h"
#include "media_engine/ztav/modules/audio_device/device_trace.h"
#include "media_engine/ztav/modules/audio_device/ring_buffer.h"
#include "media_engine/ztav/modules/audio_device/semaphore.h"
#include "media_engine/ztav/modules/audio_device/software_mixer.h"
#include "media_engine/ztav/system_wrappers/event.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include <atomic>
#include <memory>
#include <vector>

namespace ztav {

/// Moves the sound of one direction. The stream's real-time callback only copies to or from a ring; a worker thread at
/// the ring's other end does the engine's work, a block at a time. The owner serialises Open(), Start() and Close().
class AudioPath : private AudioStreamClient
{
public:
    AudioDirection Direction() const { return m_direction; }
    SoftwareMixer& Mixer() { return m_mixer; }

    /// Tells the audio device buffer the format.
    virtual void AnnounceFormat(int channels) = 0;

    bool Open(AudioDriver& driver, const AudioDeviceInfo& device, int channels);
    bool Start();
    void Close();
    bool IsOpen() const { return m_open; }
    bool IsRunning() const { return m_running; }

    /// The sound in the ring and in the stream.
    uint16_t DelayMs() const;
    /// Set when the device is removed while it runs.
    bool HasError() const { return m_error; }
    void ClearError() { m_error = false; }

protected:
    /// `ringSamples` is a power of two.
    AudioPath(AudioDirection direction, const DeviceTrace& trace, int ringSamples);
    /// Closes the path and waits for its thread without limit. The subclass's destructor has to call it.
    void Shutdown();

    /// The worker's side of the ring.
    virtual bool CanProcessBlock() const = 0;
    virtual void ProcessBlock() = 0;
    /// The stream's side.
    virtual bool CanTransfer(int samples) const = 0;
    virtual void Transfer(int16_t* samples, int count) = 0;

    int BlockSamples() const;

    const DeviceTrace& m_trace;
    Ring_RingState m_ring;

private:
    void Exchange(int16_t* samples, int frames) override;
    bool AwaitExchange(int frames) override;

    bool RunWorker();
    void HandleRemoval();

    const AudioDirection m_direction;
    SoftwareMixer m_mixer;
    std::vector<int16_t> m_ringStorage;
    Semaphore m_exchanged;
    Event m_processed;

    std::atomic<int> m_channels{1};
    std::atomic<int> m_latencyFrames{0};
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_removed{false};
    std::atomic<bool> m_error{false};

    std::unique_ptr<AudioStream> m_stream;
    std::unique_ptr<PosixThread> m_worker;
};

} // namespace ztav
