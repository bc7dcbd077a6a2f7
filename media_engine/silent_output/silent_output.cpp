/*
 * Calls the source for one block after another on a thread paced by the steady clock, and shows
 * each block to the listeners. Run derives the due times from a start and a frame count, so
 * rounding does not add up. Stop sets a flag that ends SleepUntil, then joins the thread.
 */
#include "media_engine/silent_output/silent_output.h"

#include "media_engine/silent_output/listener.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace silent_output {
namespace {

using Clock = std::chrono::steady_clock;

// After a longer stall (a stopped process, a debugger) playing resumes where it was instead of racing to catch up.
constexpr std::chrono::seconds kMaxBacklog{1};

// Splitting off whole seconds keeps the product small: 66150 frames at 44100 Hz give 1 s plus
// 22050 * 10^9 / 44100 = 500000000 ns.
Clock::duration PlayingTime(int64_t frames, int sampleRate)
{
    return std::chrono::seconds(frames / sampleRate)
           + std::chrono::nanoseconds(frames % sampleRate * std::nano::den / sampleRate);
}

} // namespace

SilentOutput::SilentOutput(Format format, Source source)
    : m_format(format)
    , m_source(std::move(source))
{}

SilentOutput::~SilentOutput()
{
    Stop();
}

bool SilentOutput::Start()
{
    if (IsRunning())
        return true;
    if (m_format.sampleRate <= 0 || m_format.channels <= 0 || m_format.framesPerBlock <= 0 || !m_source)
        return false;

    // Still true after an earlier Stop; no thread runs yet, so no lock is needed.
    m_stopping = false;
    try {
        m_thread = std::thread(&SilentOutput::Run, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void SilentOutput::Stop()
{
    if (!IsRunning())
        return;
    {
        // Without the lock, the notification could fall between SleepUntil's check and its wait
        // and be lost.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wakeUp.notify_one();
    m_thread.join();
}

void SilentOutput::Run()
{
    std::vector<int16_t> samples(static_cast<size_t>(m_format.framesPerBlock) * m_format.channels);
    Clock::time_point start = Clock::now();

    for (int64_t frames = 0;; frames += m_format.framesPerBlock) {
        Clock::time_point due = start + PlayingTime(frames, m_format.sampleRate);
        if (!SleepUntil(due))
            return;
        // A block 3 s late moves the start by 3 s; one 0.4 s late leaves it, and the next blocks
        // follow without sleeping until they are on time.
        if (const Clock::duration backlog = Clock::now() - due; backlog > kMaxBacklog) {
            start += backlog;
            due += backlog;
        }
        std::fill(samples.begin(), samples.end(), 0);
        m_source(samples.data(), m_format.framesPerBlock);
        Listener::NotifyAll({this, m_format, samples.data(), due});
    }
}

bool SilentOutput::SleepUntil(Clock::time_point time)
{
    std::unique_lock lock(m_mutex);
    return !m_wakeUp.wait_until(lock, time, [this] { return m_stopping; });
}

} // namespace silent_output
