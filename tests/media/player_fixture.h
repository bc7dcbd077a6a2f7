/*
 * Gives player tests a running media engine with silent output, a surface whose frames are
 * recorded, and short generated media to play. The engine is started and stopped around each test,
 * and reaches turns the event loop until a player shows the wanted status or the wait gives up.
 */
#pragma once

#include "media/media_engine.h"
#include "media/media_types.h"
#include "media/media_video_surface.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace ztcm {

class PlayerFixture : public testing::Test
{
protected:
    PlayerFixture()
    {
        test_support::useSilentOutput();
        EXPECT_TRUE(MediaEngine::init({}));
        QObject::connect(&surface, &MediaVideoSurface::frameProduced, &surface,
                         [this](const VideoFrame& frame) { frames.push_back(frame); });
    }
    // A destructor's body runs before its members go, so the engine is shut down while the surface
    // and the frames still exist, but after the members of a derived fixture are gone.
    ~PlayerFixture() override { MediaEngine::uninit(); }

    static QString tone(double seconds)
    {
        return test_support::toQString(test_support::makeTone("tone.wav", {seconds}));
    }

    static QString clip(const std::string& name, double seconds, int width = 320)
    {
        return test_support::toQString(test_support::makeFlashAndBeepClip(name, {seconds, width}));
    }

    template <typename Player>
    static bool reaches(const Player& player, MediaStatus status)
    {
        return test_support::spinUntil([&] { return player.mediaStatus() == status; });
    }

    MediaVideoSurface surface;
    std::vector<VideoFrame> frames;
};

} // namespace ztcm
