#include "tests/support/displays.h"

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace test_support {

void takeFreeDisplay()
{
    static bool held = false;
    const char* folder = std::getenv("VELBOR_TEST_DISPLAYS");
    if (held || !folder)
        return;
    std::error_code error;
    for (const auto& display : std::filesystem::directory_iterator(folder, error)) {
        // Left open on purpose: the lock ends with the process, however it ends.
        const int descriptor = open(display.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            setenv("DISPLAY", display.path().filename().c_str(), 1);
            held = true;
            return;
        }
        if (descriptor >= 0)
            close(descriptor);
    }
}

} // namespace test_support
