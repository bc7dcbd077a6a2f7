/*
 * Hands packets from one thread to another through a locked deque, with the byte count kept in
 * step. Each entry leaves with the epoch it was pushed under, and restart() swaps that epoch, so
 * packets still arriving under an old serial are dropped in push(). An abort() is final: restart()
 * does not clear it.
 */
#include "sdk/engine/core/packet_queue.h"

namespace ztmp {
namespace {

size_t sizeOf(const Owned<AVPacket>& packet)
{
    return packet ? sizeof(AVPacket) + packet->size : 0;
}

} // namespace

void PacketQueue::restart(const Epoch& epoch)
{
    const std::lock_guard lock(m_mutex);
    m_epoch = epoch;
    m_entries.clear();
    m_bytes = 0;
    m_ended = false;
}

void PacketQueue::abort()
{
    const std::lock_guard lock(m_mutex);
    m_aborted = true;
    m_changed.notify_one();
}

void PacketQueue::push(int serial, Kind kind, Owned<AVPacket> packet)
{
    const std::lock_guard lock(m_mutex);
    if (serial != m_epoch.serial)
        return;
    m_bytes += sizeOf(packet);
    m_ended = kind == Kind::End;
    m_entries.push_back({kind, std::move(packet), m_epoch});
    m_changed.notify_one();
}

std::optional<PacketQueue::Entry> PacketQueue::pop(const std::function<void()>& onStarved)
{
    std::unique_lock lock(m_mutex);
    if (m_entries.empty() && !m_ended && onStarved) {
        // The callback may need a lock whose holder is waiting for this one: Playback::seek()
        // calls restart() with its own mutex held, and setBuffering() takes that same mutex.
        lock.unlock();
        onStarved();
        lock.lock();
    }
    m_changed.wait(lock, [this] { return m_aborted || !m_entries.empty(); });
    if (m_aborted)
        return std::nullopt;
    Entry entry = std::move(m_entries.front());
    m_entries.pop_front();
    m_bytes -= sizeOf(entry.packet);
    return entry;
}

int PacketQueue::serial() const
{
    const std::lock_guard lock(m_mutex);
    return m_epoch.serial;
}

bool PacketQueue::isEmpty() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.empty();
}

size_t PacketQueue::bytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_bytes;
}

} // namespace ztmp
