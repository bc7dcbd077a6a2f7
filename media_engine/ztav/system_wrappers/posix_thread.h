#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <pthread.h>

namespace ztav {

/// Answers true to be called again.
using ThreadRunFunction = bool (*)(void* argument);

enum class ThreadPriority { Low = 1, Normal = 2, High = 3, Highest = 4, Realtime = 5 };

/// The place of a priority in the scheduler's range.
int MapThreadPriority(ThreadPriority priority, int minimum, int maximum);

/// A thread that calls a run function, at least once, until that answers false or the owner stops it. It can be started
/// again after it has ended.
class PosixThread
{
public:
    /// The name may be null; 63 characters of it are kept.
    static std::unique_ptr<PosixThread> Create(std::function<bool()> run, const char* name);
    static std::unique_ptr<PosixThread> Create(ThreadRunFunction run, void* argument, const char* name);

    /// Waits for the thread's end, however long that takes. The run function may destroy its own thread object; the
    /// thread then ends when that call returns.
    ~PosixThread();

    /// False when the thread cannot be created or is running already.
    bool Start();
    /// Ends the loop after the current call of the run function, without waiting.
    void SetNotAlive();
    /// Ends the loop and waits up to 10 s. False when the run function has not returned by then, or is the caller.
    bool Stop();
    /// Asks for real-time scheduling, which ordinary users are refused. A thread that gets it must never spin.
    bool SetPriority(ThreadPriority priority);

private:
    struct Body;

    explicit PosixThread(std::shared_ptr<Body> body);
    void Join();

    /// Shared with the running thread.
    const std::shared_ptr<Body> m_body;
    std::mutex m_handleMutex;
    /// Set from the thread's creation until it is joined.
    std::optional<pthread_t> m_handle;
};

} // namespace ztav
