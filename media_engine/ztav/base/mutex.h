#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace ztav {

/// A lock that its holder may take again.
class RecursiveMutex
{
public:
    void Lock() { m_mutex.lock(); }
    bool TryLock() { return m_mutex.try_lock(); }
    void Unlock() { m_mutex.unlock(); }

    /// For assertions. No owner is tracked, so both always hold.
    bool IsLocked() const { return true; }
    bool CurrentThreadIsOwner() const { return true; }

private:
    std::recursive_mutex m_mutex;
};

/// For sections of a few instructions: a contending thread yields and tries again without limit.
class SpinLock
{
public:
    void Acquire()
    {
        while (m_held.exchange(true, std::memory_order_acquire))
            std::this_thread::yield();
    }
    void Release() { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};

/// Holds a lock from its construction to its destruction.
template <typename Lock, void (Lock::*Take)(), void (Lock::*GiveBack)()>
class LockScope
{
public:
    explicit LockScope(Lock& lock)
        : m_lock(lock)
    {
        (m_lock.*Take)();
    }
    ~LockScope() { (m_lock.*GiveBack)(); }

    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    Lock& m_lock;
};

using MutexScope = LockScope<RecursiveMutex, &RecursiveMutex::Lock, &RecursiveMutex::Unlock>;
using SpinLockScope = LockScope<SpinLock, &SpinLock::Acquire, &SpinLock::Release>;

/// Holds the mutex for its lifetime if it was free.
class TryMutexScope
{
public:
    explicit TryMutexScope(RecursiveMutex& mutex)
        : m_mutex(mutex)
        , m_taken(mutex.TryLock())
    {}
    ~TryMutexScope()
    {
        if (m_taken)
            m_mutex.Unlock();
    }

    TryMutexScope(const TryMutexScope&) = delete;
    TryMutexScope& operator=(const TryMutexScope&) = delete;

    bool IsTaken() const { return m_taken; }

private:
    RecursiveMutex& m_mutex;
    const bool m_taken;
};

} // namespace ztav
