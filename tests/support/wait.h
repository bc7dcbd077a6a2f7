#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

/// Long enough for a busy machine. Only a failing test ever waits this long.
constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(45);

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
