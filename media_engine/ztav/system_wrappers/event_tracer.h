#pragma once

#include <cstdint>

namespace ztav {

/// Process-wide hooks for structured trace events. Until they are installed, every category is disabled.
class EventTracer
{
public:
    /// Answers the address of the category's enabled byte; non-zero means enabled.
    using CategoryQuery = const uint8_t* (*)(const char* category);
    using EventSink = void (*)(char phase, const uint8_t* categoryEnabled, const char* name, uint64_t id,
                               int argumentCount, const char** argumentNames, const uint8_t* argumentTypes,
                               const uint64_t* argumentValues, uint8_t flags);

    static void SetHooks(CategoryQuery query, EventSink sink);
    static const uint8_t* GetCategoryEnabled(const char* category);
    static void AddTraceEvent(char phase, const uint8_t* categoryEnabled, const char* name, uint64_t id,
                              int argumentCount, const char** argumentNames, const uint8_t* argumentTypes,
                              const uint64_t* argumentValues, uint8_t flags);
};

} // namespace ztav
