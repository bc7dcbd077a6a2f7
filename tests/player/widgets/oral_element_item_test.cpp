/*
 * Takes the speaking exercise through its whole course: a click starts recording, a second click
 * or the time limit hands the recording in for scoring, and the score comes back as a panel or a
 * badge. The item's mode tells where it stands, from Ready through Recording and Evaluating to
 * Scored, with Disabled for an item without text. Recorders come from a factory shared by the
 * whole process, which the tests swap to supply a prepared file, a missing device or a failing
 * one. The fixture makes the spoken file and runs a platform that the player must be signed in to
 * before a course is opened.
 */
#include "base/widgets/toast_label.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/scene/page_graphics_scene.h"
#include "player/widgets/oral/oral_element_item.h"
#include "player/widgets/oral/oral_record_tips_item.h"
#include "player/widgets/oral/oral_recorder.h"
#include "player/widgets/oral/oral_result_widget.h"
#include "tests/player/interaction/interaction_test.h"
#include "tests/support/command.h"
#include "tests/support/media_files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/qt/spoken_microphone.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

using namespace test_support;
using Mode = ztcp::OralElementItem::Mode;

/// Hands in a prepared WAV file in place of a microphone, a little after it was asked to stop, as a recorder does.
class RecordingOfFile : public ztcp::OralRecorder
{
public:
    RecordingOfFile(QString source, bool hasInput, QObject* parent)
        : OralRecorder(parent)
        , m_source(std::move(source))
        , m_hasInput(hasInput)
    {}

    // Returning false plays the part of a machine without a microphone. The path is kept because
    // the file is only written in stop().
    bool open(const QString& wavPath) override
    {
        m_target = wavPath;
        return m_hasInput;
    }
    void record() override {}
    void stop() override
    {
        // QFile::copy does not overwrite, so a file left at the target by an earlier recording has
        // to go first.
        QFile::remove(m_target);
        QFile::copy(m_source, m_target);
        // The signal comes from the event loop, after stop() has returned, so the item must cope
        // with a file that is not ready at once. With `this` as context the timer is dropped if
        // the recorder is deleted first.
        QTimer::singleShot(20, this, &OralRecorder::stopped);
    }

private:
    const QString m_source;
    const bool m_hasInput;
    QString m_target;
};

/// A microphone that is listed but fails once the recording starts, at once or a moment later.
class FailingMicrophone : public ztcp::OralRecorder
{
public:
    FailingMicrophone(bool atOnce, QObject* parent)
        : OralRecorder(parent)
        , m_atOnce(atOnce)
    {}

    // Opening succeeds, so the item goes on to record() and has to handle the failure from there.
    bool open(const QString&) override { return true; }
    // At once means that `failed` is emitted while the caller is still inside its call to
    // record(). Otherwise it arrives 20 ms later, when the item is already waiting for the
    // recording to end.
    void record() override
    {
        if (m_atOnce)
            emit failed();
        else
            QTimer::singleShot(20, this, &OralRecorder::failed);
    }
    void stop() override {}

private:
    const bool m_atOnce;
};

class OralElementItemTest : public player_test::InteractionTest
{
protected:
    static constexpr char kSentence[] = "the cat sat on the mat";

    OralElementItemTest()
    {
        // Spoken by a machine, and recorded as the player records: two channels at 44100 Hz.
        const std::string spoken = scratchPath("spoken.wav").toStdString();
        runCommand({"espeak-ng", "-w", spoken, kSentence});
        ffmpeg({"-y", "-i", spoken, "-ac", "2", "-ar", "44100", "-c:a", "pcm_s16le", m_recording.toStdString()});
        useRecorder(true);
    }

    // The installed factory holds a pointer to this fixture, so it must not outlive it and reach
    // the next test.
    ~OralElementItemTest() override { ztcp::OralRecorder::setFactory({}); }

    // The factory is asked for a recorder when a recording begins, so a test may call this again
    // after the course is open and the next click follows the new setting.
    void useRecorder(bool hasInput)
    {
        ztcp::OralRecorder::setFactory(
            [this, hasInput](QObject* parent) { return new RecordingOfFile(m_recording, hasInput, parent); });
    }

    // With `autoShow` the result panel opens by itself once the score is in. Without it the item
    // goes straight to Scored, and a click opens the panel.
    ztc::ElementOralControl& addOral(const QRect& rect, bool autoShow = true)
    {
        auto& oral = course.add<ztc::ElementOralControl>(page, rect);
        oral.GetProperty<ztc::PropertyOral>()->text = kSentence;
        oral.SetReferenceText(kSentence);
        oral.SetAutoShowResult(autoShow);
        return oral;
    }

    // Elements have to be added before this call. The signature is set between creating the player
    // and opening the course, so that the item can already reach the scoring service.
    void openSigned()
    {
        createPlayer();
        player->setAuthentication(RunningPlatform::kTenant, platform.sign(platform.createCourseware("Oral"), "PLAY"),
                                  {});
        open();
    }

    ztcp::OralElementItem& oralItem(const ztc::Element& element) { return *itemOf<ztcp::OralElementItem>(element); }
    const ztcp::OralResult& result(const ztc::Element& element)
    {
        return live<ztcp::OralControlElement>(element).currentResult();
    }

    RunningPlatform platform;
    const QString m_recording = scratchPath("recording.wav");
};

TEST_F(OralElementItemTest, ARecordingIsScoredShownAndRaisesEachEventOnce)
{
    const int starts = addVariable("starts", "0");
    const int results = addVariable("results", "0");
    auto& oral = addOral({200, 200, 60, 60});
    oral.SetShowPronunciation(true);
    assign(on(Condition::OralStartRecord, oral), starts, "starts+1");
    assign(on(Condition::OralRecorded, oral), results, "results+1");
    openSigned();
    ztcp::OralElementItem& item = oralItem(oral);
    ASSERT_EQ(item.controlMode(), Mode::Ready);

    click(oral);
    EXPECT_EQ(item.controlMode(), Mode::Recording);
    EXPECT_TRUE(item.tipsItem()->isVisible());
    EXPECT_EQ(item.tipsItem()->timeWidget()->text(), "00:00");
    EXPECT_EQ(valueOf(starts).toInt32(), 1);
    grab(window, "oral_recording");

    click(oral);
    EXPECT_EQ(item.controlMode(), Mode::Evaluating);
    EXPECT_FALSE(item.tipsItem()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return item.resultWidget() != nullptr; }));
    // A score below 0 stands for no result, so 0 is the lowest real one.
    EXPECT_GE(result(oral).score, 0);
    EXPECT_EQ(result(oral).filePath, item.mp3Path());
    EXPECT_GT(probeSeconds(item.mp3Path().toStdString()), 1);
    // The recorded event waits for the panel to close: `results` is 0 here and becomes 1 after the
    // close button.
    EXPECT_EQ(valueOf(results).toInt32(), 0) << "the result is still on show";
    EXPECT_EQ(item.resultWidget()->findChild<QPushButton*>("retry")->y(), 382) << "below the sentence";
    grab(window, "oral_result_panel");

    // The pronunciation is fetched once, and played again from its address.
    auto* pronunciation = item.resultWidget()->findChild<QPushButton*>("pronunciation");
    ASSERT_NE(pronunciation, nullptr);
    pronunciation->click();
    EXPECT_TRUE(item.resultWidget()->isFetchingPronunciation());
    ASSERT_TRUE(spinUntil([&] { return !item.resultWidget()->pronunciationUrl().isEmpty(); }));
    EXPECT_TRUE(item.resultWidget()->isPlayingPronunciation());
    pronunciation->click();
    EXPECT_FALSE(item.resultWidget()->isPlayingPronunciation());
    // The second click stopped the sound, and this third one starts it straight from the address
    // already fetched, without passing through the fetching state.
    pronunciation->click();
    EXPECT_FALSE(item.resultWidget()->isFetchingPronunciation());
    EXPECT_TRUE(item.resultWidget()->isPlayingPronunciation());
    auto* own = item.resultWidget()->findChild<QPushButton*>("play_record");
    own->click();
    EXPECT_TRUE(own->isChecked());
    own->click();
    EXPECT_TRUE(own->isChecked()) << "a second click plays the recording again";
    EXPECT_FALSE(item.resultWidget()->isPlayingPronunciation()) << "one sound at a time";
    pronunciation->click();
    EXPECT_TRUE(item.resultWidget()->isPlayingPronunciation());
    EXPECT_FALSE(own->isChecked()) << "the own recording gives way to the pronunciation";

    // The panel goes with the view, and keeps clear of the control bar.
    window.resize(1000, 640);
    ASSERT_TRUE(spinUntil([&] { return item.resultWidget()->size() == player->view()->clientRect().size(); }));
    window.showFullScreen();
    player->view()->setFullScreen(true);
    // The window system switches to full screen in its own time, so both the window's state and
    // the panel's size are waited for.
    ASSERT_TRUE(spinUntil(
        [&] { return window.isFullScreen() && item.resultWidget()->size() == player->view()->clientRect().size(); }));
    EXPECT_EQ(item.resultWidget()->size(), player->view()->size()) << "no bar in full screen";
    grab(window, "oral_result_full_screen");
    player->view()->setFullScreen(false);
    window.showNormal();

    item.resultWidget()->findChild<QPushButton*>("close_button")->click();
    drainEvents();
    EXPECT_EQ(item.resultWidget(), nullptr);
    EXPECT_EQ(valueOf(results).toInt32(), 1);
    ASSERT_TRUE(spinUntil([&] { return item.controlMode() == Mode::Scored; }));
    grab(window, "oral_scored");

    // Looking at the score again raises nothing new.
    click(oral);
    // A click on a scored item opens the panel and does not record, which is why `starts` also
    // stays at 1.
    ASSERT_NE(item.resultWidget(), nullptr);
    item.resultWidget()->findChild<QPushButton*>("close_button")->click();
    drainEvents();
    EXPECT_EQ(valueOf(results).toInt32(), 1);
    EXPECT_EQ(valueOf(starts).toInt32(), 1);
}

TEST_F(OralElementItemTest, TheBadgeStaysRoundInABoxOfAnyShape)
{
    const QColor ground("#ffffff");
    const QColor accent("#6698ff");
    page.SetBackgroundColor(ground.name().toStdString());
    auto& wide = addOral({100, 200, 300, 120});
    auto& tall = addOral({600, 100, 80, 240});
    openSigned();

    // `reach` is how far from the centre the face shows: the score's ring and digits cover parts of its own.
    const auto looksRound = [&](const ztc::Element& oral, const QColor& face, double reach) {
        const ztc::PropertyLayout& layout = oral.GetLayout();
        const QRect box(layout.x, layout.y, layout.width, layout.height);
        // The circle fits the shorter side. The wide box of 300 by 120 gives a radius of 60, so a
        // reach of 0.85 samples 51 pixels from the centre, while the point 8 pixels inside the
        // left edge lies far outside the circle and must show the page.
        const int radius = qMin(box.width(), box.height()) / 2;
        const QPoint centre = box.center();
        // Inside the circle near its edge on both axes, and clear in the corners and the rest of the box.
        const int out = int(radius * reach);
        for (const QPoint& inside : {centre + QPoint(out, 0), centre - QPoint(0, out)})
            EXPECT_TRUE(shows(inside, face)) << inside.x() << "," << inside.y();
        for (const QPoint& clear :
             {box.topLeft() + QPoint(4, 4), box.bottomRight() - QPoint(4, 4),
              box.width() > box.height() ? QPoint(box.left() + 8, centre.y()) : QPoint(centre.x(), box.top() + 8)})
            EXPECT_TRUE(shows(clear, ground)) << clear.x() << "," << clear.y();
    };
    looksRound(wide, accent, 0.85);
    looksRound(tall, accent, 0.85);
    picture("oral_badge_shapes");

    // The drawn score is round too.
    ztcp::OralResult scored;
    scored.score = 80;
    // Setting the result on the live element skips recording and scoring, so the badge shows a
    // known score of 80.
    live<ztcp::OralControlElement>(wide).setCurrentResult(scored, nullptr);
    ASSERT_TRUE(spinUntil([&] { return oralItem(wide).controlMode() == Mode::Scored; }));
    looksRound(wide, Qt::white, 0.7);
    picture("oral_badge_scored");
}

TEST_F(OralElementItemTest, ASecondItemStopsTheFirstAndAnEarlierRecordingStays)
{
    auto& first = addOral({100, 200, 60, 60}, false);
    auto& second = addOral({300, 200, 60, 60}, false);
    openSigned();

    click(first);
    click(first);
    ASSERT_TRUE(spinUntil([&] { return oralItem(first).controlMode() == Mode::Scored; }));
    const QString heard = result(first).filePath;
    ASSERT_TRUE(QFile::exists(heard));

    // A new recording from the result panel that is dropped leaves the result and its recording as they were.
    click(first);
    ASSERT_NE(oralItem(first).resultWidget(), nullptr);
    oralItem(first).resultWidget()->findChild<QPushButton*>("retry")->click();
    drainEvents();
    EXPECT_EQ(oralItem(first).resultWidget(), nullptr);
    EXPECT_EQ(oralItem(first).controlMode(), Mode::Recording);
    click(second);
    EXPECT_EQ(oralItem(second).controlMode(), Mode::Recording);
    // The first item falls back to Scored and not to Ready, because its earlier result still
    // stands. For that, the dropped recording must leave the earlier file alone.
    EXPECT_EQ(oralItem(first).controlMode(), Mode::Scored);
    EXPECT_TRUE(QFile::exists(heard));
    EXPECT_EQ(result(first).filePath, heard);
}

TEST_F(OralElementItemTest, ReachingTheLimitUploadsAsASecondClickDoes)
{
    auto& oral = addOral({100, 200, 60, 60}, false);
    oral.SetShowReference(false);
    openSigned();
    ztcp::OralElementItem& item = oralItem(oral);

    click(oral);
    ASSERT_EQ(item.controlMode(), Mode::Recording);
    // Emitting the badge's signal by hand stands in for waiting until the time limit runs out.
    emit item.tipsItem()->stopped();
    EXPECT_EQ(item.controlMode(), Mode::Evaluating);
    EXPECT_FALSE(item.tipsItem()->isVisible());
    click(oral);
    EXPECT_EQ(item.controlMode(), Mode::Evaluating) << "a click while scoring is ignored";
    ASSERT_TRUE(spinUntil([&] { return item.controlMode() == Mode::Scored; }));
    EXPECT_GE(result(oral).score, 0);

    // Without the sentence on show the buttons move up; without the pronunciation setting it has no button.
    click(oral);
    ztcp::OralResultWidget* panel = item.resultWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QPushButton*>("pronunciation"), nullptr);
    EXPECT_EQ(panel->findChild<QWidget*>("content_wgt"), nullptr);
    EXPECT_EQ(panel->findChild<QPushButton*>("play_record")->y(), 290);
    EXPECT_EQ(panel->findChild<QPushButton*>("retry")->y(), 290);
}

TEST_F(OralElementItemTest, RecordsAndScoresWhatARealMicrophoneHears)
{
    SpokenMicrophone microphone;
    ASSERT_TRUE(microphone.isReady());
    // An empty factory brings back the recorder that opens a real device, in place of the prepared
    // file that the fixture installed. The speech starts before the click, so sound is already
    // coming in when recording begins.
    ztcp::OralRecorder::setFactory({});
    microphone.speak(kSentence);
    auto& oral = addOral({100, 200, 60, 60}, false);
    openSigned();
    ztcp::OralElementItem& item = oralItem(oral);

    click(oral);
    ASSERT_EQ(item.controlMode(), Mode::Recording);
    // Long enough to hold the sentence at least once: four seconds of two channels of 16 bits at 44100 Hz.
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(item.wavPath()).size() > 4 * 44100 * 2 * 2; }));
    click(oral);
    ASSERT_TRUE(spinUntil([&] { return item.controlMode() == Mode::Scored; }));
    EXPECT_GT(result(oral).score, 0);
}

TEST_F(OralElementItemTest, WithNoSourceAtAllTheLearnerIsTold)
{
    // ALSA lists its capture devices under names such as pcmC0D0c. They are device nodes, which
    // QDir leaves out unless QDir::System is given.
    if (!QDir("/dev/snd").entryList({"pcmC*c"}, QDir::System).isEmpty())
        GTEST_SKIP() << "this machine has a microphone";
    // Nor a sound server.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The environment belongs to the whole process, so the guard puts the variable back even when
    // an assertion leaves the test early.
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtime); });
    qputenv("XDG_RUNTIME_DIR", scratchPath("runtime").toUtf8());
    ztcp::OralRecorder::setFactory({});
    auto& oral = addOral({100, 200, 60, 60}, false);
    openSigned();

    click(oral);
    EXPECT_EQ(oralItem(oral).controlMode(), Mode::Ready);
    auto* toast = player->view()->findChild<ztcb::ToastLabel*>();
    ASSERT_NE(toast, nullptr);
    // Comparing with the translated text keeps the check valid in whatever language is loaded.
    EXPECT_EQ(toast->text(), ztcp::OralElementItem::tr("can't open record device."));
}

TEST_F(OralElementItemTest, AMicrophoneThatFailsToStartLeavesTheItemAtRest)
{
    auto& oral = addOral({100, 200, 60, 60}, false);
    openSigned();
    ztcp::OralElementItem& item = oralItem(oral);

    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "fails at once" : "fails a moment later");
        // The item is the same in both rounds, so the second one also shows that a failure leaves
        // it ready for another recorder.
        ztcp::OralRecorder::setFactory([atOnce](QObject* parent) { return new FailingMicrophone(atOnce, parent); });
        click(oral);
        ASSERT_TRUE(spinUntil([&] { return item.controlMode() != Mode::Recording; }));
        EXPECT_EQ(item.controlMode(), Mode::Ready);
        EXPECT_FALSE(item.tipsItem()->isVisible()) << "the time badge has stopped";
        auto* toast = player->view()->findChild<ztcb::ToastLabel*>();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text(), ztcp::OralElementItem::tr("can not open audio record device."));
        // Above the page's middle, where exercises keep their controls.
        EXPECT_LT(toast->geometry().bottom(), player->view()->height() / 4);
        drainEvents();
        // Without this the next round would find the old toast and pass even if no new one
        // appeared.
        delete toast;
    }

    // The next click records again.
    useRecorder(true);
    click(oral);
    EXPECT_EQ(item.controlMode(), Mode::Recording);
}

TEST(OralRecordTimeWidgetTest, CountsFromZeroAndSaysWhenTheLimitIsReached)
{
    ztcp::OralRecordTimeWidget badge(1000);
    int limits = 0;
    QObject::connect(&badge, &ztcp::OralRecordTimeWidget::stopped, [&] { ++limits; });
    badge.start();
    EXPECT_EQ(badge.text(), "00:00");
    ASSERT_TRUE(spinUntil([&] { return limits > 0; }));
    EXPECT_EQ(badge.text(), "00:01");

    // The limit is said on every tick until the owner stops the badge; a new start counts from zero again.
    ASSERT_TRUE(spinUntil([&] { return limits > 1; }));
    badge.start();
    EXPECT_EQ(badge.text(), "00:00");
    badge.stop();
}

TEST_F(OralElementItemTest, WithoutAMicrophoneOrTextNothingIsRecorded)
{
    auto& mute = course.add<ztc::ElementOralControl>(page, {300, 200, 60, 60});
    auto& oral = addOral({100, 200, 60, 60});
    useRecorder(false);
    openSigned();

    click(mute);
    EXPECT_EQ(oralItem(mute).controlMode(), Mode::Disabled);
    // Taking the events also empties the list, so the check after the next click sees only what
    // that click raised.
    EXPECT_TRUE(takeEvents().empty());
    click(oral);
    EXPECT_EQ(oralItem(oral).controlMode(), Mode::Ready);
    // The event marks the attempt: it is raised although the device did not open and the item is
    // back at Ready.
    EXPECT_TRUE(hasRaised(ztcp::EventType::OralRecordingBegan, oral));

    // A recording too short to score never reaches the service.
    useRecorder(true);
    // The fake recorder copies this file when it stops, so cutting it here shortens the next
    // recording. At 44100 Hz, two channels and 16 bits a second takes 176400 bytes, so 15000 bytes
    // hold less than a tenth of a second. The constructor makes the file anew for the next test.
    QFile::resize(m_recording, 15000);
    click(oral);
    click(oral);
    ASSERT_TRUE(spinUntil([&] { return oralItem(oral).controlMode() == Mode::Ready; }));
    EXPECT_LT(result(oral).score, 0);
}

} // namespace
