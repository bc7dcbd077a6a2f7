/*
 * Lends recognisers to threads and takes them back when their leases are destroyed. A borrower
 * gets an idle one, loads a new one while fewer than the limit are loaded, or sleeps until a
 * return or a failed load wakes it. The mutex guards the idle list and both counters while leases
 * are out.
 */
#include "local_platform/speech/recognizers.h"

#include <algorithm>
#include <cassert>

namespace platform {

Recognizers::Lease::Lease(Recognizers& owner, std::unique_ptr<Recognizer> recognizer)
    : m_owner(&owner)
    , m_recognizer(std::move(recognizer))
{}

Recognizers::Lease::~Lease()
{
    // A lease that was moved from holds null and gives nothing back.
    if (m_recognizer)
        m_owner->giveBack(std::move(m_recognizer));
}

Recognizers::Recognizers(int limit)
    : m_limit(std::max(1, limit))
{}

Recognizers::~Recognizers()
{
    assert(static_cast<int>(m_idle.size()) == m_loaded);
}

Recognizers::Lease Recognizers::borrow()
{
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [&] { return !m_idle.empty() || m_loaded < m_limit; });
    if (!m_idle.empty()) {
        std::unique_ptr<Recognizer> recognizer = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(recognizer));
    }

    // Loading takes seconds, in which other threads may give back or borrow what is loaded.
    ++m_loaded;
    ++m_loadCount;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<Recognizer>());
    } catch (...) {
        // A failed load frees its place, so one waiter is woken to try in turn.
        lock.lock();
        --m_loaded;
        lock.unlock();
        m_returned.notify_one();
        throw;
    }
}

int Recognizers::loadCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadCount;
}

void Recognizers::giveBack(std::unique_ptr<Recognizer> recognizer)
{
    {
        const std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(recognizer));
    }
    m_returned.notify_one();
}

} // namespace platform
