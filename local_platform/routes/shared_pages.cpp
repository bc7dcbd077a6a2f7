/*
 * Lets many threads read one generated file while only one of them makes it. An asker in open
 * takes a live page, waits on another's Making, or becomes the maker through makeFirst, which
 * records the outcome and wakes the waiters. The mutex guards the maps, the held list and the
 * fields of each Making, while the making itself and the hasGone calls run without it. Strong
 * pointers in the held list and in readers keep a page alive; m_pages only finds it.
 */
#include "local_platform/routes/shared_pages.h"

#include "local_platform/refusal.h"

#include <QFile>

#include <chrono>
#include <stdexcept>

namespace platform {
namespace {

/// How often one who waits for a page looks whether its client is still there.
constexpr std::chrono::milliseconds kLookAgain{20};

} // namespace

struct SharedPages::Page
{
    std::unique_ptr<QTemporaryFile> file;
    qint64 size = 0;
};

/// The page's file open for one reader, which keeps the page, and so its file, as long as it is read.
class SharedPages::Reader : public QFile
{
public:
    explicit Reader(std::shared_ptr<const Page> page)
        : QFile(page->file->fileName())
        , m_page(std::move(page))
    {}

private:
    const std::shared_ptr<const Page> m_page;
};

SharedPages::SharedPages(qint64 maxHeldBytes)
    : m_maxHeldBytes(maxHeldBytes)
{}

SharedPages::~SharedPages() = default;

std::unique_ptr<QFileDevice> SharedPages::open(const QString& key, const Make& make,
                                               const std::function<bool()>& hasGone)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto kept = m_pages.find(key);
        // An entry whose page has gone gives null from lock() and counts as no page, so it is made
        // again.
        if (const std::shared_ptr<const Page> page = kept == m_pages.end() ? nullptr : kept->second.lock()) {
            hold(key, page);
            return readerOf(page);
        }
        std::shared_ptr<Making>& slot = m_making[key];
        if (!slot) {
            // A copy of the pointer, since `slot` refers into the map and must not be used once
            // the lock is released.
            const std::shared_ptr<Making> making = slot = std::make_shared<Making>();
            ++making->askers;
            lock.unlock();
            return readerOf(makeFirst(key, making, make, hasGone));
        }
        const std::shared_ptr<Making> making = slot;
        ++making->askers;
        waitFor(lock, *making, hasGone);
        // Reached only when waitFor returns; when it throws, it has already taken this asker off
        // the count.
        --making->askers;
        if (making->page)
            return readerOf(making->page);
        // Those who had asked went before this one came: it makes the page itself.
        if (!making->givenUp)
            std::rethrow_exception(making->failure);
    }
}

std::shared_ptr<const SharedPages::Page> SharedPages::makeFirst(const QString& key,
                                                                const std::shared_ptr<Making>& making, const Make& make,
                                                                const std::function<bool()>& hasGone)
{
    bool givenUp = false;
    const auto goOn = [&] {
        if (!hasGone())
            return true;
        const std::lock_guard lock(m_mutex);
        // One asker left means the maker alone, and it has gone. With two others waiting the count
        // is 3, and making goes on for them.
        givenUp = making->askers == 1;
        return !givenUp;
    };
    std::shared_ptr<Page> page;
    std::exception_ptr failure;
    try {
        std::unique_ptr<QTemporaryFile> file = make(goOn);
        const qint64 size = file->size();
        page = std::make_shared<Page>(Page{std::move(file), size});
    } catch (...) {
        failure = std::current_exception();
    }

    const std::lock_guard lock(m_mutex);
    // Taking the making out and entering the page happen under one lock, so nobody can find
    // neither and start a second making.
    m_making.erase(key);
    making->ended = true;
    making->page = page;
    making->failure = failure;
    making->givenUp = givenUp;
    --making->askers;
    if (page) {
        m_pages[key] = page;
        hold(key, page);
    }
    m_changed.notify_all();
    if (failure)
        std::rethrow_exception(failure);
    return page;
}

void SharedPages::waitFor(std::unique_lock<std::mutex>& lock, Making& making, const std::function<bool()>& hasGone)
{
    while (!making.ended) {
        // Nothing signals that a client has left, so the wait ends every 20 ms to ask.
        m_changed.wait_for(lock, kLookAgain);
        if (making.ended)
            return;
        lock.unlock();
        const bool gone = hasGone();
        lock.lock();
        // The making may have ended while the lock was released; its result is then used, even for
        // one who has gone.
        if (gone && !making.ended) {
            --making.askers;
            throw givenUpRefusal();
        }
    }
}

void SharedPages::hold(const QString& key, const std::shared_ptr<const Page>& page)
{
    for (auto held = m_held.begin(); held != m_held.end(); ++held) {
        // Compares pages, not keys: a page made anew under the same key is an entry of its own.
        if (held->second == page) {
            m_held.splice(m_held.begin(), m_held, held);
            return;
        }
    }
    m_held.emplace_front(key, page);
    m_heldBytes += page->size;
    // The one just made stays, however large, until the next one comes.
    while (m_heldBytes > m_maxHeldBytes && m_held.size() > 1) {
        m_heldBytes -= m_held.back().second->size;
        m_held.pop_back();
    }
    // Sweeps out keys whose pages nobody holds any more, or the map would grow with every page
    // ever made.
    for (auto kept = m_pages.begin(); kept != m_pages.end();)
        kept = kept->second.expired() ? m_pages.erase(kept) : std::next(kept);
}

std::unique_ptr<QFileDevice> SharedPages::readerOf(std::shared_ptr<const Page> page)
{
    auto reader = std::make_unique<Reader>(std::move(page));
    if (!reader->open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString("cannot read %1: %2").arg(reader->fileName(), reader->errorString()).toStdString());
    return reader;
}

} // namespace platform
