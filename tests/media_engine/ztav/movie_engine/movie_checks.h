#pragma once

#include "tests/support/loopback_server.h"
#include "tests/support/media_probes.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace ztav::test {

testing::AssertionResult AreNear(const std::vector<int>& timesMs, const std::vector<int>& expectedMs, int toleranceMs);

/// Waits for the job's end, watching that it does not claim to be complete earlier, and answers its last progress.
template <typename Job>
double WaitForEnd(const Job& job)
{
    EXPECT_TRUE(test_support::waitUntil([&job] {
        const double progress = job.GetProgress();
        EXPECT_TRUE(progress < 99.9 || progress == 100) << progress;
        return job.IsRunning() != 0;
    }));
    return job.GetProgress();
}

/// Serves the first part of a file at url(), and then keeps the connection open without sending more.
class StallingServer
{
public:
    explicit StallingServer(const std::filesystem::path& file);
    ~StallingServer() { m_released = true; }

    std::string url() const { return m_server.url("/media"); }

private:
    std::atomic<bool> m_released{false};
    test_support::LoopbackServer m_server;
};

} // namespace ztav::test
