#pragma once

#include "media/media_types.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <optional>

namespace ztcm {

/// One call on a line media player that its controller has yet to carry out.
struct LineRequest
{
    enum class Kind { Open = 1, Play = 2, Pause = 3, Resume = 4, Stop = 5, Seek = 6, Preload = 8 };

    Kind kind = Kind::Stop;
    qint64 position = 0; ///< The start of an open or a preload, the target of a seek.
    uint tolerance = kSeekToleranceMs;
    QString url = {};
    QString courseId = {};
    QByteArray key = {};
    qint64 endTime = kToMediaEnd;
    bool sparesPreload = false; ///< A stop that leaves the preloaded medium open.
    uint session = 0;           ///< Only for a controller on another thread, whose answers can be out of date.
};

/// The waiting requests of a line media player. A new request removes those that it makes pointless, so a burst of
/// seeks or of play and pause costs one engine operation. Not thread-safe.
class LineRequestQueue
{
public:
    /// How far back play, pause, resume and seek remove what they supersede. Open, stop and preload always go through
    /// the whole queue.
    enum class Thinning {
        Tail,       ///< Back to the first unrelated request. An open also removes a waiting stop.
        WholeQueue, ///< Everywhere. An open leaves a waiting stop.
    };

    explicit LineRequestQueue(Thinning thinning)
        : m_thinning(thinning)
    {}

    void push(LineRequest request);
    /// The oldest request; null when there is none.
    const LineRequest* peek() const;
    std::optional<LineRequest> take();

private:
    bool supersedes(LineRequest::Kind newer, LineRequest::Kind older) const;

    Thinning m_thinning;
    std::deque<LineRequest> m_requests;
};

} // namespace ztcm
