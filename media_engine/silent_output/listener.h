#pragma once

#include "media_engine/silent_output/silent_output.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace silent_output {

/// One block as a silent output played it. The samples are valid only during the call that delivers it.
struct Block
{
    const SilentOutput* output = nullptr;
    Format format;
    const int16_t* samples = nullptr;
    /// When its first frame would have been heard.
    std::chrono::steady_clock::time_point time;
};

/// While it lives, hears every block that any silent output of the process plays. For tests and measurements.
class Listener
{
public:
    /// Called on the outputs' threads, one call at a time. It must not create or destroy listeners.
    using Handler = std::function<void(const Block&)>;

    explicit Listener(Handler handler);
    /// Waits for a call in progress.
    ~Listener();

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    friend class SilentOutput;
    static void NotifyAll(const Block& block);

    const Handler m_handler;
};

} // namespace silent_output
