#pragma once

#include "media_engine/ztav/system_wrappers/rw_lock.h"

namespace ztav {

/// A shared hold on a manager's instance lock, which keeps its devices or renderers from being destroyed while an
/// operation uses them.
class VideoEngineManagerScoped
{
public:
    explicit VideoEngineManagerScoped(RWLock& lock)
        : m_lock(lock)
    {
        m_lock.AcquireShared();
    }
    ~VideoEngineManagerScoped() { m_lock.ReleaseShared(); }
    VideoEngineManagerScoped(const VideoEngineManagerScoped&) = delete;
    VideoEngineManagerScoped& operator=(const VideoEngineManagerScoped&) = delete;

private:
    RWLock& m_lock;
};

} // namespace ztav
