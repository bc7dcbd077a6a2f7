#pragma once

namespace ztav {

// Trace lines of the movie primitives.
void TraceNote(const char* format, ...) __attribute__((format(printf, 1, 2)));
void TraceWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Answers -1, the failure result, so that a caller can trace and fail in one statement.
int TraceError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace ztav
