#include "sdk/media/stream_player_notify.h"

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
    return post<PlayerFrameEvent>();
}

bool StreamPlayerNotify::onCurrentPosition(int positionMs)
{
    return m_lastPosition.exchange(positionMs) == positionMs || post<PlayerPositionEvent>(positionMs);
}

} // namespace ztcm
