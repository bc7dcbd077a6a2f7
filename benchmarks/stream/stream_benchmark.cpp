// The player library's media engine beside the ffmpeg command, on encrypted HLS over loopback.

#include "benchmarks/support/bench.h"
#include "benchmarks/support/viewer.h"
#include "media/media_engine.h"
#include "tests/support/loopback_server.h"
#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"

#include <QCoreApplication>

#include <future>

namespace {

using namespace test_support;

// The length of each clip. playCpuRatio plays it in full at normal speed, so that figure alone
// takes about a minute.
constexpr int kSeconds = 60;
constexpr int kSegmentSeconds = 4;

/// A medium that the server offers below its name.
struct Medium
{
    // The address of the medium's folder without a slash at its end, since url() adds one.
    std::string base;
    EncryptedHls hls;

    std::string url() const { return base + "/index.m3u8"; }
    bench::Viewer open() const { return bench::Viewer(hls.playlist, base, hls.key); }
};

/// The server's work for both counts as ours.
double playCpuRatio(const Medium& medium)
{
    // ffmpeg runs on a thread of its own while the player plays, and "-re" holds it to playing
    // speed, so both work through the same minute under the same load.
    auto baseline = std::async(std::launch::async, [&] {
        return bench::decodeWithFfmpeg({"-re", "-i", medium.url()}, "rgba").cpuSeconds;
    });
    const double ours = bench::cpuSeconds([&] { medium.open().playTo(kSeconds * 1000); });
    // get() waits until ffmpeg is done, and throws here whatever its thread threw.
    return ours / baseline.get();
}

/// Each seek goes from between two flashes into one, so the exact picture is the first white one.
double seekRatio(const Medium& medium)
{
    bench::Viewer viewer = medium.open();
    int second = 0;
    const auto ours = [&] {
        // Each run starts from the same place with the player already playing; only the seek after
        // it is timed.
        viewer.seek(800);
        viewer.playTo(900);
        // Steps of 23 modulo 59 give 23, 46, 10, 33 and so on, without a repeat in seven runs. The
        // highest second is 58, so the target stays inside the clip.
        second = (second + 23) % (kSeconds - 1);
        // Counted before the seek, so that the wait ends at the first flash that comes after it.
        const size_t flashes = viewer.flashes.size();
        return bench::wallSeconds([&] {
            viewer.player.setPosition(second * 1000 + 600);
            viewer.runUntil([&] { return viewer.flashes.size() > flashes; });
        });
    };
    const auto baseline = [&] {
        // Paused, the player does not take processor time from ffmpeg while that is timed.
        viewer.player.pause();
        return bench::wallSeconds([&] {
            bench::decodeWithFfmpeg({"-ss", std::to_string(second) + ".6", "-i", medium.url(), "-an", "-frames:v", "1"},
                                    "rgba");
        });
    };
    return bench::medianRatio(ours, baseline, 7);
}

// Opens a new viewer for each speed, so that nothing seen at one speed counts for the next.
double worstDistanceMs(const Medium& medium, double speed)
{
    return medium.open().worstDistanceMs(speed);
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first, so it is in place before Qt starts and goes last, after the server and the
    // application.
    const TemporaryHome home;
    const QCoreApplication application(argc, argv);
    LoopbackServer server;
    server->set_mount_point("/", scratchDir());
    server.start();
    const auto makeMedium = [&](const std::string& name, bool variableFrameRate) {
        const Clip clip{kSeconds, 1280, 720, 30, true, variableFrameRate};
        return Medium{server.url("/" + name),
                      makeEncryptedHls(makeFlashAndBeepClip(name + ".mp4", clip), name, "", kSegmentSeconds)};
    };
    const Medium steady = makeMedium("steady", false);
    const Medium variable = makeMedium("variable", true);

    useSilentOutput();
    ztcm::MediaEngine::init({});
    bench::Report report;
    report.add("stream-play-cpu", playCpuRatio(steady), 1.5);
    report.add("stream-seek", seekRatio(steady), 1.5);
    // One limit in milliseconds holds for the worst of four plays: three speeds of the steady
    // clip, and the variable one at normal speed.
    report.add("stream-sync",
               std::max({worstDistanceMs(steady, 1), worstDistanceMs(steady, 0.5), worstDistanceMs(steady, 2),
                         worstDistanceMs(variable, 1)}),
               40);
    // The viewers live inside the figures' functions, so all of them are gone by now.
    ztcm::MediaEngine::uninit();
    return report.exitCode();
}
