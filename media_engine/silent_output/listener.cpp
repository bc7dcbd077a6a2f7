/*
 * Passes each played block to the registered listeners of the process, on the thread of the output
 * that played it. One mutex guards the list and stays locked while the handlers run, so a slow
 * handler also holds up the other outputs, and one that created or destroyed a listener would lock
 * the mutex twice.
 */
#include "media_engine/silent_output/listener.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace silent_output {
namespace {

struct Registry
{
    std::mutex mutex;
    std::vector<const Listener*> listeners;
};

Registry& GetRegistry()
{
    // Never destroyed: an output may still be playing while the process exits.
    static auto* const registry = new Registry;
    return *registry;
}

} // namespace

Listener::Listener(Handler handler)
    : m_handler(std::move(handler))
{
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.listeners.push_back(this);
}

Listener::~Listener()
{
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.listeners.erase(std::find(registry.listeners.begin(), registry.listeners.end(), this));
}

void Listener::NotifyAll(const Block& block)
{
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    for (const Listener* listener : registry.listeners)
        listener->m_handler(block);
}

} // namespace silent_output
