/*
 * Drives Ravinta's window inside the test process, where its widgets and its player can be reached
 * directly. The fixture publishes a lesson, shows the window, opens the lesson and waits for its
 * title, so each test begins with a loaded window. Tests find parts by type or object name,
 * trigger menu actions, clicks or signals, and spin the event loop until the result shows.
 * Downloads are checked both in the window's text and in the storage file under the test's data
 * folder.
 */
#include "player/core/player.h"
#include "player/view/controls/slider.h"
#include "player/view/courseware_view.h"
#include "player/view/player_widget.h"
#include "player/view/records/courseware_storage.h"
#include "player_app/log_file.h"
#include "player_app/ravinta_window.h"
#include "resources/tokens.h"
#include "tests/sdk/offline/published_lesson.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace test_support;

/// Ravinta's window in this process, over the platform of the test.
class RavintaWindowTest : public testing::Test
{
protected:
    // The order counts: the player library is initialised before a window exists, the lesson is
    // published before its id and sign go into the start address, and the window is shown before
    // open(), as playing waits for a visible window. The checks are EXPECT because gtest's fatal
    // ASSERT cannot be used in a constructor.
    RavintaWindowTest()
    {
        qputenv("SDL_AUDIODRIVER", "none");
        EXPECT_TRUE(ztcp::Initialize({}));
        EXPECT_TRUE(lesson.publish());
        start = StartUrl{lesson.id, RunningPlatform::kTenant, lesson.playSign(), 0, "Ada", "1"};
        QDir().mkpath(scratchPath("data"));
        window = std::make_unique<RavintaWindow>(start, scratchPath("data"), log);
        EXPECT_TRUE(showAndActivate(*window));
        window->open();
        // The title of the published lesson, which the window takes over once the lesson is known.
        EXPECT_TRUE(spinUntil([&] { return window->windowTitle() == "Harbour"; }));
    }

    ~RavintaWindowTest() override
    {
        // The window goes first, then the events it left behind are handled, and only then is the
        // library shut down, so that nothing of the player is alive at that point.
        window.reset();
        drainEvents();
        ztcp::UnInitialize();
    }

    QString barText() const { return window->findChild<QLabel*>("downloadText")->text(); }
    bool isStored() const
    {
        // Opens the storage file afresh in the window's own data folder, so the answer comes from
        // what was written and not from the window's state. Empty content for this lesson and user
        // means no copy.
        ztcp::CoursewareStorage storage;
        storage.open(scratchPath("data/") + ztcp::CoursewareStorage::kFileName);
        return !storage.getContent(lesson.id, start.userId).isEmpty();
    }

    // The order of these members matters: the lesson is built on the platform, and the window is
    // given the log.
    RunningPlatform platform;
    offline_test::PublishedLesson lesson{platform};
    StartUrl start;
    LogFile log{scratchPath("logs")};
    std::unique_ptr<RavintaWindow> window;
};

// The story starts once the learner can see it, from its beginning, however long the window takes to show.
TEST_F(RavintaWindowTest, PlaysFromTheStartOnlyOnceTheWindowIsOnTheScreen)
{
    // Replaces the fixture's window, which is already on the screen, by one that has not been
    // shown.
    window = std::make_unique<RavintaWindow>(start, scratchPath("data"), log);
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    QSignalSpy loaded(player, &ztcp::Player::loadFinished);
    window->open();
    ASSERT_TRUE(spinUntil(loaded));
    ASSERT_EQ(loaded[0][0].toInt(), 0);
    // Gives a player that would start too early the time to do so; without it the next two checks
    // would pass at once.
    QTest::qWait(500);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->position(), 0);

    ASSERT_TRUE(showAndActivate(*window));
    ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    // Had the story run on unseen, its position would be further along by now.
    EXPECT_LT(player->position(), 1000);
}

// What a later start of the program asks for opens in this window, from its start.
TEST_F(RavintaWindowTest, AnotherStartOpensInThisWindowAndPlays)
{
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    // After this pause, only the new opening can make the player play again, so the wait further
    // down cannot pass on the old playing.
    player->pause(ztcp::PauseReasonUser);
    QSignalSpy loaded(player, &ztcp::Player::loadFinished);
    window->openAnother(start);
    ASSERT_TRUE(spinUntil(loaded));
    EXPECT_EQ(loaded[0][0].toInt(), 0);
    ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    EXPECT_LT(player->position(), 1000);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RavintaWindowTest, TheMenuDownloadsTheCoursewareWithAProgressBarThatLeavesThePageWhereItIs)
{
    // Taken before the download bar appears, to compare with the place of the page while the bar
    // is up.
    const QRect page = window->findChild<ztcp::PlayerWidget*>()->geometry();
    QAction* download = window->menuBar()->actions().first()->menu()->actions().first();
    download->trigger();
    EXPECT_TRUE(window->findChild<QProgressBar*>("downloadProgress")->isVisible());
    ASSERT_TRUE(spinUntil([&] { return barText().startsWith("Downloaded"); })) << barText().toStdString();
    EXPECT_FALSE(window->findChild<QProgressBar*>("downloadProgress")->isVisible());
    // Lets pending layout changes happen first; otherwise an unmoved page could just be one not
    // laid out yet.
    drainEvents();
    EXPECT_EQ(window->findChild<ztcp::PlayerWidget*>()->geometry(), page);
    grab(*window, "ravinta_downloaded");
    EXPECT_TRUE(isStored());
    // The last word goes away by itself.
    EXPECT_TRUE(spinUntil([&] { return !window->findChild<QWidget*>("downloadBar")->isVisible(); }));
}

// The editor's menus are what a teacher knows; the player's are the same rows in the player's colours.
TEST_F(RavintaWindowTest, ItsMenuHasTheEditorsRowsFrameAndOpenTitleInThePlayersColours)
{
    const QString editorSheet = QString::fromStdString(readFile(sourcePath("resources/editor/base/base.qss")));
    // Reads the vertical padding of one rule in the editor's style sheet. "4px 10px" gives 4 + 4 =
    // 8, and "6px 24px 6px 28px" gives 6 + 6 = 12. The brace must follow the selector directly, so
    // a rule for a state, such as QMenu::item:selected, is not taken for QMenu::item.
    const auto padding = [&](const QString& selector) {
        const QRegularExpression rule(QRegularExpression::escape(selector)
                                      + R"(\s*\{[^}]*padding:\s*(\d+)px(?:\s+\d+px)?(?:\s+(\d+)px)?)");
        const QRegularExpressionMatch match = rule.match(editorSheet);
        EXPECT_TRUE(match.hasMatch()) << selector.toStdString();
        // The top and bottom padding: "4px 10px" names both with its first figure, "6px 24px 6px 28px" with its first
        // and third.
        return match.captured(1).toInt()
               + (match.captured(2).isEmpty() ? match.captured(1) : match.captured(2)).toInt();
    };

    QMenuBar* bar = window->menuBar();
    QAction* lessonTitle = bar->actions().first();
    QMenu* lesson = lessonTitle->menu();
    // A real click opens the menu and leaves its title in the open state, which the pictures below
    // need.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(lessonTitle).center());
    ASSERT_TRUE(spinUntil([&] { return lesson->isVisible(); }));
    drainEvents();

    // The token is text with its unit, which is cut off to get the number.
    EXPECT_EQ(lesson->font().pixelSize(), QString(tokens::kFontSize).remove("px").toInt());
    // A row is as high as a line of its font plus the editor's padding, so a changed padding in
    // the editor's sheet makes this fail until the player follows.
    EXPECT_EQ(bar->actionGeometry(lessonTitle).height(),
              QFontMetrics(bar->font()).height() + padding("QMenuBar::item"));
    EXPECT_EQ(lesson->actionGeometry(lesson->actions().first()).height(),
              QFontMetrics(lesson->font()).height() + padding("QMenu::item"));

    // The open title on the hover grey as in the editor, not on the accent; the menu framed by a line.
    const QImage barPicture = grab(*bar, "ravinta_menu_bar_open");
    const QRect title = bar->actionGeometry(lessonTitle);
    // Two pixels from the title's left edge, within the padding and clear of the letters.
    EXPECT_EQ(barPicture.pixelColor(title.left() + 2, title.center().y()), QColor(tokens::kButtonHover));
    const QImage menuPicture = grab(*lesson, "ravinta_menu_open");
    // The leftmost column shows the frame; the next point lies inside it, near the bottom and away
    // from any text.
    EXPECT_EQ(menuPicture.pixelColor(0, menuPicture.height() / 2), QColor(tokens::kLine));
    EXPECT_EQ(menuPicture.pixelColor(4, menuPicture.height() - 2), QColor(tokens::kPlayerGround));
    lesson->close();
}

// However tall the menu bar, the window opens with the page whole at 1:1 above the slider that lies over the bar.
TEST_F(RavintaWindowTest, AtItsFirstSizeThePageLiesWholeAtOneToOneAboveTheSlider)
{
    const QWidget* page = window->findChild<ztcp::CoursewareView*>();
    const auto* slider = window->findChild<ztcp::Slider*>("1cb_player");
    const QWidget* bar = window->findChild<QWidget*>("control_bar");
    ASSERT_TRUE(page && slider && bar);
    ASSERT_TRUE(spinUntil([&] { return bar->isVisible(); }));
    // The page is centred in its view; the slider's line rests on the bar's top edge.
    const int pageTop = page->mapTo(window.get(), QPoint()).y() + (page->height() - 720) / 2;
    // The groove lies above the bar's top edge: with the bar at 800 and a groove of 4, the page
    // must end at 796 or higher. In a view 760 high the page of 720 starts 20 below the view's
    // top.
    const int lineTop = bar->mapTo(window.get(), QPoint()).y() - slider->grooveHeight();
    EXPECT_EQ(page->width(), 1280);
    // QRect's bottom() is the last row inside the rectangle, so one more is the first row below
    // the menu bar.
    EXPECT_GE(pageTop, window->menuBar()->geometry().bottom() + 1);
    EXPECT_LE(pageTop + 720, lineTop) << page->height();
}

TEST_F(RavintaWindowTest, AFailedDownloadSaysWhatWentWrongWithoutItsCode)
{
    // The lesson is already open at this point, so only the download meets the stopped platform.
    platform.stop();
    window->menuBar()->actions().first()->menu()->actions().first()->trigger();
    ASSERT_TRUE(spinUntil([&] { return barText().startsWith("The download failed"); })) << barText().toStdString();
    EXPECT_EQ(barText(), "The download failed. This lesson could not be opened.");
    EXPECT_FALSE(isStored());
}

TEST_F(RavintaWindowTest, TheControlBarsButtonStartsADownloadThatCancelStops)
{
    // Emits the signal in place of a click on the control bar, which tests the window's side of
    // the connection alone.
    emit window->findChild<ztcp::PlayerWidget*>()->downloadRequested();
    QPushButton* cancel = window->findChild<QPushButton*>("downloadCancel");
    ASSERT_TRUE(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(window->findChild<QWidget*>("downloadBar")->isVisible());
    // Handles whatever the cancelled download still had queued, so that a late success would show
    // in the text.
    drainEvents();
    EXPECT_FALSE(barText().startsWith("Downloaded"));
}

TEST_F(RavintaWindowTest, FollowsThePlayersFullScreen)
{
    ztcp::PlayerWidget* view = window->findChild<ztcp::PlayerWidget*>();
    // The window is expected to follow this signal; its state is polled, since the window system
    // may apply the change later.
    emit view->fullScreenChanged(true);
    EXPECT_TRUE(spinUntil([&] { return window->isFullScreen(); }));
    EXPECT_FALSE(window->menuBar()->isVisible());
    emit view->fullScreenChanged(false);
    EXPECT_TRUE(spinUntil([&] { return !window->isFullScreen(); }));
    EXPECT_TRUE(window->menuBar()->isVisible());
}

TEST_F(RavintaWindowTest, WithoutThePlatformOrADownloadRetryLoadsOnceThePlatformIsBack)
{
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    // Set up before the platform stops, so that the failing load is the first one it records.
    QSignalSpy loads(player, &ztcp::Player::loadFinished);
    platform.stop();
    window->open();
    ASSERT_TRUE(spinUntil(loads));
    EXPECT_NE(loads[0][0].toInt(), 0);
    auto* retry = window->findChild<QPushButton*>("retry_btn");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(spinUntil([&] { return retry->isVisible(); }));
    drainEvents();
    // With a stored copy a second load would have followed the failed one; the count stays at one
    // even after pending events are handled.
    EXPECT_EQ(loads.count(), 1) << "no offline copy to try";
    grab(*window, "ravinta_unreachable");

    platform.start();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return loads.count() == 2; }));
    // The second load is the retry. It succeeds online, which the last check confirms.
    EXPECT_EQ(loads[1][0].toInt(), 0) << loads[1][1].toString().toStdString();
    EXPECT_TRUE(player->hasOpened());
    EXPECT_FALSE(player->isOffline());
}

TEST_F(RavintaWindowTest, DeclaresTheCoursewareLearnedWhenItsStudyIsFinished)
{
    auto* player = window->findChild<ztcp::Player*>();
    ASSERT_NE(player, nullptr);
    QSignalSpy played(player, &ztcp::Player::playFinished);
    ASSERT_TRUE(spinUntil(played)) << "it plays a story with narration by itself";
    // Playing to the end fulfils the condition, but the lesson counts as learned only after
    // studyFinished, which is emitted by hand below.
    ASSERT_TRUE(player->checkLearnedCondition());
    EXPECT_FALSE(player->isLearned());
    emit player->studyFinished();
    EXPECT_TRUE(player->isLearned());
}

} // namespace
