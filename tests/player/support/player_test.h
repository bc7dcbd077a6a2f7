#pragma once

#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/view/player_widget.h"
#include "tests/player/support/test_courseware.h"
#include "tests/support/qt/event_loop.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace player_test {

/// A Player in a window of its own. Fill `course`, then open() it.
class PlayerTest : public testing::Test
{
protected:
    static constexpr char kCoursewareId[] = "4711";

    PlayerTest();
    ~PlayerTest() override;

    /// Makes the player, unless it is there, and shows its window. It takes the deployment that is current now.
    void createPlayer(const QString& settings = {});
    /// Puts the files of `course` into the cache and opens it as content. Its first page shows, but does not play.
    void open(int storyIndex = 0, qint64 position = 0);
    /// Goes to that time of the story whatever the pages forbid, and delivers the events that this causes.
    void seek(qint64 position);
    /// The run-time page that is current.
    ztcp::Page* currentPage() const;

    TestCourseware course;
    /// 1280 x 720, and filled by the player's view.
    QWidget window;
    std::unique_ptr<ztcp::Player> player;
};

} // namespace player_test
