#pragma once

#include <ctime>

#include <semaphore.h>

namespace ztav {

/// Wakes a thread without taking a lock, which an Event would; so a real-time callback may signal it.
class Semaphore
{
public:
    Semaphore() { sem_init(&m_semaphore, 0, 0); }
    ~Semaphore() { sem_destroy(&m_semaphore); }

    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal() { sem_post(&m_semaphore); }

    /// False when the wait timed out or was interrupted.
    bool Wait(int milliseconds)
    {
        constexpr long kNsPerSecond = 1'000'000'000;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long nanoseconds = now.tv_nsec + milliseconds * 1'000'000L;
        const timespec deadline{now.tv_sec + nanoseconds / kNsPerSecond, nanoseconds % kNsPerSecond};
        return sem_clockwait(&m_semaphore, CLOCK_MONOTONIC, &deadline) == 0;
    }

private:
    sem_t m_semaphore;
};

} // namespace ztav
