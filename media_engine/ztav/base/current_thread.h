#pragma once

#include <cstdint>

#include <pthread.h>

namespace ztav {

/// The kernel's id of the calling thread, as trace and log lines print it.
uint32_t CurrentThreadId();
pthread_t CurrentThreadRef();
bool IsSameThread(pthread_t a, pthread_t b);
/// The system keeps the first 15 characters.
void SetCurrentThreadName(const char* name);

/// A sleep that a signal interrupts is not resumed.
void SleepMs(int milliseconds);

} // namespace ztav
