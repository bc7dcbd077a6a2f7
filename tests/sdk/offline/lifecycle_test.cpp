/*
 * Starts and shuts down the whole library three times in one process, each time with a player that
 * is destroyed while playing, so that anything left over from one round would disturb the next.
 */
#include "player/core/player.h"
#include "tests/player/support/test_courseware.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(LibraryLifecycleTest, InitializeAPlayingPlayerAndUnInitializeCanBeRepeated)
{
    qputenv("SDL_AUDIODRIVER", "none");
    player_test::TestCourseware course;
    course.addPage(2000);
    course.addPage(2000);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(ztcp::Initialize({}));
        {
            // The inner block ends the player's life before UnInitialize(), with playback still
            // running.
            ztcp::Player player(scratchPath(), {}, nullptr);
            QSignalSpy loads(&player, &ztcp::Player::loadFinished);
            ASSERT_TRUE(player.openContent("4711", "Lesson", course.xml()));
            ASSERT_TRUE(spinUntil(loads));
            ASSERT_EQ(loads[0][0].toInt(), 0);
            player.play();
            EXPECT_TRUE(spinUntil([&] { return player.position() > 0; }));
        }
        // Handles events the destroyed player left in the queue while the library is still
        // initialised.
        drainEvents();
        ztcp::UnInitialize();
    }
}

} // namespace
