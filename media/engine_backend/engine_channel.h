#pragma once

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace ztcm {

/// Owns a channel of one of the engine's interfaces. Destroying a channel closes its file and ends its job.
template <typename Interface>
class EngineChannel
{
public:
    static constexpr int kNone = -1;

    EngineChannel() = default;
    ~EngineChannel() { destroy(); }
    Q_DISABLE_COPY_MOVE(EngineChannel)

    /// Replaces the channel. Fails for a null interface.
    bool create(std::shared_ptr<Interface> interface)
    {
        destroy();
        m_interface = std::move(interface);
        if (m_interface)
            m_id = m_interface->CreateChannel();
        return m_id != kNone;
    }

    void destroy()
    {
        if (m_id != kNone)
            m_interface->DestoryChannel(std::exchange(m_id, kNone));
        m_interface.reset();
    }

    explicit operator bool() const { return m_id != kNone; }
    int id() const { return m_id; }

    /// Calls an operation of the interface on this channel, which must exist.
    template <typename Operation, typename... Arguments>
    auto call(Operation operation, Arguments&&... arguments) const
    {
        return (*m_interface.*operation)(m_id, std::forward<Arguments>(arguments)...);
    }

private:
    std::shared_ptr<Interface> m_interface;
    int m_id = kNone;
};

/// The engine's times are ints.
inline int toEngineMs(qint64 ms)
{
    return static_cast<int>(std::clamp<qint64>(ms, INT_MIN, INT_MAX));
}

} // namespace ztcm
