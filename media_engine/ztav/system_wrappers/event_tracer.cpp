#include "media_engine/ztav/system_wrappers/event_tracer.h"

#include <atomic>

namespace ztav {
namespace {

constexpr uint8_t kDisabled = 0;

std::atomic<EventTracer::CategoryQuery> categoryQuery{nullptr};
std::atomic<EventTracer::EventSink> eventSink{nullptr};

} // namespace

void EventTracer::SetHooks(CategoryQuery query, EventSink sink)
{
    categoryQuery = query;
    eventSink = sink;
}

const uint8_t* EventTracer::GetCategoryEnabled(const char* category)
{
    const CategoryQuery query = categoryQuery;
    return query ? query(category) : &kDisabled;
}

void EventTracer::AddTraceEvent(char phase, const uint8_t* categoryEnabled, const char* name, uint64_t id,
                                int argumentCount, const char** argumentNames, const uint8_t* argumentTypes,
                                const uint64_t* argumentValues, uint8_t flags)
{
    if (const EventSink sink = eventSink)
        sink(phase, categoryEnabled, name, id, argumentCount, argumentNames, argumentTypes, argumentValues, flags);
}

} // namespace ztav
