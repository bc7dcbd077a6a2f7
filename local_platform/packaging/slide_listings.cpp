/*
 * Answers each request for a listing in one of three ways: from those held, by waiting for a
 * caller who is already reading the same zip, or by reading it. Listings and refusals travel alike
 * as an Outcome, and find() turns a refusal back into an exception at the end. One mutex guards
 * both the held list and the map of running listings, and is let go while a zip is read.
 */
#include "local_platform/packaging/slide_listings.h"

#include <QFileInfo>

#include <optional>

namespace platform {

SlideListings::SlideListings(qint64 maxSlideBytes, qint64 maxHeldBytes)
    : m_maxSlideBytes(maxSlideBytes)
    , m_maxHeldBytes(maxHeldBytes)
{}

std::shared_ptr<const SlideListing> SlideListings::find(const QString& zipPath)
{
    const QFileInfo file(zipPath);
    const auto isCurrent = [&](const Held& held) {
        return held.path == zipPath && held.size == file.size() && held.modified == file.lastModified();
    };
    std::unique_lock lock(m_mutex);
    Outcome outcome;
    if (const auto found = std::find_if(m_held.begin(), m_held.end(), isCurrent); found != m_held.end()) {
        // Splicing moves the node to the front without invalidating `found`, which is still read
        // below.
        m_held.splice(m_held.begin(), m_held, found);
        outcome = found->outcome;
    } else if (const auto listing = m_listing.find(zipPath); listing != m_listing.end()) {
        // Copied, as the map's entry is erased when the listing ends. The lock must go before the
        // wait, since listFirst() needs it to finish.
        const std::shared_future<Outcome> listed = listing->second;
        lock.unlock();
        outcome = listed.get();
    } else {
        outcome = listFirst(lock, zipPath);
    }
    if (const auto* refusal = std::get_if<Refusal>(&outcome))
        throw *refusal;
    return std::get<std::shared_ptr<const SlideListing>>(outcome);
}

SlideListings::Outcome SlideListings::listFirst(std::unique_lock<std::mutex>& lock, const QString& zipPath)
{
    std::promise<Outcome> promise;
    // Entered while the lock is still held, so that the next caller for this path finds it and
    // waits.
    m_listing.emplace(zipPath, promise.get_future().share());
    // Listed outside the lock: another presentation's calls need not wait for this one.
    lock.unlock();
    std::optional<Held> listed;
    try {
        listed = list(zipPath);
    } catch (...) {
        lock.lock();
        // Nothing is held of such a failure: those waiting get the exception, and a later call
        // reads the zip again.
        m_listing.erase(zipPath);
        promise.set_exception(std::current_exception());
        throw;
    }
    lock.lock();
    m_listing.erase(zipPath);
    promise.set_value(listed->outcome);
    Outcome outcome = listed->outcome;
    hold(std::move(*listed));
    return outcome;
}

SlideListings::Held SlideListings::list(const QString& zipPath) const
{
    const QFileInfo file(zipPath);
    // Size and time are taken before the zip is read, so a file that changes meanwhile no longer
    // matches them and is listed anew. The refusal here only fills the place until either branch
    // below sets the outcome.
    Held held{zipPath, file.size(), file.lastModified(), Refusal(Status::NotFound, {}), 0};
    try {
        auto listing = std::make_shared<const SlideListing>(zipPath, m_maxSlideBytes);
        held.weight = listing->weight();
        held.outcome = std::move(listing);
    } catch (const Refusal& refusal) {
        // A refusal weighs too, or refusals alone would be held without end, one for each zip asked for.
        held.weight = qint64(sizeof held) + 2 * qint64(zipPath.size()) + qint64(qstrlen(refusal.what()));
        held.outcome = refusal;
    }
    return held;
}

// Keeps one outcome a path and drops from the back, the longest unasked for. With a bound of 100
// and 60 and 30 held, a new 50 makes 140: dropping the 30 leaves 110, dropping the 60 leaves 50.
void SlideListings::hold(Held held)
{
    const auto same =
        std::find_if(m_held.begin(), m_held.end(), [&](const Held& old) { return old.path == held.path; });
    if (same != m_held.end()) {
        m_heldBytes -= same->weight;
        m_held.erase(same);
    }
    m_heldBytes += held.weight;
    m_held.push_front(std::move(held));
    // The one just listed stays, however heavy, until the next one comes.
    while (m_heldBytes > m_maxHeldBytes && m_held.size() > 1) {
        m_heldBytes -= m_held.back().weight;
        m_held.pop_back();
    }
}

} // namespace platform
