/*
 * Gives a test an engine with silent output and the means to open streams and play them out.
 * open() attaches a recorder, sets the source and waits for the outcome; playToEnd() then starts
 * the stream and waits for a completion or an error. The engine fills the recorders, and tests
 * read them through seen().
 */
#pragma once

#include "tests/sdk/engine/recorders.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <list>

namespace stream_test {

class EngineFixture : public testing::Test
{
protected:
    struct Stream : StreamRecorder
    {
        int id = -1;
    };

    EngineFixture() { useSilentOutput(); }
    // The body runs before the members are destroyed, so the recorders still exist while the
    // engine is released.
    ~EngineFixture() override { destroyPlayerEngine(); }

    /// Returns once the stream is prepared or has failed to open.
    Stream& open(const std::string& source, int startMs = 0, std::string buffer = {}, std::string key = {})
    {
        Stream& stream = streams.emplace_back();
        stream.id = engine->createStream(&stream, TYVUserPlayer, 40);
        EXPECT_TRUE(engine->setDataSource(stream.id, source.c_str(), reinterpret_cast<unsigned char*>(buffer.data()),
                                          static_cast<int>(buffer.size()), startMs, false,
                                          key.empty() ? nullptr : key.data(), static_cast<int>(key.size())));
        EXPECT_TRUE(test_support::waitUntil([&] { return stream.seen().prepared != 0; }));
        return stream;
    }

    Notifications playToEnd(Stream& stream, float rate = 1)
    {
        // Completions add up over the life of a stream, so a second round must wait for one beyond
        // this number.
        const int completedBefore = stream.seen().completed;
        engine->setPlaybackRate(stream.id, rate);
        engine->start(stream.id);
        EXPECT_TRUE(test_support::waitUntil([&] {
            Notifications seen = stream.seen();
            seen.completed -= completedBefore;
            return seen.ended();
        }));
        return stream.seen();
    }

    // A list never moves its elements, which matters because the engine is given their addresses.
    std::list<Stream> streams;
    DOZErovezEngine* const engine = createPlayerEngine();
};

} // namespace stream_test
