// Memory lost as a program starts, before its main. Preloaded into a program that is its own (see CMakeLists.txt), it
// shows whether the leak sanitizer checks that program as it ends. It goes no further: the programs that the program
// starts (ffmpeg) are not preloaded with it.

#include <cstdlib>

namespace {

void* volatile g_kept = nullptr;

// The leak, by a name that the report shows.
__attribute__((noinline)) void loseMemoryAtStart()
{
    g_kept = new char[4901]{1};
    g_kept = nullptr;
}

__attribute__((constructor)) void atStart()
{
    unsetenv("LD_PRELOAD");
    loseMemoryAtStart();
}

} // namespace
