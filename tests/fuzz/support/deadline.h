#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

/// Sets a flag once a time has passed, as a user who stops what still plays: a live list that never grows is waited
/// for as long as it lasts, which is no fault, but an input must be answered within a second.
class Deadline
{
public:
    explicit Deadline(std::chrono::milliseconds time)
        : m_watch([this, time] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, time, [this] { return m_finished; }))
                passed = true;
        })
    {}

    ~Deadline()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
    }

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    std::atomic<bool> passed{false};

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watch;
};
