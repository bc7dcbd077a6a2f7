#include "model/elements/element_summary_control.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include "player/interaction/script/script_interpreter.h"
#include "player/scene/items/video_element_item.h"
#include "player/view/loading_widget.h"
#include "player/widgets/web/widget_element_item.h"
#include "tests/player/support/page_test.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

namespace {

using namespace ztcp;
using namespace test_support;

constexpr char kSampleId[] = "100001";
constexpr int kSamplePages = 9;
constexpr int kWidgetPage = 7;
// Elements of the sample's XML
constexpr int kVideoPage = 1;
constexpr int kSteamVideo = 2019;
constexpr int kCloudPage = 2;
constexpr int kCloud = 2022;
constexpr int kWeatherPanel = 2029;
constexpr int kSnowButton = 2035;
constexpr int kWidget = 2067;
constexpr int kWeatherPage = 3;
constexpr int kQuizPage = 5;
constexpr int kRightAnswer = 2045;
constexpr int kCheckAnswer = 2051;
constexpr int kLabelPage = 6;
// The labels of the cycle, and where each belongs.
constexpr std::pair<int, int> kLabels[] = {{2057, 2056}, {2059, 2058}, {2061, 2060}};
constexpr int kCheckLabels = 2062;
constexpr int kTryLabelsAgain = 2072;
constexpr int kLabelsRight = 3019;
constexpr int kLabelsWrong = 3020;
// What the player builds into the summary control, and what the author placed in it.
constexpr int kSummaryPicture = 8000;
constexpr int kRestudyButton = 8004;
constexpr int kDesignedLearnedPicture = 1515049931;
/// Playing lesson time passes in a second, and a learner's answer is taken at once: this long without either is a stop.
constexpr std::chrono::seconds kStallLimit{30};

/// The lesson that a new local platform makes, as a learner meets it.
class SampleCourse : public player_test::PageTest
{
protected:
    void openSample()
    {
        createPlayer();
        player->setAuthentication(RunningPlatform::kTenant, platform.sign(kSampleId, "PLAY"), {});
        QSignalSpy loads(player.get(), &Player::loadFinished);
        ASSERT_TRUE(player->open(kSampleId));
        ASSERT_TRUE(spinUntil(loads));
        ASSERT_EQ(loads.takeFirst()[0], 0);
    }

    const Story& story() const { return *player->courseware()->storyAt(0); }

    void showPage(int index)
    {
        player->setPosition(story().pageAt(index)->startTime() + 100);
        // Ready: loaded, its elements placed where a learner's tap finds them, and the narration's seek done: until
        // then the loading mask lies over the page and takes the taps.
        const auto* mask = window.findChild<LoadingWidget*>("nobackground_loading");
        ASSERT_TRUE(mask);
        ASSERT_TRUE(spinUntil([&] {
            return player->currentPageIndex() == index && currentPage()->loadStatus() == Page::LoadStatus::Loaded
                   && player->isCurrentPageReady() && mask->isHidden();
        }));
    }

    /// An element of the current page, by its id in the sample's XML.
    Element* element(int id) const { return currentPage()->elementById(id, true); }

    bool isShown(int layerId) const { return currentPage()->layerById(layerId)->currentVisible(); }

    /// After Check: whether the labels were right, and that the learner is told so.
    void expectVerdict(const DragDropExercise& exercise, bool right) const
    {
        EXPECT_TRUE(exercise.isSubmitted());
        EXPECT_EQ(exercise.isCorrect(), right);
        EXPECT_EQ(isShown(kLabelsRight), right);
        EXPECT_EQ(isShown(kLabelsWrong), !right);
    }

    void placeLabels()
    {
        for (const auto& [label, place] : kLabels) {
            ASSERT_TRUE(element(label) && element(place));
            drag(centre(*element(label)), centre(*element(place)));
        }
    }

    static QPoint centre(const Element& element)
    {
        const ztc::PropertyLayout& box = element.value()->GetLayout();
        return {box.x + box.width / 2, box.y + box.height / 2};
    }

    RunningPlatform platform{QStringList{}};
};

TEST_F(SampleCourse, PlaysFromThePlatformToItsEndPageByPage)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    EXPECT_EQ(player->coursewareName(), "The water cycle");
    ASSERT_EQ(player->pageCount(), kSamplePages);
    // Every page lasts as long as its spoken narration.
    for (int index = 0; index < kSamplePages; ++index) {
        const Page& page = *story().pageAt(index);
        EXPECT_GT(page.duration(), 3000) << index;
        EXPECT_EQ(page.startTime(), index == 0 ? 0 : story().pageAt(index - 1)->endTime()) << index;
    }
    EXPECT_EQ(player->duration(), story().pageAt(kSamplePages - 1)->endTime());

    // As the player's host does, the lesson counts as learned when enough of it was studied.
    QObject::connect(player.get(), &Player::studyFinished, player.get(),
                     [&] { player->setLearned(player->checkLearnedCondition()); });
    QSignalSpy finished(player.get(), &Player::playFinished);
    QList<int> visited;
    const QObject listening;
    QObject::connect(player.get(), &Player::positionChanged, &listening, [&](qint64) {
        if (visited.isEmpty() || visited.last() != player->currentPageIndex())
            visited.append(player->currentPageIndex());
    });
    player->setSpeed(2.0);
    player->play();
    // The exercise pages hold at the end of their narration, and a right answer plays on; the page of the web widget
    // holds there too, after its narration has said what to do, until the learner plays on. No page holds before
    // its narration has ended.
    QList<int> held;
    QList<qint64> heldAt;
    const auto answerHold = [&] {
        const int index = player->currentPageIndex();
        if (held.isEmpty() || held.last() != index) {
            held.append(index);
            heldAt.append(player->position());
        }
        if (index == kCloudPage) {
            for (int tap = 0; tap < 3; ++tap)
                click(centre(*element(kCloud)));
        } else if (index == kWeatherPage) {
            click(centre(*element(kSnowButton)));
        } else if (index == kQuizPage) {
            click(centre(*element(kRightAnswer)));
            click(centre(*element(kCheckAnswer)));
        } else if (index == kLabelPage) {
            placeLabels();
            click(centre(*element(kCheckLabels)));
        } else if (index == kWidgetPage) {
            player->resume();
        }
    };
    // Each wait ends as soon as the lesson moves on, so that a lesson that stops says where long before the test's
    // time is up.
    while (finished.isEmpty()) {
        const qint64 from = player->position();
        ASSERT_TRUE(spinUntil(
            [&] {
                if (!finished.isEmpty() || player->position() != from)
                    return true;
                if (!player->isPlaying() && currentPage()->loadStatus() == Page::LoadStatus::Loaded)
                    answerHold();
                return !finished.isEmpty() || player->position() != from;
            },
            kStallLimit))
            << "stopped on page " << player->currentPageIndex() + 1 << " at " << player->position() << " of "
            << player->duration() << " (" << (player->isPlaying() ? "playing" : "not playing") << ", pause reason "
            << player->pauseReason() << ", page "
            << (currentPage()->loadStatus() == Page::LoadStatus::Loaded ? "loaded" : "loading") << ", media status "
            << static_cast<int>(player->coursewarePlayer()->status()) << ", held on pages "
            << testing::PrintToString(held) << ")";
    }
    EXPECT_EQ(visited, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(held, QList<int>({kCloudPage, kWeatherPage, kQuizPage, kLabelPage, kWidgetPage}));
    // The trigger at the end of the time line fires a moment before the page ends.
    for (int hold = 0; hold < held.size(); ++hold)
        EXPECT_GE(heldAt[hold], story().pageAt(held[hold])->endTime() - 500) << held[hold];
    EXPECT_EQ(player->position(), player->duration());
    EXPECT_TRUE(player->hasArrivedSummaryPage());

    // The lesson closes with the summary of a finished one, which shows the accuracy once every exercise is done.
    // What the author placed in the control stands for it in the editor only.
    ASSERT_TRUE(player->isLearned());
    const auto& summary =
        *currentPage()->baseLayer()->summaryControlElement()->value()->As<ztc::ElementSummaryControl>();
    EXPECT_TRUE(summary.IsAccuracyVisible());
    for (const int piece : {kSummaryPicture, kRestudyButton}) {
        const ztc::Element* built = summary.GetLearnedGroup()->GetChildById(piece);
        ASSERT_TRUE(built) << piece;
        const ElementItem* item = itemOf(*built);
        ASSERT_TRUE(item) << piece;
        EXPECT_EQ(item->element()->value(), built) << piece;
    }
    const ztc::Element* designed = summary.GetLearnedGroup()->GetChildById(kDesignedLearnedPicture);
    ASSERT_TRUE(designed);
    EXPECT_FALSE(itemOf(*designed));
    grab(window, "sample_summary_learned");
}

TEST_F(SampleCourse, ShowsEveryPageAsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    for (int index = 0; index < kSamplePages; ++index) {
        // Near its end, when every effect of the page has played.
        player->setPosition(story().pageAt(index)->endTime() - 300);
        // Ready also means that the web widget has loaded.
        ASSERT_TRUE(spinUntil([&] { return player->currentPageIndex() == index && player->isCurrentPageReady(); }));
        // The widget's own page says when it has drawn itself.
        if (index == kWidgetPage) {
            const auto* widget = itemOf<WidgetElementItem>(*element(kWidget)->value());
            ASSERT_TRUE(widget);
            ASSERT_TRUE(spinUntil([&] { return widget->loadingWidget() && widget->loadingWidget()->isHidden(); }));
        }
        const QImage shown = grab(window, QString("sample_page_%1").arg(index + 1));
        // Each page is more than a plain background.
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); y += 16) {
            for (int x = 0; x < shown.width(); x += 16)
                colours.insert(shown.pixel(x, y));
        }
        EXPECT_GT(colours.size(), 20) << index;
    }
}

TEST_F(SampleCourse, GoesOnWithTheLessonWhenTheSteamVideoHasPlayed)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(showPage(kVideoPage));
    ASSERT_TRUE(element(kSteamVideo));
    ASSERT_FALSE(player->isPlaying());
    const auto& clip = *itemOf<VideoElementItem>(*element(kSteamVideo)->value());
    click(centre(*element(kSteamVideo)));
    ASSERT_TRUE(spinUntil([&] { return clip.isPlaying(); }));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(spinUntil([&] { return !clip.isPlaying() && player->isPlaying(); }));
}

TEST_F(SampleCourse, RainsAtTheThirdTapOnTheCloudAndShowsTheChosenWeather)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(showPage(2));
    ASSERT_TRUE(element(kCloud));
    Element& cloud = *element(kCloud);
    const int taps = player->courseware()->value()->GetVariables().GetByName("cloudTaps")->id;
    EXPECT_EQ(cloud.currentState(), "white");
    const char* expected[] = {"grey", "grey", "raining"};
    // A tap's trigger may still be on its way when the click returns, on a busy machine: each tap is waited for by
    // its count, which the same trigger raises, with the state it leaves.
    for (int tap = 0; tap < 3; ++tap) {
        click(centre(cloud));
        EXPECT_TRUE(spinUntil([&] {
            return player->scriptInterpreter()->variableValue(taps).toInt32() == tap + 1
                   && cloud.currentState() == expected[tap];
        })) << tap
            << ": " << cloud.currentState().toStdString();
    }
    grab(window, "sample_cloud_raining");

    ASSERT_NO_FATAL_FAILURE(showPage(3));
    ASSERT_TRUE(element(kWeatherPanel) && element(kSnowButton));
    const auto& weather = *element(kWeatherPanel)->as<DynamicPanelElement>();
    EXPECT_EQ(weather.currentPanel(), "rain");
    click(centre(*element(kSnowButton)));
    EXPECT_TRUE(spinUntil([&] { return weather.currentPanel() == "snow"; })) << weather.currentPanel().toStdString();
    grab(window, "sample_snow");
}

TEST_F(SampleCourse, TakesEachLabelOfTheCycleOnlyAtItsPlaceAndSaysWhetherAllAreRight)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(showPage(kLabelPage));
    const DragDropExercise& exercise = *currentPage()->exercise();
    EXPECT_FALSE(isShown(kLabelsRight) || isShown(kLabelsWrong));

    // Checked too early: the learner is told so, and tries again.
    const auto [evaporation, itsPlace] = kLabels[0];
    drag(centre(*element(evaporation)), centre(*element(itsPlace)));
    click(centre(*element(kCheckLabels)));
    expectVerdict(exercise, false);
    // A label that was placed shows that it is right.
    EXPECT_EQ(element(evaporation)->currentState(), "correct");
    grab(window, "sample_labels_try_again");
    click(centre(*element(kTryLabelsAgain)));
    EXPECT_FALSE(exercise.isSubmitted());
    EXPECT_FALSE(isShown(kLabelsWrong));
    EXPECT_EQ(exercise.inputTarget(evaporation), 0);
    EXPECT_EQ(element(evaporation)->currentState(), "normal");

    const int otherPlace = kLabels[1].second;
    drag(centre(*element(evaporation)), centre(*element(otherPlace)));
    EXPECT_EQ(exercise.inputTarget(evaporation), 0);
    ASSERT_NO_FATAL_FAILURE(placeLabels());
    for (const auto& [label, place] : kLabels)
        EXPECT_EQ(exercise.inputTarget(label), place);
    click(centre(*element(kCheckLabels)));
    expectVerdict(exercise, true);
    for (const auto& [label, place] : kLabels)
        EXPECT_EQ(element(label)->currentState(), "correct") << label;
    grab(window, "sample_labelled");
    // After a moment with the praise the lesson plays on, and past the end of the page, which holds only while the
    // cycle is not labelled.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(spinUntil([&] { return player->currentPageIndex() == kLabelPage + 1; }));
}

} // namespace
