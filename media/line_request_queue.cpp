/*
 * Queues player requests oldest first, dropping those that a newer one makes pointless.
 */
#include "media/line_request_queue.h"

#include <algorithm>

namespace ztcm {

using Kind = LineRequest::Kind;

void LineRequestQueue::push(LineRequest request)
{
    const auto superseded = [&](const LineRequest& older) { return supersedes(request.kind, older.kind); };
    if (m_thinning == Thinning::WholeQueue || request.kind == Kind::Preload) {
        m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(), superseded), m_requests.end());
    } else {
        // Stops at the first request that still counts. With Pause, Seek queued, a new Play keeps
        // both, as Seek shields Pause; thinning the whole queue would drop Pause.
        while (!m_requests.empty() && superseded(m_requests.back()))
            m_requests.pop_back();
    }
    m_requests.push_back(std::move(request));
}

const LineRequest* LineRequestQueue::peek() const
{
    // The pointer is good only until the next `push` or `take`.
    return m_requests.empty() ? nullptr : &m_requests.front();
}

std::optional<LineRequest> LineRequestQueue::take()
{
    if (m_requests.empty())
        return std::nullopt;
    LineRequest oldest = std::move(m_requests.front());
    m_requests.pop_front();
    return oldest;
}

bool LineRequestQueue::supersedes(Kind newer, Kind older) const
{
    switch (newer) {
    case Kind::Open:
        // An earlier Stop survives a new Open unless only the tail is thinned.
        return older != Kind::Stop || m_thinning == Thinning::Tail;
    case Kind::Stop:
        return true;
    case Kind::Play:
    case Kind::Resume:
        return older == Kind::Pause;
    case Kind::Pause:
        return older == Kind::Play || older == Kind::Resume;
    case Kind::Seek:
    case Kind::Preload:
        return older == newer;
    }
    return false;
}

} // namespace ztcm
