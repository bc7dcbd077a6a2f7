#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer's build runs several times slower; a web view drawn by the software rasteriser that the address
// sanitizer's preset picks shows its first page only after more than 45 s.
constexpr int kSlowdown = 3;
#else
constexpr int kSlowdown = 1;
#endif

/// Long enough for a busy machine. Only a failing test ever waits this long.
constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(45) * kSlowdown;

/// Waits until another thread or process makes `condition` true. With an event loop, use spinUntil().
[[nodiscard]] inline bool waitUntil(const std::function<bool()>& condition,
                                    std::chrono::milliseconds timeout = kPatience)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace test_support
