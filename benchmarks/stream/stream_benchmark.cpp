// The player library's media engine beside the ffmpeg command, on encrypted HLS over loopback.

#include "benchmarks/support/bench.h"
#include "media/media_engine.h"
#include "media/media_player.h"
#include "media/media_video_surface.h"
#include "tests/sdk/engine/recorders.h"
#include "tests/support/command.h"
#include "tests/support/loopback_server.h"
#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <future>
#include <stdexcept>

namespace {

using namespace test_support;
using stream_test::Steady;

constexpr int kSeconds = 60;
constexpr int kSegmentSeconds = 4;

/// A medium that the server offers below its name.
struct Medium
{
    std::string base;
    EncryptedHls hls;

    std::string url() const { return base + "/index.m3u8"; }
};

/// A player whose pictures are told apart as flashes and others.
class Viewer : public QObject
{
public:
    explicit Viewer(const Medium& medium)
    {
        player.setVideoOutput(&m_surface);
        player.setServiceUrl(QString::fromStdString(medium.base));
        connect(&m_surface, &ztcm::MediaVideoSurface::frameProduced, this, &Viewer::see);
        connect(&player, &ztcm::MediaPlayer::positionChanged, &m_loop, &QEventLoop::quit);
        connect(&player, &ztcm::MediaPlayer::mediaStatusChanged, &m_loop, &QEventLoop::quit);
        player.open(QString::fromStdString(medium.hls.playlist), {},
                    QByteArray::fromStdString(medium.hls.key).toBase64());
        runUntil([this] { return player.mediaStatus() == ztcm::MediaStatus::Loaded; });
    }

    void runUntil(const std::function<bool()>& condition)
    {
        while (!condition()) {
            if (!player.hasOpen())
                throw std::runtime_error("the medium did not play");
            m_loop.exec();
        }
    }

    void seek(qint64 ms)
    {
        player.setPosition(ms);
        runUntil([this] { return player.mediaStatus() != ztcm::MediaStatus::Seeking; });
    }

    void playTo(qint64 ms)
    {
        player.play();
        runUntil([&] { return player.position() >= std::min(ms, player.duration()); });
    }

    ztcm::StreamMediaPlayer player;
    std::vector<Steady::time_point> flashes;

private:
    void see(const ztcm::VideoFrame& frame)
    {
        const bool white = static_cast<uchar>(frame.data.at(frame.data.size() / 2)) > 220;
        if (white && !m_white)
            flashes.push_back(Steady::now());
        m_white = white;
        m_loop.quit();
    }

    ztcm::MediaVideoSurface m_surface;
    QEventLoop m_loop;
    bool m_white = false;
};

CommandResult runFfmpeg(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"ffmpeg", "-nostdin", "-loglevel", "error"});
    arguments.insert(arguments.end(), {"-pix_fmt", "rgba", "-c:v", "rawvideo", "-f", "null", "-"});
    CommandResult result = runCommand(arguments);
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed");
    return result;
}

/// The server's work for both counts as ours.
double playCpuRatio(const Medium& medium)
{
    auto baseline = std::async(std::launch::async, [&] { return runFfmpeg({"-re", "-i", medium.url()}).cpuSeconds; });
    const double ours = bench::cpuSeconds([&] { Viewer(medium).playTo(kSeconds * 1000); });
    return ours / baseline.get();
}

/// Each seek goes from between two flashes into one, so the exact picture is the first white one.
double seekRatio(const Medium& medium)
{
    Viewer viewer(medium);
    int second = 0;
    const auto ours = [&] {
        viewer.seek(800);
        viewer.playTo(900);
        second = (second + 23) % (kSeconds - 1);
        const size_t flashes = viewer.flashes.size();
        return bench::wallSeconds([&] {
            viewer.player.setPosition(second * 1000 + 600);
            viewer.runUntil([&] { return viewer.flashes.size() > flashes; });
        });
    };
    const auto baseline = [&] {
        viewer.player.pause();
        return bench::wallSeconds([&] {
            runFfmpeg({"-ss", std::to_string(second) + ".6", "-i", medium.url(), "-an", "-frames:v", "1"});
        });
    };
    return bench::medianRatio(ours, baseline, 7);
}

double worstDistanceMs(const Medium& medium, double speed)
{
    constexpr int kFlashesEach = 4;
    const stream_test::Ear ear;
    Viewer viewer(medium);
    viewer.player.setSpeed(speed);
    viewer.playTo(kFlashesEach * 1000 - 200);
    viewer.seek(30'900);
    viewer.playTo(30'800 + kFlashesEach * 1000);

    const std::vector<Steady::time_point> beeps = ear.onsets();
    if (beeps.size() != viewer.flashes.size() || beeps.size() < 2 * kFlashesEach)
        throw std::runtime_error("flashes and beeps do not pair up");
    double worst = 0;
    for (size_t i = 0; i < beeps.size(); ++i)
        worst =
            std::max(worst, std::abs(std::chrono::duration<double, std::milli>(viewer.flashes[i] - beeps[i]).count()));
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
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

    stream_test::useSilentOutput();
    ztcm::MediaEngine::init({});
    bench::Report report;
    report.add("stream-play-cpu", playCpuRatio(steady), 1.5);
    report.add("stream-seek", seekRatio(steady), 1.5);
    report.add("stream-sync",
               std::max({worstDistanceMs(steady, 1), worstDistanceMs(steady, 0.5), worstDistanceMs(steady, 2),
                         worstDistanceMs(variable, 1)}),
               40);
    ztcm::MediaEngine::uninit();
    return report.exitCode();
}
