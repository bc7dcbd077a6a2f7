/*
 * Compares lists of times within a tolerance, and runs a loopback HTTP server that stalls in
 * mid-transfer, so that tests can see how a blocked read ends.
 */
#include "tests/media_engine/ztav/movie_engine/movie_checks.h"

#include "tests/support/files.h"

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;
using namespace test_support;

namespace ztav::test {

testing::AssertionResult AreNear(const std::vector<int>& timesMs, const std::vector<int>& expectedMs, int toleranceMs)
{
    // The form with four iterators also compares the lengths, so a missing or surplus time fails
    // instead of being overlooked.
    if (std::equal(timesMs.begin(), timesMs.end(), expectedMs.begin(), expectedMs.end(),
                   [toleranceMs](int time, int expected) { return std::abs(time - expected) <= toleranceMs; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(timesMs) << " is not "
                                       << testing::PrintToString(expectedMs);
}

StallingServer::StallingServer(const fs::path& file)
{
    m_server->Get("/media", [this, bytes = readFile(file)](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("video/x-flv", [this, &bytes](std::size_t, httplib::DataSink& sink) {
            sink.write(bytes.data(), bytes.size() * 3 / 4);
            // The reply stays open until the destructor sets m_released; returning false then ends
            // it before it is complete.
            EXPECT_TRUE(waitUntil([this] { return m_released.load(); }));
            return false;
        });
    });
    m_server.start();
}

} // namespace ztav::test
