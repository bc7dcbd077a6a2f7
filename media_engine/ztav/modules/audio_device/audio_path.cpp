/*
 * Runs the two threads of one direction and keeps them in step. The stream's thread moves sound in
 * Exchange() and signals m_exchanged, which wakes the worker; the worker processes a block and
 * sets m_processed, which wakes a stream waiting in AwaitExchange(). m_running is what both look
 * at to learn that they should stop.
 */
#include "media_engine/ztav/modules/audio_device/audio_path.h"

#include "media_engine/ztav/modules/audio_device/audio_device_types.h"

namespace ztav {
namespace {

// A device that has gone quiet is looked after this often.
constexpr int kWaitMs = 40;

} // namespace

AudioPath::AudioPath(AudioDirection direction, const DeviceTrace& trace, int ringSamples)
    : m_trace(trace)
    , m_direction(direction)
    , m_mixer(trace)
    , m_ringStorage(ringSamples)
    , m_worker(PosixThread::Create([this] { return RunWorker(); },
                                   direction == AudioDirection::Playout ? "RenderWorkerThread" : "CaptureWorkerThread"))
{
    Ring_InitializeRingBuffer(m_ring, sizeof(int16_t), ringSamples, m_ringStorage.data());
}

void AudioPath::Shutdown()
{
    Close();
    // The worker calls virtual methods of the subclass, so it has to be gone before the subclass's
    // members are destroyed.
    m_worker.reset();
}

bool AudioPath::Open(AudioDriver& driver, const AudioDeviceInfo& device, int channels)
{
    // A worker that outlived Close() may still be using the ring and the stream.
    if (!m_worker->Stop())
        return false;

    Ring_ResetRing(m_ring);
    m_channels = channels;
    m_removed = false;
    AnnounceFormat(channels);
    m_stream = driver.Open(m_direction, device, channels, *this);
    if (!m_stream)
        return false;
    m_latencyFrames = m_stream->LatencyFrames();
    m_open = true;
    return true;
}

bool AudioPath::Start()
{
    // Set before the threads start, because RunWorker() and AwaitExchange() both give up at once
    // when it is false.
    m_running = true;
    if (!m_worker->Start() || !m_stream->Start()) {
        Close();
        return false;
    }
    m_worker->SetPriority(ThreadPriority::Realtime);
    return true;
}

void AudioPath::Close()
{
    if (!m_open)
        return;
    m_running = false;
    // Either thread may be asleep. Waking both after m_running is cleared saves waiting out the
    // timeout.
    m_exchanged.Signal();
    m_processed.Set();

    const bool playout = m_direction == AudioDirection::Playout;
    m_stream->Stop();
    // A worker that has not stopped may still ask the stream whether it is alive, so the stream is
    // kept in that case.
    if (m_worker->Stop())
        m_stream.reset();
    else
        m_trace(ZtTraceLevel::Error, " Timed out waiting for the %s worker thread to stop.",
                playout ? "render" : "capture");
    m_open = false;
    m_trace(ZtTraceLevel::Debug, "%s", playout ? "Playout stopped" : " Recording stopped");
}

uint16_t AudioPath::DelayMs() const
{
    if (!m_open)
        return 0;
    const int frames = Ring_ReadableCount(m_ring) / m_channels + m_latencyFrames;
    // Adding half the rate rounds to the nearest millisecond. In stereo, 960 samples in the ring
    // are 480 frames; with a latency of 480 frames that makes 960 frames, or 20 ms.
    return static_cast<uint16_t>((frames * 1000 + kDeviceSampleRate / 2) / kDeviceSampleRate);
}

int AudioPath::BlockSamples() const
{
    return kDeviceBlockFrames * m_channels;
}

void AudioPath::Exchange(int16_t* samples, int frames)
{
    Transfer(samples, frames * m_channels);
    m_exchanged.Signal();
}

bool AudioPath::AwaitExchange(int frames)
{
    // Waiting can end by timeout or for a block that frees too little, so the condition is checked
    // again each time.
    while (m_running && !CanTransfer(frames * m_channels))
        m_processed.Wait(kWaitMs);
    return m_running;
}

bool AudioPath::RunWorker()
{
    if (!m_running)
        return false;
    if (!m_removed && !m_stream->IsAlive())
        HandleRemoval();
    // SDL2 keeps a removed device going without sound. That lets media play to their end, but is no recording.
    if (m_removed && m_direction == AudioDirection::Recording)
        return false;

    if (!CanProcessBlock())
        return m_exchanged.Wait(kWaitMs) || !m_removed;
    ProcessBlock();
    m_processed.Set();
    return true;
}

void AudioPath::HandleRemoval()
{
    const bool playout = m_direction == AudioDirection::Playout;
    m_trace(ZtTraceLevel::Warning, "%s device is not alive (probably removed)", playout ? "Render" : "Capture");
    // Keeps RunWorker() from reporting the same removal again; Open() clears it.
    m_removed = true;
    m_mixer.Close();
    // The flag outlives the stream until ClearError(), so an old error may still be pending here.
    if (m_error.exchange(true))
        m_trace(ZtTraceLevel::Warning, "  pending %s error exists", playout ? "playout" : "recording");
}

} // namespace ztav
