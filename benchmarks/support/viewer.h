/*
 * Drives a media player from a benchmark as if its work were synchronous: an action is started,
 * and a nested event loop then turns until the player's state meets a condition. Frames, position
 * changes and status changes all wake that same loop. Frames are also judged by brightness as they
 * arrive, and the time of each change from dark to white is kept, to be set against the times at
 * which an ear heard the beeps. A free function beside the player runs the matching ffmpeg
 * decoding.
 */
#pragma once

#include "media/media_player.h"
#include "media/media_video_surface.h"
#include "tests/support/command.h"
#include "tests/support/ear.h"

#include <QEventLoop>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// For the benchmarks of both media back ends.
namespace bench {

/// A player whose pictures are told apart as flashes and others.
class Viewer : public QObject
{
public:
    /// Returns when the medium is loaded.
    explicit Viewer(const std::string& url, const std::string& serviceUrl = {}, const std::string& key = {})
    {
        player.setVideoOutput(&m_surface);
        player.setServiceUrl(QString::fromStdString(serviceUrl));
        // Connected before open(), so that a status change during the opening already reaches the
        // loop.
        connect(&m_surface, &ztcm::MediaVideoSurface::frameProduced, this, &Viewer::see);
        connect(&player, &ztcm::MediaPlayer::positionChanged, &m_loop, &QEventLoop::quit);
        connect(&player, &ztcm::MediaPlayer::mediaStatusChanged, &m_loop, &QEventLoop::quit);
        player.open(QString::fromStdString(url), {}, QByteArray::fromStdString(key).toBase64());
        runUntil([this] { return player.mediaStatus() == ztcm::MediaStatus::Loaded; });
    }

    // The condition is checked before the first wait and after each wake-up, so it must rest on
    // state whose change comes with a frame, a position or a status signal.
    void runUntil(const std::function<bool()>& condition)
    {
        while (!condition()) {
            if (player.mediaStatus() == ztcm::MediaStatus::NoMedia)
                throw std::runtime_error("the medium did not play");
            m_loop.exec();
        }
    }

    void seek(qint64 ms)
    {
        player.setPosition(ms);
        runUntil([this] { return player.mediaStatus() != ztcm::MediaStatus::Seeking; });
    }

    // A target past the end counts as reached at the medium's duration, which position() can still
    // attain.
    void playTo(qint64 ms)
    {
        player.play();
        runUntil([&] { return player.position() >= std::min(ms, player.duration()); });
    }

    /// Plays the start of a flash-and-beep clip and a part after a seek, and compares the flashes with the beeps.
    double worstDistanceMs(double speed)
    {
        // With a flash at each whole second, playing to 3,800 ms takes in those at 0 to 3 s, and
        // playing from 30,900 to 34,800 ms those at 31 to 34 s: eight in all.
        constexpr int kFlashesEach = 4;
        const test_support::Ear ear;
        player.setSpeed(speed);
        playTo(kFlashesEach * 1000 - 200);
        player.setPosition(30'900);
        playTo(30'800 + kFlashesEach * 1000);

        const auto beeps = ear.onsets();
        // Flashes and beeps are paired by index, so one missing or extra would shift all the later
        // pairs.
        if (beeps.size() != flashes.size() || beeps.size() < 2 * kFlashesEach)
            throw std::runtime_error("flashes and beeps do not pair up");
        double worst = 0;
        for (size_t i = 0; i < beeps.size(); ++i)
            worst = std::max(worst, std::abs(std::chrono::duration<double, std::milli>(flashes[i] - beeps[i]).count()));
        return worst;
    }

    ztcm::StreamMediaPlayer player;
    std::vector<test_support::Steady::time_point> flashes;

private:
    void see(const ztcm::VideoFrame& frame)
    {
        // One byte from the middle of the buffer stands for the whole picture. A flash that lasts
        // several frames is counted once, at its first white frame.
        const bool white = static_cast<uchar>(frame.data.at(frame.data.size() / 2)) > 220;
        if (white && !m_white)
            flashes.push_back(test_support::Steady::now());
        m_white = white;
        m_loop.quit();
    }

    ztcm::MediaVideoSurface m_surface;
    QEventLoop m_loop;
    bool m_white = false;
};

/// Runs ffmpeg to decode to raw pictures of this format, and to throw them away.
inline test_support::CommandResult decodeWithFfmpeg(std::vector<std::string> arguments, const std::string& pixelFormat)
{
    arguments.insert(arguments.begin(), {"ffmpeg", "-nostdin", "-loglevel", "error"});
    arguments.insert(arguments.end(), {"-pix_fmt", pixelFormat, "-c:v", "rawvideo", "-f", "null", "-"});
    test_support::CommandResult result = test_support::runCommand(arguments);
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed");
    return result;
}

} // namespace bench
