/*
 * Records the notifications of a stream so that tests can wait for them and inspect them later.
 * The engine calls the observer methods, each of which changes the record through note() under a
 * lock. Tests poll seen(), which copies the record under the same lock, and therefore work on a
 * consistent state while playback goes on.
 */
#pragma once

#include "sdk/engine/dozerovez_engine.h"
#include "tests/support/ear.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What a viewer would see and hear of the engine.
namespace stream_test {

using test_support::Ear;
using test_support::Steady;
using test_support::useSilentOutput;

struct Picture
{
    int width = 0;
    int height = 0;
    // The four bytes of one pixel, as for the last pixel below.
    std::array<unsigned char, 4> centre{};
    std::array<unsigned char, 4> lastPixel{};
    Steady::time_point time;
};

struct Notifications
{
    // Keeps the state last passed to onPrepared(); zero means that no answer has come yet.
    int prepared = 0;
    int completed = 0;
    int seeks = 0;
    int appErrors = 0;
    int laggings = 0;
    std::vector<int> errors;
    std::vector<int> httpCodes;
    std::vector<int> positions;
    std::vector<Picture> pictures;

    // A stream that failed to open counts as ended, so that waiting for its end does not run into
    // the time limit.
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
        // The time is taken before the lock, so waiting for a reader does not shift it.
        Picture picture{width, height, {}, {}, Steady::now()};
        // Expects four bytes per pixel. For 320 x 180 with lines of 1280 bytes the offset is 90 *
        // 1280 + 160 * 4 = 115840.
        std::copy_n(planes[0] + height / 2 * lines[0] + width / 2 * 4, 4, picture.centre.begin());
        // The last four bytes of the last line, which are the bottom right pixel when a line is
        // exactly width * 4 bytes long.
        std::copy_n(planes[0] + height * lines[0] - 4, 4, picture.lastPixel.begin());
        return note([&] { m_seen.pictures.push_back(picture); });
    }

private:
    // The change runs with the lock held, so it must not call seen(), which would lock the same
    // mutex again.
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
