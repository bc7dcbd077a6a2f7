#include "tests/support/displays.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace test_support {

namespace {

/// Locks one display of the list that no other test holds and points DISPLAY at it; false while every one is held.
bool lockFreeDisplay(const char* folder)
{
    std::error_code error;
    for (const auto& display : std::filesystem::directory_iterator(folder, error)) {
        // Left open on purpose: the lock ends with the process, however it ends.
        const int descriptor = open(display.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            setenv("DISPLAY", display.path().filename().c_str(), 1);
            return true;
        }
        if (descriptor >= 0)
            close(descriptor);
    }
    return false;
}

} // namespace

void takeFreeDisplay()
{
    static bool held = false;
    const char* folder = std::getenv("VELBOR_TEST_DISPLAYS");
    if (held || !folder)
        return;
    std::error_code error;
    if (std::filesystem::is_empty(folder, error) || error)
        return;
    // A display shared with another test shares its pointer, its focus and its clipboard: a test that runs while
    // every display is held waits for one of its own. The test's timeout bounds the wait.
    bool told = false;
    while (!lockFreeDisplay(folder)) {
        if (!std::exchange(told, true))
            std::fprintf(stderr, "Every test display is held; waiting for one of its own.\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    held = true;
}

} // namespace test_support
