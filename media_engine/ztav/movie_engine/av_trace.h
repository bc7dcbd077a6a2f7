#pragma once

namespace ztav {

// Trace lines of the engine's interfaces and of playback.
void AvNote(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AvWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Answers -1, the failure result.
int AvError(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// What a trace line may say of a source: never the text of a playlist. Null gives an empty name.
const char* SourceName(const char* source);

constexpr const char* BoolName(bool value)
{
    return value ? "true" : "false";
}

} // namespace ztav
