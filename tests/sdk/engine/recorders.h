#pragma once

#include "media_engine/silent_output/listener.h"
#include "sdk/engine/dozerovez_engine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What a viewer would see and hear of the engine.
namespace stream_test {

using Steady = std::chrono::steady_clock;

/// Keeps the engine off any real sound card. Call it before the engine's `init`.
inline void useSilentOutput()
{
    setenv("SDL_AUDIODRIVER", "none", 1);
}

/// The left channel of the mix.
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

struct Picture
{
    int width = 0;
    int height = 0;
    std::array<unsigned char, 4> centre{};
    std::array<unsigned char, 4> lastPixel{};
    Steady::time_point time;
};

struct Notifications
{
    int prepared = 0;
    int completed = 0;
    int seeks = 0;
    int appErrors = 0;
    int laggings = 0;
    std::vector<int> errors;
    std::vector<int> httpCodes;
    std::vector<int> positions;
    std::vector<Picture> pictures;

    bool ended() const { return completed > 0 || !errors.empty() || prepared == TYVStateError; }
};

class StreamRecorder : public TYVStreamObserver
{
public:
    Notifications seen() const
    {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

    bool onPrepared(int state) override
    {
        return note([&] { m_seen.prepared = state; });
    }
    bool onCompleted(bool) override
    {
        return note([&] { ++m_seen.completed; });
    }
    bool onSeekComplete() override
    {
        return note([&] { ++m_seen.seeks; });
    }
    bool onAppError(const char*) override
    {
        return note([&] { ++m_seen.appErrors; });
    }
    bool onLagging(const char*, const char*, int) override
    {
        return note([&] { ++m_seen.laggings; });
    }
    bool onError(int code) override
    {
        return note([&] { m_seen.errors.push_back(code); });
    }
    bool onCurrentPosition(int ms) override
    {
        return note([&] { m_seen.positions.push_back(ms); });
    }
    bool onHttpOpen(const char*, const char*, const char*, int code) override
    {
        return note([&] { m_seen.httpCodes.push_back(code); });
    }
    bool onVideoFrame(int width, int height, DOZErovezEngineVideoFormat, unsigned char** planes, int* lines) override
    {
        Picture picture{width, height, {}, {}, Steady::now()};
        std::copy_n(planes[0] + height / 2 * lines[0] + width / 2 * 4, 4, picture.centre.begin());
        std::copy_n(planes[0] + height * lines[0] - 4, 4, picture.lastPixel.begin());
        return note([&] { m_seen.pictures.push_back(picture); });
    }

private:
    bool note(const std::function<void()>& change)
    {
        const std::lock_guard lock(m_mutex);
        change();
        return true;
    }

    mutable std::mutex m_mutex;
    Notifications m_seen;
};

} // namespace stream_test
