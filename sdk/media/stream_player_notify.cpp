/*
 * Carries stream callbacks to the player's thread: each is stamped and queued under a mutex, then
 * a queued signal has one event handled. Pixels stay out of the events; only the newest frame is
 * kept, so a slow handler skips pictures rather than piling them up.
 */
#include "sdk/media/stream_player_notify.h"

#include <optional>
#include <utility>

namespace ztcm {

StreamPlayerNotify::StreamPlayerNotify(QObject* player, std::function<void(const PlayerEvent&)> handle)
    : m_handle(std::move(handle))
{
    connect(
        this, &StreamPlayerNotify::posted, player, [this] { handleNext(); }, Qt::QueuedConnection);
}

VideoFrame StreamPlayerNotify::takeFrame()
{
    const std::lock_guard lock(m_mutex);
    // Leaves the frame empty, so of two Frame events handled late the second finds nothing to
    // show.
    return std::exchange(m_frame, {});
}

bool StreamPlayerNotify::onVideoFrame(int width, int height, DOZErovezEngineVideoFormat format, unsigned char** planes,
                                      int* lineSizes)
{
    if (format != TYVVideoFormatRGBA || !planes || !lineSizes)
        return true;
    QByteArray pixels(reinterpret_cast<const char*>(planes[0]), width * height * VideoFrame::kBytesPerPixel);
    {
        const std::lock_guard lock(m_mutex);
        m_frame = {VideoFrame::Format::Rgba, std::move(pixels), {width, height}};
    }
    return post(PlayerEvent::Kind::Frame);
}

bool StreamPlayerNotify::onCurrentPosition(int positionMs)
{
    // A repeated position is swallowed here and reported as handled.
    return m_lastPosition.exchange(positionMs) == positionMs || post(PlayerEvent::Kind::Position, positionMs);
}

bool StreamPlayerNotify::post(PlayerEvent::Kind kind, int value)
{
    {
        const std::lock_guard lock(m_mutex);
        m_events.push_back({kind, m_stamp, value});
    }
    emit posted();
    return true;
}

void StreamPlayerNotify::handleNext()
{
    std::optional<PlayerEvent> event;
    {
        const std::lock_guard lock(m_mutex);
        if (m_events.empty())
            return;
        event = m_events.front();
        m_events.pop_front();
    }
    // Called with the mutex released, because the handler may call takeFrame, which locks it
    // again.
    m_handle(*event);
}

} // namespace ztcm
