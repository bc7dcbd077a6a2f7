#include "media_engine/ztav/movie_engine/records/frame_pacer.h"

#include "media_engine/ztav/system_wrappers/tick_time.h"

namespace ztav {

void FramePacer::Reset(int framesPerSecond)
{
    m_framesPerSecond = framesPerSecond;
    Clear();
}

void FramePacer::Clear()
{
    m_count = 0;
    m_startTickMs = 0;
}

void FramePacer::Count()
{
    StartClock();
    ++m_count;
}

int FramePacer::FramesDue()
{
    if (m_framesPerSecond == 0)
        return 0;
    StartClock();
    return static_cast<int>(m_framesPerSecond * (TickNowMs() - m_startTickMs) / 1000 - m_count);
}

void FramePacer::StartClock()
{
    if (m_startTickMs == 0)
        m_startTickMs = TickNowMs();
}

} // namespace ztav
