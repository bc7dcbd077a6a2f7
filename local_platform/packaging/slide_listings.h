#pragma once

#include "local_platform/packaging/slide_pictures.h"
#include "local_platform/refusal.h"

#include <QDateTime>

#include <future>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

namespace platform {

/// The listings of the presentations asked for last, so that the widget store's calls and views of one presentation
/// read its zip's directory once, also those that ask while it is read, and what listing it refused is refused again
/// unread. A listing is taken again when the file's size or time has changed. Any thread.
class SlideListings
{
public:
    /// Each listing bounds its slides to `maxSlideBytes`; those held weigh `maxHeldBytes` at most together.
    SlideListings(qint64 maxSlideBytes, qint64 maxHeldBytes);

    /// The listing of the zip at that path; throws what listing it threw.
    std::shared_ptr<const SlideListing> find(const QString& zipPath);

private:
    using Outcome = std::variant<std::shared_ptr<const SlideListing>, Refusal>;
    struct Held
    {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        Outcome outcome;
        qint64 weight = 0;
    };

    /// Lists the zip as the first who asks for it, while those who ask meanwhile wait; with the lock held as it comes
    /// and goes.
    Outcome listFirst(std::unique_lock<std::mutex>& lock, const QString& zipPath);
    Held list(const QString& zipPath) const;
    void hold(Held held);

    const qint64 m_maxSlideBytes;
    const qint64 m_maxHeldBytes;
    std::mutex m_mutex;
    /// The last asked for first.
    std::list<Held> m_held;
    qint64 m_heldBytes = 0;
    /// The zips being listed, by their paths.
    std::map<QString, std::shared_future<Outcome>> m_listing;
};

} // namespace platform
