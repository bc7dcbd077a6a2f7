#include "media_engine/ztav/movie_engine/records/progress.h"

#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <algorithm>

namespace ztav {

namespace {

constexpr double kMaxUnfinishedPercent = 99.8;

} // namespace

void Progress::Start(std::int64_t baseMs, std::int64_t totalMs)
{
    if (totalMs == 0)
        return;
    CriticalSectionScope lock(m_lock);
    m_state = {};
    m_state.baseMs = baseMs;
    m_state.totalMs = totalMs;
}

void Progress::Update(std::int64_t positionMs)
{
    CriticalSectionScope lock(m_lock);
    if (positionMs < 0 || positionMs < m_state.baseMs)
        return;
    m_state.progressMs = positionMs - m_state.baseMs;
    m_state.lastTickMs = TickNowMs();
    if (m_state.startTickMs == 0)
        m_state.startTickMs = m_state.lastTickMs;
}

void Progress::Finish()
{
    CriticalSectionScope lock(m_lock);
    m_state.done = true;
}

void Progress::Reset()
{
    CriticalSectionScope lock(m_lock);
    m_state = {};
}

std::int64_t Progress::LeftTimeMs() const
{
    CriticalSectionScope lock(m_lock);
    if (m_state.done)
        return 0;
    const std::int64_t elapsedMs = m_state.lastTickMs - m_state.startTickMs;
    if (m_state.progressMs <= 0 || elapsedMs <= 0)
        return m_state.totalMs;
    return std::max<std::int64_t>(elapsedMs * m_state.totalMs / m_state.progressMs - elapsedMs, 0);
}

double Progress::Percent() const
{
    CriticalSectionScope lock(m_lock);
    if (m_state.done)
        return 100;
    if (m_state.totalMs <= 0 || m_state.lastTickMs <= m_state.startTickMs)
        return 0;
    return std::min(100.0 * static_cast<double>(m_state.progressMs) / static_cast<double>(m_state.totalMs),
                    kMaxUnfinishedPercent);
}

} // namespace ztav
