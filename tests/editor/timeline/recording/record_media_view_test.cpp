/*
 * Drives the recording window from its buttons to the clips that land on the document's pages,
 * with a WAV-fed microphone and a file-fed camera as devices. A test clicks a button, spins the
 * event loop until the recorder holds enough, then stops, moves on or closes, and checks clips,
 * undo steps and warnings. Every page starts with one blank clip, so a count of 2 means that one
 * take was added and 1 that nothing was. Answers to message boxes are set up before the action
 * that raises them.
 */
#include "editor/timeline/recording/record_media_view.h"

#include "base/widgets/slider.h"
#include "editor/canvas/page_edit.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/timeline/recording/device_settings_widget.h"
#include "editor/timeline/recording/record_output_widget.h"
#include "media/media_recorder.h"
#include "media/media_video_surface.h"
#include "tests/editor/timeline/recording/recording_fixture.h"
#include "tests/editor/timeline/support/kept_warning.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/stand_in_camera.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>

using recording_test::Devices;
using recording_test::Microphone;

namespace {

/// The engine takes the microphone's sound in blocks of this length.
constexpr qint64 kEngineBlockMs = 10;
/// The stand-in camera's pictures come at 30 a second.
constexpr double kPictureMs = 1000.0 / 30;

/// The window over story 1 of the list document (pages 11, 12 and 13, each with one blank clip), on page `pageId`; a
/// held microphone gives no sound until it is let go.
struct Window
{
    explicit Window(double microphoneSeconds, int pageId = 11, bool microphoneHeld = false)
        : devices(microphoneSeconds)
    {
        // Set before the view exists, so that a held microphone gives the engine no sound from the
        // very start.
        devices.microphone->held = microphoneHeld;
        view = std::make_unique<RecordMediaView>(document.courseware().size());
        view->resize(1200, 800);
        view->setPage(story(), document.page(pageId));
        view->show();
        EXPECT_TRUE(test_support::showAndActivate(*view));
    }

    Story& story() { return *document.courseware().storyAt(0); }
    // `name` must be the object name of a button inside the window, because the result of the
    // lookup is used at once.
    QPushButton& button(const char* name) { return *view->findChild<QPushButton*>(QString::fromLatin1(name)); }
    int clips(int pageId) { return document.page(pageId).primaryMedia()->count(); }
    MediaResource lastClip(int pageId)
    {
        MediaResourceManager& media = *document.page(pageId).primaryMedia();
        // A take is appended after the clips already there, so the last clip is the newest one.
        // The page must hold at least one clip.
        return media.at(media.count() - 1);
    }
    /// Until the recorder has this much.
    bool recorded(qint64 ms)
    {
        // Waiting must spin the event loop and not block it, since the window has to go on working
        // meanwhile. Callers assert the result, so that a wait in vain ends the test.
        return test_support::spinUntil([&] { return view->recorder()->duration() >= ms; });
    }
    /// What the recorder has now, which a take stopped or paused at once holds: on a busy machine the wait in
    /// recorded() may see much more than it asked for.
    double duration() const { return double(view->recorder()->duration()); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // view goes while its document still exists, and the media engine is shut down after both.
    Devices devices;
    list_test::ListDocument document;
    std::unique_ptr<RecordMediaView> view;
};

/// The document as a save writes it: the resources that nothing uses are dropped first.
QString savedXml(Courseware& courseware)
{
    // Without this, the resource of an undone take could remain in the text, and the document
    // after undo would differ from the one before recording.
    courseware.resourceManager()->clean({});
    return courseware_util::toEditorXml(*courseware.model());
}

} // namespace

TEST(RecordMediaView, ThePictureTakesThePagesShape)
{
    Devices devices(0);
    // The width is fixed at 280 and the height follows the page, rounded down: 280 * 600 / 1024 =
    // 164.06 gives 164, and 280 * 1280 / 720 = 497.8 gives 497.
    EXPECT_EQ(RecordMediaView(QSize(1024, 600)).output()->size(), QSize(280, 164));
    EXPECT_EQ(RecordMediaView(QSize(720, 1280)).output()->size(), QSize(280, 497));
}

TEST(RecordMediaView, WithoutADeviceNothingRecords)
{
    Window window(0);
    test_support::ModalAnswers answers;
    QString warning;
    test_support::keepWarning(answers, warning);
    window.button("record").click();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(warning, QStringLiteral("Choose a camera or a microphone to record."));
    // The click checks the button, so a refused start has to uncheck it again.
    EXPECT_FALSE(window.button("record").isChecked());
    EXPECT_FALSE(window.view->isRecording());
    test_support::grab(*window.view, QStringLiteral("record_media_view"));
}

TEST(RecordMediaView, RecordsOneClipOnEachOfTwoPagesInARowEachAsOneStep)
{
    // Page 12 leaves exactly one page to move on to.
    Window window(8, 12);
    const QString before = savedXml(window.document.courseware());
    // The microphone is chosen without any action here, because Devices has cleared the remembered
    // id.
    ASSERT_EQ(window.view->deviceSettings()->currentAudio(), 1);
    QSignalSpy added(window.view.get(), &RecordMediaView::moveToPageEnd);
    window.button("record").click();
    ASSERT_TRUE(window.view->isRecording());
    EXPECT_TRUE(window.view->deviceSettings()->isHidden());
    EXPECT_TRUE(window.button("min_next_button").isVisible());
    ASSERT_TRUE(window.recorded(800));
    test_support::grab(*window.view, QStringLiteral("record_media_view_recording"));

    const double taken = window.duration();
    window.button("min_next_button").click();
    EXPECT_EQ(window.view->pageEdit()->page(), &window.document.page(13));
    EXPECT_TRUE(window.view->isRecording());
    EXPECT_TRUE(window.view->isVisible());
    ASSERT_EQ(window.clips(12), 2);
    const MediaResource first = window.lastClip(12);
    EXPECT_EQ(first.type(), ztc::MediaType::Audio);
    // The take is measured against the duration read just before the click and not against 800, as
    // the wait may overshoot. Sound can still arrive until the recorder stops, hence the
    // tolerance.
    EXPECT_NEAR(double(first.endTime()), taken, 400);
    // A new take is not trimmed: its end is the end of its file.
    EXPECT_EQ(first.maxEndTime(), first.endTime());
    EXPECT_TRUE(first.name().startsWith(QStringLiteral("Record") + QDate::currentDate().toString("yyyyMMdd")));
    EXPECT_FALSE(window.button("min_next_button").isEnabled()); // page 13 is the last

    ASSERT_TRUE(window.recorded(600));
    window.button("record").click();
    EXPECT_FALSE(window.view->isRecording());
    ASSERT_EQ(window.clips(13), 2);
    EXPECT_NE(window.lastClip(13).name(), first.name());
    // The signal comes once for each take, whether the take ends by moving on or by stopping.
    EXPECT_EQ(added.count(), 2);
    // A plain stop closes the window.
    EXPECT_FALSE(window.view->isVisible());

    QUndoStack& stack = window.document.stack();
    // One undo step for each take; moving to the next page adds none of its own.
    ASSERT_EQ(stack.count(), 2);
    const QString recorded = savedXml(window.document.courseware());
    // The steps come back in reverse order: first the take on page 13, then the one on page 12.
    stack.undo();
    EXPECT_EQ(window.clips(13), 1);
    stack.undo();
    EXPECT_EQ(window.clips(12), 1);
    // Saving here also drops the resources of the undone takes, so the redos below must bring back
    // the resources as well as the clips.
    EXPECT_EQ(savedXml(window.document.courseware()), before);
    stack.redo();
    stack.redo();
    EXPECT_EQ(savedXml(window.document.courseware()), recorded);
}

TEST(RecordMediaView, APausedRecordingGoesOnToTheNextPageAsANewRecording)
{
    Window window(8, 12);
    window.button("record").click();
    ASSERT_TRUE(window.recorded(600));
    const double taken = window.duration();
    window.button("pause").click();
    ASSERT_EQ(window.view->recorder()->state(), ztcm::MediaRecorder::State::Paused);
    test_support::grab(*window.view, QStringLiteral("record_media_view_paused"));

    // The paused take is kept on its page, and the next page's recording starts afresh, unpaused.
    window.button("min_next_button").click();
    EXPECT_EQ(window.view->pageEdit()->page(), &window.document.page(13));
    ASSERT_EQ(window.clips(12), 2);
    EXPECT_NEAR(double(window.lastClip(12).endTime()), taken, 400);
    ASSERT_TRUE(window.view->isRecording());
    // The pause shows in three places, the recorder's state, the button and the label over the
    // picture, and each has to be reset for the new take.
    EXPECT_EQ(window.view->recorder()->state(), ztcm::MediaRecorder::State::Recording);
    EXPECT_FALSE(window.button("pause").isChecked());
    EXPECT_FALSE(window.view->output()->findChild<QLabel*>(QStringLiteral("paused_tooltip"))->isVisible());
    ASSERT_TRUE(window.recorded(500));
    window.button("record").click();
    EXPECT_EQ(window.clips(13), 2);
}

TEST(RecordMediaView, AnUnpluggedMicrophoneStopsTheRecordingAndKeepsWhatItHas)
{
    Window window(8);
    window.button("record").click();
    ASSERT_TRUE(window.recorded(700));
    test_support::ModalAnswers answers;
    QString warning;
    test_support::keepWarning(answers, warning);
    // This only empties the list of devices. The open stream goes on giving sound, so the
    // recording has to stop because the device is missing from the list and not because sound runs
    // out.
    window.devices.microphone->unplugged = true;
    // Both conditions are awaited, so that the checks below run neither before the recording has
    // ended nor before the warning has been answered.
    ASSERT_TRUE(test_support::spinUntil([&] { return !window.view->isRecording() && answers.allAnswered(); }));
    EXPECT_EQ(
        warning,
        QStringLiteral("A recording device was disconnected, so the recording stopped. What was recorded is kept."));
    EXPECT_EQ(window.clips(11), 2);
    // Only a lower bound: sound keeps arriving until the loss is noticed, so the take may well be
    // longer than the 700 ms awaited.
    EXPECT_GE(window.lastClip(11).endTime(), 600);
    EXPECT_FALSE(window.view->isVisible());
}

TEST(RecordMediaView, ARecordingThatDoesNotStartOrGivesNothingAddsNothing)
{
    Window window(8);
    // The files of the next seconds cannot be written: folders stand in their place.
    const QDateTime now = QDateTime::currentDateTime();
    // A take's file is named after the second in which it starts. Folders for the current second
    // and the four after it still block the file if the click comes a little later.
    for (int second = 0; second < 5; ++second)
        QDir(GlobalSettings::tempDir()).mkpath(now.addSecs(second).toString("yyyyMMddHHmmss") + ".mp3");
    test_support::ModalAnswers answers;
    QString warning;
    test_support::keepWarning(answers, warning);
    window.button("record").click();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(warning, QStringLiteral("The recording devices are not working, so nothing was recorded."));
    EXPECT_FALSE(window.button("record").isChecked());
    EXPECT_FALSE(window.view->isRecording());
    EXPECT_EQ(window.clips(11), 1);

    // A file that does not exist is refused with false, and the page keeps its single clip.
    EXPECT_FALSE(window.view->addMediaToPage(QStringLiteral("/nonexistent/take.mp3")));
    EXPECT_EQ(window.clips(11), 1);
}

TEST(RecordMediaView, AMicrophoneChosenAtVolumeZeroRecordsNothing)
{
    Window window(8);
    window.view->deviceSettings()->audioList()->setCurrentIndex(0);
    // Setting the value in code works although the slider is disabled while no microphone is
    // chosen. The microphone is chosen again only afterwards, so it starts out at volume zero.
    window.view->deviceSettings()->volumeSlider()->setValue(0);
    window.view->deviceSettings()->audioList()->setCurrentIndex(1);
    test_support::ModalAnswers answers;
    QString warning;
    test_support::keepWarning(answers, warning);
    window.button("record").click();
    // A device is chosen this time, so the warning speaks of devices that do not work and does not
    // ask to choose one.
    EXPECT_EQ(warning, QStringLiteral("The recording devices are not working, so nothing was recorded."));
    EXPECT_FALSE(window.view->isRecording());
}

TEST(RecordMediaView, ClosingWhileRecordingAsksAndDiscardsTheRecording)
{
    Window window(8);
    window.button("record").click();
    ASSERT_TRUE(window.recorded(300));

    window.button("pause").click();
    EXPECT_TRUE(window.view->output()->findChild<QLabel*>(QStringLiteral("paused_tooltip"))->isVisible());
    // The second click resumes, so that closing meets a running recording and not a paused one.
    window.button("pause").click();

    test_support::ModalAnswers answers;
    // Declining must leave everything as it was: the window stays open and the recording runs on.
    answers.answer(QMessageBox::No);
    window.view->close();
    EXPECT_TRUE(window.view->isVisible());
    EXPECT_TRUE(window.view->isRecording());

    // Queued only now, because the first close has used up the answer before it.
    answers.answer(QMessageBox::Yes);
    window.view->close();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_FALSE(window.view->isVisible());
    EXPECT_FALSE(window.view->isRecording());
    // Only the blank clip is left: unlike a stop, closing does not keep the take.
    EXPECT_EQ(window.clips(11), 1);
}

TEST(RecordMediaView, TheCameraRecordsAVideoClipAndShowsItsPicture)
{
    auto camera = std::make_shared<test_support::StandInCamera>(test_support::makeRawClip(
        test_support::scratchDir() / "camera.nv12", "color=c=red:s=320x180:r=30", 320, 180, ztav::RawVideoType::NV12));
    // The camera has to be in place before the window is built, which then finds it and chooses it
    // as entry 1.
    ztav::VideoCaptureFactory::Replace(camera);
    {
        Window window(30, 11, true);
        EXPECT_EQ(window.view->deviceSettings()->currentCamera(), 1);
        // The picture shows before any recording and while the microphone is still held, so the
        // preview does not depend on the sound.
        ASSERT_TRUE(test_support::spinUntil(
            [&] { return !window.view->output()->videoLabel()->pixmap(Qt::ReturnByValue).isNull(); }));
        const QImage picture = window.view->output()->videoLabel()->pixmap(Qt::ReturnByValue).toImage();
        // The colour went through NV12 and back, which does not return pure red exactly, hence the
        // tolerance.
        EXPECT_TRUE(test_support::isNear(picture.pixelColor(picture.rect().center()), Qt::red, 40));
        test_support::grab(*window.view, QStringLiteral("record_media_view_camera"));

        // The recording takes its time from the sound, and the microphone is held until the recording has begun and
        // again before it ends, so that the take holds exactly the sound given in between, however slowly the
        // machine runs.
        Microphone& microphone = *window.devices.microphone;
        window.button("record").click();
        ASSERT_TRUE(window.view->isRecording());
        microphone.held = false;
        ASSERT_TRUE(window.recorded(800));
        // Nothing is being withheld at this point, so the count stands still, and the first block
        // kept back after the hold raises it.
        const int withheld = microphone.withheld();
        microphone.held = true;
        // A block let through just before the hold may still be on its way to the engine. Once a
        // later one has been withheld, that block is done and givenMs() no longer changes.
        ASSERT_TRUE(test_support::spinUntil([&] { return microphone.withheld() > withheld; }));
        const qint64 given = microphone.givenMs();
        // The engine takes whole blocks, so a remainder shorter than one may never show in the
        // duration. With 845 ms given, the wait ends at 835 and does not hang on the last 5.
        ASSERT_TRUE(window.recorded(given - kEngineBlockMs));
        window.button("record").click();
        ASSERT_EQ(window.clips(11), 2);
        EXPECT_EQ(window.lastClip(11).type(), ztc::MediaType::Video);
        // A picture stands for the time to the next, and the last may reach past the sound by half of it.
        EXPECT_NEAR(double(window.lastClip(11).endTime()), double(given), 2 * kPictureMs);
    }
    // The camera is taken away only after the inner block has destroyed the window that used it,
    // and later tests then start without it.
    ztav::VideoCaptureFactory::Replace(nullptr);
}
