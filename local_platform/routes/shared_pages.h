#pragma once

#include <QFileDevice>
#include <QString>
#include <QTemporaryFile>

#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

/// Large pages made into files, each made once for all who ask for it meanwhile: the first to ask makes it while the
/// others wait, holding nothing, and each then reads it through a file of its own open on the one page. A page stays
/// while anyone reads it, and the pages made last stay within a bound of bytes for whoever asks next. Any thread.
class SharedPages
{
public:
    /// Makes a page into a file, written whole and rewound, and asks `goOn` between blocks of the work. Throws a
    /// Refusal where it cannot, or where `goOn` said to stop.
    using Make = std::function<std::unique_ptr<QTemporaryFile>(const std::function<bool()>& goOn)>;

    explicit SharedPages(qint64 maxHeldBytes);
    ~SharedPages();
    SharedPages(const SharedPages&) = delete;
    SharedPages& operator=(const SharedPages&) = delete;

    /// The page of that key, open for reading from its start: made by `make` unless it is held or being made. Making
    /// goes on while anyone who asked for it is still there, which `hasGone` tells of this one asker; one who has gone
    /// while the page was being made is refused. Throws what making threw.
    std::unique_ptr<QFileDevice> open(const QString& key, const Make& make, const std::function<bool()>& hasGone);

private:
    struct Page;
    class Reader;
    /// A page being made, and how its making ended, which those who wait for it read once it has.
    struct Making
    {
        int askers = 0;
        bool ended = false;
        std::shared_ptr<const Page> page;
        std::exception_ptr failure;
        /// Ended because everyone who had asked had gone: one who asked just after is not refused for it.
        bool givenUp = false;
    };

    /// Makes the page as the first who asked for it, while the others wait.
    std::shared_ptr<const Page> makeFirst(const QString& key, const std::shared_ptr<Making>& making, const Make& make,
                                          const std::function<bool()>& hasGone);
    /// Waits, with the lock held, for the page that another makes, or until this asker has gone.
    void waitFor(std::unique_lock<std::mutex>& lock, Making& making, const std::function<bool()>& hasGone);
    /// Keeps the page as the one made or asked for last. With the lock held.
    void hold(const QString& key, const std::shared_ptr<const Page>& page);
    static std::unique_ptr<QFileDevice> readerOf(std::shared_ptr<const Page> page);

    const qint64 m_maxHeldBytes;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    /// Every page that someone holds, read or held here.
    std::map<QString, std::weak_ptr<const Page>> m_pages;
    std::map<QString, std::shared_ptr<Making>> m_making;
    /// The pages made or asked for last, the last first.
    std::list<std::pair<QString, std::shared_ptr<const Page>>> m_held;
    qint64 m_heldBytes = 0;
};

} // namespace platform
