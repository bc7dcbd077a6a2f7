#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace silent_output {

/// Interleaved signed 16-bit sound, handed over in blocks of one size.
struct Format
{
    int sampleRate = 0;
    int channels = 0;
    int framesPerBlock = 0;
};

/// Stands in for a sound card: pulls blocks on a thread of its own at the pace at which they would be heard, and drops
/// them. Blocks are due at fixed times from the start, so a late block does not delay the later ones.
class SilentOutput
{
public:
    /// Fills `frames` frames, which arrive zeroed. Runs on the output's thread and must not start or stop the output.
    using Source = std::function<void(int16_t* samples, int frames)>;

    SilentOutput(Format format, Source source);
    ~SilentOutput();

    /// Pulls the first block at once. False when the format is unusable or the thread cannot be made.
    bool Start();
    /// Returns once the source is no longer being called. The output can be started again.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

private:
    void Run();
    /// False when the output was stopped first.
    bool SleepUntil(std::chrono::steady_clock::time_point time);

    const Format m_format;
    const Source m_source;
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace silent_output
