/*
 * Works the player's view in a 1280 x 720 window with clicks, keys and pointer moves, and reads
 * the outcome from the player, the widgets in the window and the signals a host would receive.
 * Tests that change the fixture's three-page course do so before it is opened or published,
 * because that is when its XML is made. Clicks go to the window by position, so layout and
 * visibility take part in the result. Where playback, an animation or a load needs time, the tests
 * spin the event loop until the state is reached.
 */
#include "base/deployment.h"
#include "base/widgets/float_message_box.h"
#include "base/widgets/toast_label.h"
#include "model/elements/element_widget.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player_settings.h"
#include "player/scene/page_view.h"
#include "player/view/bi.h"
#include "player/view/controls/control_bar.h"
#include "player/view/controls/countdown_bar.h"
#include "player/view/controls/knowledge_point_widget.h"
#include "player/view/controls/retry_widget.h"
#include "player/view/controls/setting_widget.h"
#include "player/view/controls/slider.h"
#include "player/view/courseware_view.h"
#include "player/view/selection_popups.h"
#include "tests/player/support/content_service.h"
#include "tests/player/support/player_test.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace ztcp {
namespace {

using namespace test_support;

class PlayerViewTest : public player_test::PlayerTest
{
protected:
    /// Three pages of a minute each.
    PlayerViewTest()
    {
        // The pages run from 0, 60000 and 120000 ms, 180000 ms in all. On a slider as wide as the
        // window a pixel is thus worth about 140 ms, and x = 320 stands for 45000 ms.
        for (const char* title : {"Light", "Water", "Air"}) {
            pages.push_back(&course.addPage(60000));
            course.addText(*pages.back(), std::string("<p style='font-size:48px'>") + title + "</p>",
                           {480, 80, 400, 90});
        }
    }

    // The first descendant of that class, whatever its name when none is given, and null when
    // there is none.
    template <class Widget>
    Widget* find(const QString& name = {}) const
    {
        return window.findChild<Widget*>(name);
    }
    ControlBar& bar() const { return *find<ControlBar>(); }
    QWindow* screen() const { return window.windowHandle(); }

    void click(QWidget* widget)
    {
        // A failure here leaves this helper and not the test, which goes on with the failure
        // recorded.
        ASSERT_TRUE(widget && widget->isVisible());
        // The click is sent to the window at the widget's centre, so Qt picks the receiver and a
        // widget lying over this one would take it.
        QTest::mouseClick(screen(), Qt::LeftButton, {}, widget->mapTo(&window, widget->rect().center()));
        drainEvents();
    }
    QPoint onSlider(int x) const { return {x, find<Slider>()->geometry().center().y()}; }
    /// Moves the real pointer to that point of the window, or the one beside it, until the widget there has it. The
    /// real pointer rests wherever an earlier test on this display left it, and while it lies outside the window or on
    /// its frame, a made-up move enters no widget; one left on the point already entered what lay there as the window
    /// opened, and a move to where it is is none.
    [[nodiscard]] bool pointAt(const QPoint& pos)
    {
        const QWidget* target = window.childAt(pos);
        int move = 0;
        return target && spinUntil([&] {
                   // The offset goes 0, 1, 0, 1, so that every attempt is a real move even if the
                   // pointer already stands on the point.
                   QCursor::setPos(window.mapToGlobal(pos + QPoint(move++ % 2, 0)));
                   return target->underMouse();
               });
    }

    /// Opens the course, and from then on collects the names of the reports about the controls.
    void openAndListen()
    {
        // Opening comes first because the view exists only from then on, and so that nothing
        // reported while loading gets into the list.
        open();
        QObject::connect(player->view(), &PlayerWidget::reportRequested, &window,
                         [this](const QString& key) { reports.append(BI::getEventName(key)); });
    }

    std::vector<ztc::Page*> pages;
    QStringList reports;
};

TEST_F(PlayerViewTest, ButtonsDriveThePlayer)
{
    openAndListen();
    EXPECT_EQ(bar().totalTimeLabel->text(), "00:03:00");
    EXPECT_FALSE(bar().prevPageButton->isEnabled());

    click(bar().backwardButton);
    click(bar().nextPageButton);
    EXPECT_EQ(player->currentPageIndex(), 1);
    player->pause(PauseReasonUser);
    seek(63000);
    click(bar().forwardButton);
    // 63000 ms and a step of 5000 make 68000 ms, which is 1 minute and 8 seconds.
    EXPECT_EQ(bar().currentTimeLabel->text(), "00:01:08");
    // The spy starts after the step forward, so its first entry belongs to the step back. That
    // report carries the time after the step, 63000 and not 68000.
    QSignalSpy sent(player.get(), &Player::reportRequested);
    click(bar().backwardButton);
    EXPECT_EQ(sent.value(0),
              QVariantList({5000, "10000104", "onclick_rewind", R"({"currentTime":63000,"lessonId":"4711"})"}));

    click(bar().playButton);
    EXPECT_TRUE(player->isPlaying());
    grab(window, "player_playing");
    click(bar().playButton);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->pauseReason(), PauseReasonUser);
    // Six clicks leave three reports: one rewind for the two clicks on that button, and none for
    // the next page or the step forward.
    EXPECT_EQ(reports, QStringList({"onclick_rewind", "onclick_play", "onclick_stop"}));
}

TEST_F(PlayerViewTest, KeysDoTheSameWithAndWithoutTheBar)
{
    open();
    // The second round starts where the first ends, paused on the first page, so the keys must
    // undo each other.
    for (const bool withBar : {true, false}) {
        SCOPED_TRACE(withBar);
        player->view()->setControlBarVisible(withBar);
        QTest::mouseClick(screen(), Qt::LeftButton, {}, {640, 400});
        const auto press = [&](Qt::Key key, const std::function<bool()>& outcome) {
            QTest::keyClick(screen(), key);
            // The assertion leaves the lambda alone, so the keys that follow are still tried.
            ASSERT_TRUE(spinUntil(outcome)) << key;
        };
        press(Qt::Key_Space, [&] { return player->isPlaying(); });
        press(Qt::Key_Down, [&] { return player->currentPageIndex() == 1; });
        press(Qt::Key_Up, [&] { return player->currentPageIndex() == 0; });
        press(Qt::Key_Space, [&] { return !player->isPlaying(); });
        // Taken once playback has stopped. While it runs the position moves on, and the exact
        // comparisons with 5000 ms more and back would fail.
        const qint64 before = player->position();
        press(Qt::Key_Right, [&] { return player->position() == before + 5000; });
        press(Qt::Key_Left, [&] { return player->position() == before; });
    }
}

TEST_F(PlayerViewTest, ADragOfTheSliderSeeksOnce)
{
    openAndListen();
    ASSERT_TRUE(pointAt(onSlider(320)));
    QTest::mouseClick(screen(), Qt::LeftButton, {}, onSlider(320));
    // A quarter of the slider's 1280 pixels is a quarter of 180000 ms.
    EXPECT_EQ(player->position(), 45000);
    player->play();
    ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    // The click above was a seek of its own and must not count for the drag.
    reports.clear();

    // The handle moves on as the page plays, a pixel every 140 ms or so: the press goes where it stands now.
    const QWidget* handle = find<Slider>()->findChild<QWidget*>("handle");
    QTest::mousePress(screen(), Qt::LeftButton, {}, handle->mapTo(&window, handle->rect().center()));
    QTest::mouseMove(screen(), onSlider(640));
    // While the button is down the drag holds playback and moves the label alone: x = 640 stands
    // for 90000 ms, on the second page, yet the first page stays.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->currentPageIndex(), 0);
    EXPECT_EQ(bar().currentTimeLabel->text(), "00:01:30");
    grab(window, "player_dragging");
    QTest::mouseRelease(screen(), Qt::LeftButton, {}, onSlider(960));

    // The release seeks straight to its own point, 960 / 1280 of 180000 ms, with one report for
    // the whole drag. Playback resumes, as it ran before the press.
    EXPECT_EQ(player->position(), 135000);
    EXPECT_EQ(reports, QStringList("onclick_seek"));
    EXPECT_TRUE(spinUntil([&] { return player->isPlaying(); }));
}

// As when the pointer rests on the slider while the course loads: the slider shows its handle once it takes a drag.
TEST_F(PlayerViewTest, TheSliderEnabledUnderThePointerShowsItsHandle)
{
    // A pointer left on the slider by an earlier test would enter it before it is disabled: it starts away from the
    // window.
    const QPoint away = QGuiApplication::primaryScreen()->geometry().bottomRight();
    QCursor::setPos(away);
    ASSERT_TRUE(spinUntil([&] { return QCursor::pos() == away; }));
    open();
    Slider* slider = find<Slider>();
    const QWidget* handle = slider->findChild<QWidget*>("handle");
    // Disabled before the pointer arrives, so the slider is entered while it takes no drag.
    // Enabling it must then show the handle without another move of the pointer.
    slider->setEnabled(false);
    ASSERT_TRUE(pointAt(onSlider(320)));
    EXPECT_FALSE(handle->isVisible());
    slider->setEnabled(true);
    EXPECT_TRUE(handle->isVisible());
}

TEST_F(PlayerViewTest, AStoryWithoutMediaShowsPageNumbers)
{
    // Must come before open(), which publishes the course. Without the narration the story has no
    // media and hence no time to show.
    course.setClocked(false);
    open();
    click(bar().nextPageButton);
    EXPECT_EQ(bar().currentTimeLabel->text(), "Page 2");
    EXPECT_FALSE(bar().playButton->isEnabled());
    click(bar().settingButton);
    EXPECT_FALSE(find<QWidget>("speed_panel")->isEnabled());
    grab(window, "player_paged");
}

TEST_F(PlayerViewTest, SettingsGoStraightToThePlayer)
{
    open();
    player->setCoursewareLang("en");
    click(bar().settingButton);
    // The speed buttons share one object name, so they are told apart by their order among the
    // children: index 2 is checked at the start and index 4 gives 1.5.
    const auto speeds = find<SettingWidget>()->findChildren<QPushButton*>("normal");
    EXPECT_TRUE(speeds[2]->isChecked());
    click(speeds[4]);
    click(find<QRadioButton>("open_translate"));
    grab(window, "player_settings");
    click(find<QRadioButton>("line3"));
    // The toast that tells of the new line covers none of the panel's controls, nor the bar's.
    const auto* toast = find<ztcb::ToastLabel>();
    ASSERT_TRUE(toast);
    // The toast and the controls can have different parents, so both boxes are brought into window
    // coordinates before they are compared.
    const QRect toastBox(toast->mapTo(&window, QPoint()), toast->size());
    for (const QAbstractButton* control : window.findChildren<QAbstractButton*>()) {
        if (control->isVisible()) {
            EXPECT_FALSE(toastBox.intersects({control->mapTo(&window, QPoint()), control->size()}))
                << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(player->speed(), 1.5);
    // The index counts from 0, so the button of the third line gives 2.
    EXPECT_EQ(player->settings()->serviceLineIndex(), 2);
    EXPECT_TRUE(player->settings()->isTranslationOpened());
    click(find<SettingWidget>()->findChild<QPushButton*>("close"));
    EXPECT_FALSE(find<SettingWidget>()->isVisible());
}

TEST_F(PlayerViewTest, InFullScreenTheBarFollowsThePointer)
{
    openAndListen();
    QSignalSpy changed(player->view(), &PlayerWidget::fullScreenChanged);
    // A host that sets the mode itself must not hear of it again: neither a change nor a report
    // comes back.
    player->view()->setFullScreen(true);
    player->view()->setFullScreen(false);
    EXPECT_TRUE(changed.isEmpty() && reports.isEmpty());
    // Outside full screen the bar takes 50 of the window's 720 pixels.
    EXPECT_EQ(player->view()->clientRect().height(), 670);

    for (const bool barRevealed : {false, true}) {
        changed.clear();
        click(bar().fullscreenButton);
        EXPECT_EQ(player->view()->clientRect().height(), 720);
        QTest::mouseMove(screen(), {600, 650});
        EXPECT_TRUE(bar().isVisible());
        // In full screen the bar lies over the page, which keeps the whole height while the bar
        // shows.
        EXPECT_EQ(find<PageView>()->height(), 720);
        grab(window, "player_full_screen");
        // The bar stays at y = 650 and 660 and goes at 649, so the zone that holds it is the
        // lowest 70 pixels. Escape must bring it back from either state.
        QTest::mouseMove(screen(), {600, barRevealed ? 660 : 649});
        EXPECT_EQ(bar().isVisible(), barRevealed);

        QTest::keyClick(screen(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil(changed, 2));
        // The window is no longer in full screen, so this second Escape must not add a third
        // change.
        QTest::keyClick(screen(), Qt::Key_Escape);
        EXPECT_EQ(changed, QList<QVariantList>({{true}, {false}}));
        EXPECT_TRUE(bar().isVisible());
    }
}

TEST_F(PlayerViewTest, APanelClosesOnEscapeAndWhenTheScreenModeChanges)
{
    open();
    player->courseware()->knowledgePointList()->Add({0, "Where light comes from", 0});
    QSignalSpy changed(player->view(), &PlayerWidget::fullScreenChanged);
    // Full screen is the host's: the view hears of it as a change.
    QObject::connect(player->view(), &PlayerWidget::fullScreenChanged, &window,
                     [this](bool full) { player->view()->setFullScreen(full); });
    const auto isShown = [](QWidget* panel) { return panel && panel->isVisible(); };
    const auto escape = [this] {
        QTest::keyClick(screen(), Qt::Key_Escape);
        drainEvents();
    };

    // Escape closes an open panel first, and leaves full screen only when none is open.
    click(bar().fullscreenButton);
    ASSERT_EQ(changed.size(), 1);
    // Brings the bar back in full screen, as its button has to be visible for the click.
    QTest::mouseMove(screen(), {600, 700});
    click(bar().settingButton);
    escape();
    EXPECT_FALSE(isShown(find<SettingWidget>()));
    EXPECT_EQ(changed.size(), 1);
    escape();
    EXPECT_TRUE(spinUntil(changed, 2));

    click(bar().knowledgePointButton);
    ASSERT_TRUE(isShown(find<KnowledgePointWidget>()));
    escape();
    EXPECT_FALSE(isShown(find<KnowledgePointWidget>()));

    // A panel placed for the window does not go along into full screen, nor one placed there out of it.
    for (const bool full : {true, false}) {
        click(bar().settingButton);
        ASSERT_TRUE(isShown(find<SettingWidget>()));
        // Called as a host would, with the panel still open: the change of mode itself has to
        // close it.
        player->view()->setFullScreen(full);
        EXPECT_FALSE(isShown(find<SettingWidget>())) << full;
        // After the first round the view is in full screen, and the bar must show for the next
        // click on its button.
        QTest::mouseMove(screen(), {600, 700});
    }
}

TEST_F(PlayerViewTest, FitsOrZoomsThePage)
{
    pages[0]->SetBackgroundColor("#00ff00");
    open();
    PlayerWidget* view = player->view();
    QSignalSpy scale(view, &PlayerWidget::scaleChanged);
    view->setControlBarVisible(false);
    view->setFixedSize(1000, 700);
    drainEvents();
    // The width decides: 1000 / 1280 is 0.78125, less than 700 / 720. The height is then 562.5,
    // rounded to 563, and the 137 pixels left over put the page 68 from the top. The scale is
    // reported as a whole percentage, 78.
    EXPECT_EQ(find<PageView>()->geometry(), QRect(0, 68, 1000, 563));
    EXPECT_EQ(scale.last()[0], 78);
    const QImage picture = view->grabVideo().toImage();
    EXPECT_EQ(picture.size(), QSize(1000, 563));
    // The title ends at y = 170 on the page, about 133 in this picture, so the point shows plain
    // background.
    EXPECT_TRUE(isNear(picture.pixelColor(500, 500), Qt::green));

    view->setViewScale(10);
    // A scale of 10 is below the smallest one and is raised to 25. Further down, -1 returns to the
    // scale that fits.
    EXPECT_EQ(scale.last()[0], 25);
    view->setViewScale(150);
    drainEvents();
    grab(window, "player_zoomed");
    view->setViewScale(-1);
    EXPECT_EQ(scale.last()[0], 78);
}

TEST_F(PlayerViewTest, AWebWidgetHidesTheBarOnlyWhenItsAuthorAsked)
{
    // A presentation that asks, an exercise that does not, and one that does.
    const struct
    {
        bool hideHud;
        const char* userData;
        // The bar goes when hiding is asked for, except by a widget whose user data names the type
        // "ppt".
        bool barShown;
    } cases[] = {{true, R"({"type":"ppt"})", true}, {false, "", true}, {true, "", false}};
    for (size_t index = 0; index < std::size(cases); ++index) {
        auto& widget = course.add<ztc::ElementWidget>(*pages[index], {640, 200, 540, 420});
        widget.SetKey("put-in-order");
        widget.SetHideHud(cases[index].hideHud);
        widget.SetUserData(cases[index].userData);
    }
    open();
    for (size_t index = 0; index < std::size(cases); ++index) {
        // 100 ms into the page, so that the position lies clearly inside it and not on the border
        // with the page before.
        seek(qint64(index) * 60000 + 100);
        ASSERT_EQ(player->currentPageIndex(), int(index));
        EXPECT_EQ(bar().isVisible(), cases[index].barShown) << index;
        // The page fits above the bar, or has the whole height when the bar has gone.
        EXPECT_EQ(find<CoursewareView>()->height(), cases[index].barShown ? 720 - ControlBar::kHeight : 720) << index;
        grab(window, QString("player_widget_page_%1").arg(index + 1));
    }
}

TEST_F(PlayerViewTest, ABareVideoShowsWithOrWithoutControls)
{
    Clip clip;
    clip.seconds = 20;
    clip.color = "blue";
    const QString path = toQString(makeFlashAndBeepClip("clip.mp4", clip));
    // No course is opened here: the player and its window are enough for a bare file, and both
    // rounds use the same player.
    createPlayer();
    for (const bool controls : {true, false}) {
        ASSERT_TRUE(player->openUrl(path, controls));
        ASSERT_TRUE(spinUntil([&] { return player->hasOpened(); }));
        player->play();
        ASSERT_TRUE(spinUntil([&] {
            const QImage picture = player->view()->grabVideo().toImage();
            // The tolerance of 40 allows for the colours that video coding shifts.
            return isNear(picture.pixelColor(picture.rect().center()), Qt::blue, 40);
        }));
        EXPECT_EQ(bar().isVisible(), controls);
        EXPECT_FALSE(bar().nextPageButton->isEnabled());
    }
}

TEST_F(PlayerViewTest, AnInteractionHoldsSeeksAndKnowledgePoints)
{
    // The second page forbids skipping it, which holds the seeks from the first page to the third.
    pages[1]->SetProhibitSkipPage(true);
    open();
    ztc::KnowledgePointList* points = player->courseware()->knowledgePointList();
    points->Add({0, "Where light comes from", 0});
    points->Add({0, "Why water rises in a stem although nothing pumps it", 83456});
    points->Add({0, "What leaves breathe", 150000});

    // x = 1200 stands for 168750 ms, on the third page. The seek brings up a question, and after
    // the answer "no" the player is on the second page.
    QTest::mouseClick(screen(), Qt::LeftButton, {}, onSlider(1200));
    auto* question = find<ztcb::FloatMessageBox>();
    ASSERT_TRUE(question && question->isVisible());
    grab(window, "player_question");
    click(question->findChild<QPushButton*>("no"));
    EXPECT_EQ(player->currentPageIndex(), 1);
    // The first seek gets as far as the end of the page.
    for (const int x : {1100, 1000})
        QTest::mouseClick(screen(), Qt::LeftButton, {}, onSlider(x));
    EXPECT_EQ(player->currentPageIndex(), 1);
    ASSERT_TRUE(find<ztcb::ToastLabel>());

    click(bar().knowledgePointButton);
    auto* panel = find<KnowledgePointWidget>();
    // The panel slides in from the side. Its buttons are clicked by position, so it has to have
    // arrived.
    ASSERT_TRUE(spinUntil([&] { return panel->x() == 0; }));
    grab(window, "player_knowledge_points");
    const auto buttons = panel->findChildren<QPushButton*>("play_button");
    ASSERT_EQ(buttons.size(), 3);
    // 83456 ms are 83 whole seconds, and the rest is dropped.
    EXPECT_EQ(panel->findChildren<QLabel*>("time_pos")[1]->text(), "01:23");
    // The second point lies on the page that holds the learner, the third at 150000 ms beyond that
    // page's end at 120000. Going back to the first is allowed and closes the panel.
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled());
    click(buttons[0]);
    EXPECT_EQ(player->currentPageIndex(), 0);
    EXPECT_FALSE(panel->isVisible());

    click(bar().knowledgePointButton);
    QTest::mouseClick(screen(), Qt::LeftButton, {}, {700, 300});
    EXPECT_TRUE(spinUntil([&] { return !panel->isVisible(); }));
}

TEST_F(PlayerViewTest, TheCountdownShrinksAndEndsWithPlayback)
{
    open();
    // The signal is raised by hand, so no interaction has to be played to start a countdown.
    emit player->coursewarePlayer()->countdownStarted(60000);
    auto* countdown = find<CountdownBar>();
    ASSERT_TRUE(spinUntil([&] { return countdown->width() < 1275; }));
    EXPECT_TRUE(countdown->isVisible());
    player->play();
    EXPECT_FALSE(countdown->isVisible());
}

TEST_F(PlayerViewTest, ANoteOnSelectedTextReachesTheHost)
{
    open();
    QSignalSpy notes(player->view(), &PlayerWidget::addNoteRequested);
    const auto select = [this] {
        // The selection is given in screen coordinates: a caret 50 pixels high at its start, and
        // another 100 pixels to the right at its end.
        const QRect start(window.mapToGlobal({500, 80}), QSize(1, 50));
        emit find<PageView>()->selectionChanged("Light", start, start.translated(100, 0), start);
    };
    auto* addNote = find<QPushButton>("add_note");
    select();
    grab(window, "player_note");
    click(addNote);
    EXPECT_EQ(notes, QList<QVariantList>({{"Light"}}));
    EXPECT_FALSE(addNote->isVisible());

    select();
    // A click elsewhere drops the button without a note.
    QTest::mouseClick(screen(), Qt::LeftButton, {}, {100, 500});
    EXPECT_FALSE(addNote->isVisible());
}

TEST(SelectionPopups, KeepTheTranslationInsideTheView)
{
    // The right and bottom of a QRect are its last pixels, so a box of 20 that starts at 100 ends
    // at 119, where the translation begins when there is room.
    const std::pair<QRect, QPoint> cases[] = {
        {{100, 100, 20, 20}, {119, 119}}, // below, to the right
        {{900, 100, 20, 20}, {614, 119}}, // to the left
        {{100, 500, 20, 20}, {157, 303}}, // above, beside the menu
        {{100, 100, 800, 20}, {-4, 119}}, // no room on either side
    };
    for (const auto& [selection, position] : cases)
        EXPECT_EQ(SelectionPopups::bestTranslatePos(selection, {0, 0, 1000, 600}), position);
}

TEST_F(PlayerViewTest, APageButtonTakesTheClickWhileAPageLoads)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    player_test::ContentService service;
    // In place before the player is made, as the player takes the deployment that is current then.
    const ztcb::ScopedDeployment deployment(ztcb::Deployment::forPlatform(service.url()));
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
    for (std::size_t i = 0; i < pages.size(); ++i)
        course.addPicture(*pages[i], colors[i], {0, 0, 1280, 720});
    service.publish(kCoursewareId, course);
    createPlayer();
    QSignalSpy finished(player.get(), &Player::loadFinished);
    // 150000 ms lies on the third page, so two pages remain to go back through.
    player->open(kCoursewareId, 0, 150000);
    ASSERT_TRUE(spinUntil(finished));
    ASSERT_TRUE(spinUntil([&] { return player->isCurrentPageReady(); }));
    player->pause(PauseReasonUser);

    // The page before is not loaded yet, and its picture does not come: the page shows loading.
    service.holdFiles(true);
    const auto clickPrevious = [&] {
        const QPoint at = bar().prevPageButton->mapToGlobal(bar().prevPageButton->rect().center());
        QProcess xdotool;
        // The click goes through the X server like a real one, so the window system decides which
        // window gets it. Events made by QTest would skip that step.
        xdotool.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
    };
    ASSERT_TRUE(clickPrevious());
    // The process was waited for without running the event loop, so the click is handled while
    // this spins.
    ASSERT_TRUE(spinUntil([&] { return player->currentPageIndex() == 1; }));
    ASSERT_TRUE(find<QWidget>("nobackground_loading")->isVisible());
    grab(window, "player_page_loading");

    // The loading display is still up, and the button has to take this click all the same.
    ASSERT_TRUE(clickPrevious());
    EXPECT_TRUE(spinUntil([&] { return player->currentPageIndex() == 0; }));
}

TEST_F(PlayerViewTest, OneRetryLoadsOnceOnTheNextLine)
{
    player_test::ContentService service;
    const ztcb::ScopedDeployment deployment(ztcb::Deployment::forPlatform(service.url()));
    createPlayer();
    QSignalSpy finished(player.get(), &Player::loadFinished);
    // Nothing is published yet, so this load fails, and so does the first retry. The course
    // appears before the second one.
    player->open(kCoursewareId);
    ASSERT_TRUE(spinUntil(finished));
    grab(window, "player_failure");

    click(find<QPushButton>("retry_btn"));
    ASSERT_TRUE(spinUntil(finished, 2));
    service.publish(kCoursewareId, course);
    click(find<QPushButton>("retry_btn"));
    ASSERT_TRUE(spinUntil([&] { return player->hasOpened(); }));

    // The first load and two retries make three, so no retry loads twice. Each one also moves a
    // line on, from 0 through 1 to 2.
    EXPECT_EQ(finished.count(), 3);
    EXPECT_EQ(player->settings()->serviceLineIndex(), 2);
    // The widget is gone altogether and not just hidden, as the search finds none.
    EXPECT_FALSE(find<RetryWidget>());
    EXPECT_TRUE(spinUntil([&] { return !find<QWidget>("nobackground_loading")->isVisible(); }));
}

} // namespace
} // namespace ztcp
