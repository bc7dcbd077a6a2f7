#pragma once

#include "sdk/engine/core/epoch.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace ztmp {

/// Carries one stream's packets from the read thread to its decoder. The reader keeps it bounded. Thread-safe.
class PacketQueue
{
public:
    enum class Kind {
        Packet,
        Gap, ///< The stream has no packets here, though the medium goes on.
        End,
    };
    struct Entry
    {
        Kind kind = Kind::Packet;
        Owned<AVPacket> packet;
        Epoch epoch;
    };

    /// Drops everything, and from now on whatever is pushed with another serial.
    void restart(const Epoch& epoch);
    void abort();
    void push(int serial, Kind kind, Owned<AVPacket> packet = nullptr);
    /// Waits for an entry; gives nothing once the queue is aborted. `onStarved` is called before a wait for a stream
    /// that has not ended.
    std::optional<Entry> pop(const std::function<void()>& onStarved);

    int serial() const;
    bool isEmpty() const;
    size_t bytes() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Entry> m_entries;
    size_t m_bytes = 0;
    Epoch m_epoch;
    bool m_ended = false;
    bool m_aborted = false;
};

} // namespace ztmp
