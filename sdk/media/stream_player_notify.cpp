#include "sdk/media/stream_player_notify.h"

#include <QCoreApplication>

#include <utility>

namespace ztcm {

VideoFrame StreamPlayerNotify::takeFrame()
{
    const QMutexLocker lock(&m_frameMutex);
    return std::exchange(m_frame, {});
}

bool StreamPlayerNotify::onVideoFrame(int width, int height, DOZErovezEngineVideoFormat format, unsigned char** planes,
                                      int* lineSizes)
{
    if (format != TYVVideoFormatRGBA || !planes || !lineSizes)
        return true;
    QByteArray pixels(reinterpret_cast<const char*>(planes[0]), width * height * VideoFrame::kBytesPerPixel);
    {
        const QMutexLocker lock(&m_frameMutex);
        m_frame = {VideoFrame::Format::Rgba, std::move(pixels), {width, height}};
    }
    return post(PlayerEvent::Kind::Frame);
}

bool StreamPlayerNotify::onCurrentPosition(int positionMs)
{
    return m_lastPosition.exchange(positionMs) == positionMs || post(PlayerEvent::Kind::Position);
}

bool StreamPlayerNotify::post(PlayerEvent::Kind kind, int value)
{
    QCoreApplication::postEvent(m_player, new PlayerEvent(kind, m_stamp, value), Qt::HighEventPriority);
    return true;
}

} // namespace ztcm
