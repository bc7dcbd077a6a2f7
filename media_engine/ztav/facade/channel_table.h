#pragma once

#include "media_engine/ztav/movie_engine/av_trace.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace ztav {

/// What an operation with this kind of result answers when it cannot be carried out.
template <typename Result>
Result Failure()
{
    if constexpr (std::is_void_v<Result> || std::is_same_v<Result, bool>)
        return Result();
    else
        return -1;
}

/// The channels of an interface, by id. Each has a lock of its own, so one that waits for the network holds up no
/// other. `name` is always the operation's name for the trace. Thread-safe.
template <typename Channel>
class ChannelTable
{
public:
    explicit ChannelTable(const char* ownerName)
        : m_ownerName(ownerName)
    {}

    int Add(std::unique_ptr<Channel> channel)
    {
        auto entry = std::make_shared<Entry>();
        entry->channel = std::move(channel);
        const CriticalSectionScope lock(m_lock);
        AvNote("[api] %s::CreateChannel()=%d", m_ownerName, m_nextId);
        m_entries.emplace(m_nextId, std::move(entry));
        return m_nextId++;
    }

    /// Waits for a call on the channel. The channel is gone on return.
    int Destroy(const char* name, int id)
    {
        return TraceAndCall(name, id, [this, id](Channel&) {
            Find(id)->channel.reset();
            const CriticalSectionScope lock(m_lock);
            m_entries.erase(id);
            return 0;
        });
    }

    /// Invokes the operation on the channel, under the channel's lock.
    template <typename Operation, typename... Arguments>
    auto Call(const char* name, int id, Operation operation, Arguments&... arguments)
    {
        if (const std::shared_ptr<Entry> entry = Find(id)) {
            const CriticalSectionScope lock(entry->lock);
            if (entry->channel)
                return std::invoke(operation, *entry->channel, arguments...);
        }
        AvError("[api] %s::%s(%d), not found channel", m_ownerName, name, id);
        return Failure<std::invoke_result_t<Operation, Channel&, Arguments&...>>();
    }

    template <typename Operation, typename... Arguments>
    auto TraceAndCall(const char* name, int id, Operation operation, Arguments&... arguments)
    {
        AvNote("[api] %s::%s(%d)", m_ownerName, name, id);
        return Call(name, id, operation, arguments...);
    }

private:
    struct Entry
    {
        CriticalSection lock;
        std::unique_ptr<Channel> channel; ///< Null for a caller that has waited while it was destroyed.
    };

    std::shared_ptr<Entry> Find(int id)
    {
        const CriticalSectionScope lock(m_lock);
        const auto found = m_entries.find(id);
        return found == m_entries.end() ? nullptr : found->second;
    }

    const char* const m_ownerName;
    CriticalSection m_lock;
    std::map<int, std::shared_ptr<Entry>> m_entries;
    int m_nextId = 0;
};

} // namespace ztav
