#pragma once

#include "local_platform/packaging/slide_pictures.h"
#include "local_platform/refusal.h"

#include <QDateTime>

#include <list>
#include <memory>
#include <mutex>
#include <variant>

namespace platform {

/// The listings of the presentations asked for last, so that the widget store's calls and views of one presentation
/// read its zip's directory once, and what listing it refused is refused again unread. A listing is taken again when
/// the file's size or time has changed. Any thread.
class SlideListings
{
public:
    /// Each listing bounds its slides to `maxSlideBytes`; those held weigh `maxHeldBytes` at most together.
    SlideListings(qint64 maxSlideBytes, qint64 maxHeldBytes);

    /// The listing of the zip at that path; throws what listing it threw.
    std::shared_ptr<const SlideListing> find(const QString& zipPath);

private:
    struct Held
    {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        std::variant<std::shared_ptr<const SlideListing>, Refusal> outcome;
        qint64 weight = 0;
    };

    Held list(const QString& zipPath) const;
    void hold(Held held);

    const qint64 m_maxSlideBytes;
    const qint64 m_maxHeldBytes;
    std::mutex m_mutex;
    /// The last asked for first.
    std::list<Held> m_held;
    qint64 m_heldBytes = 0;
};

} // namespace platform
