#pragma once

#include "media_engine/silent_output/listener.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

// What a listener would hear of either engine. Link silent_output.
namespace test_support {

using Steady = std::chrono::steady_clock;

/// Keeps the engine off any real sound card. Call it before the engine's `init`.
inline void useSilentOutput()
{
    setenv("SDL_AUDIODRIVER", "none", 1);
}

/// The left channel of what is played.
class Ear
{
public:
    std::vector<int16_t> samples() const
    {
        const std::lock_guard lock(m_mutex);
        return m_samples;
    }

    /// The samples from the first to the last one that is clearly audible.
    std::vector<int16_t> sound() const
    {
        std::vector<int16_t> all = samples();
        const auto isLoud = [](int16_t sample) { return std::abs(sample) > kAudible; };
        all.erase(std::find_if(all.rbegin(), all.rend(), isLoud).base(), all.end());
        all.erase(all.begin(), std::find_if(all.begin(), all.end(), isLoud));
        return all;
    }

    /// When each sound that followed a silence was heard.
    std::vector<Steady::time_point> onsets() const
    {
        const std::lock_guard lock(m_mutex);
        return m_onsets;
    }

private:
    static constexpr int kAudible = 4000;

    void hear(const silent_output::Block& block)
    {
        const std::lock_guard lock(m_mutex);
        const int rate = block.format.sampleRate;
        for (int frame = 0; frame < block.format.framesPerBlock; ++frame) {
            m_samples.push_back(block.samples[frame * block.format.channels]);
            const bool loud = std::abs(m_samples.back()) > kAudible;
            if (loud && m_quietFrames > rate / 10)
                m_onsets.push_back(block.time + std::chrono::microseconds(frame * 1'000'000LL / rate));
            m_quietFrames = loud ? 0 : m_quietFrames + 1;
        }
    }

    mutable std::mutex m_mutex;
    std::vector<int16_t> m_samples;
    std::vector<Steady::time_point> m_onsets;
    int64_t m_quietFrames = INT32_MAX;
    silent_output::Listener m_listener{[this](const silent_output::Block& block) { hear(block); }};
};

} // namespace test_support
