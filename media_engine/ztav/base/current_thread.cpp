#include "media_engine/ztav/base/current_thread.h"

#include <ctime>
#include <string_view>

#include <unistd.h>

namespace ztav {

uint32_t CurrentThreadId()
{
    return static_cast<uint32_t>(gettid());
}

pthread_t CurrentThreadRef()
{
    return pthread_self();
}

bool IsSameThread(pthread_t a, pthread_t b)
{
    return pthread_equal(a, b) != 0;
}

void SetCurrentThreadName(const char* name)
{
    char shortName[16] = {};
    std::string_view(name).copy(shortName, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}

void SleepMs(int milliseconds)
{
    const timespec duration{milliseconds / 1000, milliseconds % 1000 * 1'000'000L};
    nanosleep(&duration, nullptr);
}

} // namespace ztav
