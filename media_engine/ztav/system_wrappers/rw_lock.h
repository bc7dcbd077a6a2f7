#pragma once

#include "media_engine/ztav/base/mutex.h"

#include <memory>
#include <shared_mutex>

namespace ztav {

/// A lock for many readers or one writer. Not recursive.
class RWLock
{
public:
    static std::unique_ptr<RWLock> Create() { return std::make_unique<RWLock>(); }

    void AcquireExclusive() { m_mutex.lock(); }
    void ReleaseExclusive() { m_mutex.unlock(); }
    void AcquireShared() { m_mutex.lock_shared(); }
    void ReleaseShared() { m_mutex.unlock_shared(); }

private:
    std::shared_mutex m_mutex;
};

using ReadLockScope = LockScope<RWLock, &RWLock::AcquireShared, &RWLock::ReleaseShared>;
using WriteLockScope = LockScope<RWLock, &RWLock::AcquireExclusive, &RWLock::ReleaseExclusive>;

} // namespace ztav
