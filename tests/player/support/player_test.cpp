/*
 * Brings the engine and a window up and down around a test, and turns the test's course into
 * opened content. A test that needs other settings calls createPlayer() itself before open(),
 * which then keeps that player.
 */
#include "tests/player/support/player_test.h"

#include "player/core/loading/courseware_loader.h"
#include "player/core/playback/courseware_player.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QVBoxLayout>

namespace player_test {

PlayerTest::PlayerTest()
{
    // Leaves the engine with its silent output, whatever the machine has.
    qputenv("SDL_AUDIODRIVER", "none");
    EXPECT_TRUE(ztcp::Initialize({}));
    (new QVBoxLayout(&window))->setContentsMargins({});
    window.resize(1280, 720);
}

PlayerTest::~PlayerTest()
{
    // The player goes before the engine it runs on, and what it leaves queued is delivered while
    // the engine is still up.
    player.reset();
    test_support::drainEvents();
    ztcp::UnInitialize();
}

void PlayerTest::createPlayer(const QString& settings)
{
    if (player)
        return;
    player = std::make_unique<ztcp::Player>(test_support::scratchPath(), settings, &window);
    window.layout()->addWidget(player->view());
    ASSERT_TRUE(test_support::showAndActivate(window));
}

void PlayerTest::open(int storyIndex, qint64 position)
{
    createPlayer();
    ASSERT_TRUE(player->coursewareLoader()->prepareCoursewareDirs());
    course.writeFiles(player->coursewareLoader()->coursewareResDir());
    ASSERT_TRUE(player->openContent(kCoursewareId, "Lesson", course.xml(), storyIndex, position));
    test_support::drainEvents();
}

void PlayerTest::seek(qint64 position)
{
    // The limit is lifted for this one call, so later seeks by the test meet the pages'
    // restrictions again.
    player->setIgnoreLimit(true);
    player->setPosition(position);
    player->setIgnoreLimit(false);
    test_support::drainEvents();
}

ztcp::Page* PlayerTest::currentPage() const
{
    return player->coursewarePlayer()->currentPage();
}

} // namespace player_test
