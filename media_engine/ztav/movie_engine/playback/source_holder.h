#pragma once

#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <string>

namespace ztav {

/// The text that a channel was opened with. Playlist text is a secret, and is not kept in memory as it reads.
/// Thread-safe.
class SourceHolder
{
public:
    /// Answers -1, and keeps what it has, for null.
    int SetSource(const char* text);
    std::string GetSource() const;

private:
    mutable CriticalSection m_lock;
    std::string m_bytes;
    bool m_scrambled = false;
};

} // namespace ztav
