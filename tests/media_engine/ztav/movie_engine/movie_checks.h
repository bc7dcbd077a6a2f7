#pragma once

#include "tests/support/loopback_server.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace ztav::test {

/// What the ffmpeg command finds in a file. Times are in ms.
std::vector<int> FlashStarts(const std::filesystem::path& movie);
std::vector<int> BeepStarts(const std::filesystem::path& movie);
int SoundLengthMs(const std::filesystem::path& movie);
int PictureCount(const std::filesystem::path& movie);
/// One of 'k' (black), 'w', 'r', 'g' and 'b' for the pixel at that time.
char ColorAt(const std::filesystem::path& movie, int timeMs, int x, int y);
/// Such as "aac,h264".
std::string Codecs(const std::filesystem::path& movie);

testing::AssertionResult AreNear(const std::vector<int>& timesMs, const std::vector<int>& expectedMs, int toleranceMs);

/// A name to which nothing can be written, as on a full disk.
std::filesystem::path FullDiskPath(const std::string& name);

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
