/*
 * Packages a small courseware against a running test platform and checks the planned steps, the
 * files made, the uploads and the playback in a real player. The fixture builds the courseware,
 * gives it media and saves it; each test then changes something, such as the merge setting, the
 * platform's state or the moment of cancelling, and packages it. Results are read from the
 * courseware model, from the platform's answers and from the platform's folder on disk. The
 * polling interval and the restore wait are static values shared by all tests, so they are set
 * back after use.
 */
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/courseware/open_courseware_task.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/packaging/publish/simply_package_courseware_task.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/courseware.h"
#include "model/story.h"
#include "player/core/initialize.h"
#include "player/core/player.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "player/view/player_widget.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace packaging_test;
using namespace test_support;

namespace {

// Times are in milliseconds. The clip plays from start to end, while length is that of the whole
// source: 500, 2000, 3000 takes 1.5 s out of a tone of 3 s.
ztc::MediaResource slice(const QString& id, ztc::MediaType type, qint64 start, qint64 end, qint64 length)
{
    ztc::MediaResource clip;
    clip.type = type;
    clip.res = id.toStdString();
    clip.startTime = start;
    clip.endTime = end;
    clip.maxEndTime = length;
    return clip;
}

// The order of construction matters: the base class starts the media engine, then the session
// starts the platform and supplies the id, and only then can the constructor's body build the
// courseware. Destruction runs the other way, so the courseware goes while the session still
// exists.
class PackageCourseware : public MediaEngineTest
{
protected:
    PackageCourseware()
    {
        // The interval is static and outlives the fixture, so the destructor sets it back to
        // 10000. The short value keeps a test from waiting seconds between two polls.
        SimplyPackageCoursewareTask::pollIntervalMSecs = 100;
        courseware = makeCourseware(session.coursewareId, 2);
        ResourceManager& resources = *courseware->resourceManager();
        const QString tone =
            resources.add(toQString(makeTone("narration.mp3", {3})), ztc::ResourceLocation::Local).id();
        const QString clip =
            resources.add(toQString(makeFlashAndBeepClip("clip.mov", {3})), ztc::ResourceLocation::Local).id();
        Story& story = *courseware->storyAt(0);
        // Narration, then silence, on the first page; a cut of the video on the second.
        story.findPageAt(0)->primaryMedia()->add(slice(tone, ztc::MediaType::Audio, 500, 2000, 3000));
        // Silence has no resource behind it, hence the empty id; its 1000 ms still count towards
        // the page's length.
        story.findPageAt(0)->primaryMedia()->add(slice({}, ztc::MediaType::Empty, 0, 1000, 1000));
        story.findPageAt(1)->primaryMedia()->add(slice(clip, ztc::MediaType::Video, 1000, 2200, 3000));
        // The page times follow from the clips, so they are updated once both pages have theirs
        // and before the save.
        story.updatePagesTimes();
        courseware->setModified(true);
        // The tests start from a courseware that the platform already has in its saved form.
        EXPECT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
    }
    ~PackageCourseware() override { SimplyPackageCoursewareTask::pollIntervalMSecs = 10000; }

    /// Runs a packaging and answers the steps that it planned.
    QList<int> package()
    {
        auto* task = new PackageCoursewareTask(courseware.get());
        QList<int> planned;
        // The plan is copied while the finished signal is being handled, because the task may be
        // gone once run returns.
        QObject::connect(task, &ztcb::Task::finished, [&] { planned = task->plannedSteps(); });
        const Outcome outcome = run(*task);
        EXPECT_EQ(outcome.error, 0) << outcome.message.toStdString();
        return planned;
    }

    // genRes is the id of the combined file made for the clip, not of its source. With no record
    // under that id the result is an empty string, which makes the checks on suffix and length
    // fail instead of following a null pointer.
    QString primaryFile(const ztc::MediaResource& clip) const
    {
        const ztc::Resource* record = courseware->model()->GetPrimaryResources().GetById(clip.genRes);
        return record ? courseware->resourceLocalFileName(QString::fromStdString(record->id),
                                                          QString::fromStdString(record->extension))
                      : QString();
    }

    PlatformSession session;
    std::unique_ptr<Courseware> courseware;
};

} // namespace

TEST_F(PackageCourseware, CombinesUploadsAndPublishesWhatThePlayerThenPlays)
{
    const QList<int> planned = package();
    // The comparison is exact, so it fixes the order as well as the set of steps: combining has to
    // come before the upload of what it makes, and the platform's own packaging comes last.
    EXPECT_EQ(planned,
              QList<int>({PackageCoursewareTask::CombinePrimaryMedia, PackageCoursewareTask::UploadPrimaryMedia,
                          PackageCoursewareTask::UploadResources, PackageCoursewareTask::ServerPackaging}));
    EXPECT_EQ(courseware->packageFlags(), 0u);
    EXPECT_FALSE(courseware->isModified());
    // The packaging saved the changed content, which is what a later save here builds on.
    const QString latest =
        session.platform
            .send("GET", "/v5/editor_contents/" + session.coursewareId, RunningPlatform::signedWith(session.sign))
            .data()
            .toObject()["content"]
            .toString();
    // The mark notes unsent local work on top of the content version known here. If the packaging
    // had not recorded the version it saved, the judgement against the platform's latest content
    // would not be LocalIsNewer.
    ASSERT_TRUE(unsent_save::mark(session.coursewareId, QStringLiteral("work here")));
    EXPECT_EQ(unsent_save::judge(session.coursewareId, latest), unsent_save::Judgement::LocalIsNewer);
    unsent_save::clear(session.coursewareId);

    // One MP3 of the narration and its silence, one MP4 of the cut, each uploaded.
    const ztc::MediaResourceManager& clips = courseware->storyAt(0)->model()->GetPrimaryMedias();
    // The narration and its silence both lie on the first page and become one clip: 1500 + 1000 =
    // 2500 ms. The video cut is the other: 2200 - 1000 = 1200 ms.
    ASSERT_EQ(clips.GetCount(), 2);
    EXPECT_EQ(QFileInfo(primaryFile(*clips.GetAt(0))).suffix(), "mp3");
    EXPECT_NEAR(probeSeconds(primaryFile(*clips.GetAt(0)).toStdString()), 2.5, 0.1);
    EXPECT_EQ(QFileInfo(primaryFile(*clips.GetAt(1))).suffix(), "mp4");
    EXPECT_NEAR(probeSeconds(primaryFile(*clips.GetAt(1)).toStdString()), 1.2, 0.1);
    for (const ztc::MediaResource* clip : clips) {
        const ztc::Resource* record = courseware->model()->GetPrimaryResources().GetById(clip->genRes);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->url.find(record->id), std::string::npos) << record->url;
    }

    // Once it is published, a learner's player opens it from the platform and plays it to its end.
    ASSERT_TRUE(session.platform.publish(session.coursewareId));
    qputenv("SDL_AUDIODRIVER", "none");
    ASSERT_TRUE(ztcp::Initialize({}));
    {
        // The window and the player live in this inner block so that both are destroyed before
        // UnInitialize is called.
        QWidget window;
        (new QVBoxLayout(&window))->setContentsMargins({});
        window.resize(640, 360);
        ztcp::Player player(scratchPath("player"), {}, &window);
        window.layout()->addWidget(player.view());
        ASSERT_TRUE(showAndActivate(window));
        player.setAuthentication(RunningPlatform::kTenant, session.platform.sign(session.coursewareId, "PLAY"), {});
        // The spies are created before open and play, so a signal that comes early is still
        // counted.
        QSignalSpy loads(&player, &ztcp::Player::loadFinished);
        QSignalSpy finished(&player, &ztcp::Player::playFinished);
        ASSERT_TRUE(player.open(session.coursewareId));
        ASSERT_TRUE(spinUntil(loads));
        ASSERT_EQ(loads.takeFirst()[0], 0);
        // Both pages add up to 3700 ms; the margin of 100 ms allows for rounding in the encoded
        // files.
        EXPECT_NEAR(player.duration(), 2500 + 1200, 100);
        ASSERT_TRUE(spinUntil([&] { return player.isCurrentPageReady(); }));
        grab(window, "packaged_courseware_in_player");
        // At double speed the 3.7 s take a little under 2 s to play.
        player.setSpeed(2.0);
        player.play();
        EXPECT_TRUE(spinUntil(finished));
        player.close();
        drainEvents();
    }
    ztcp::UnInitialize();

    // Packaging again with nothing changed combines and uploads nothing, so the editor content is not sent again.
    const auto versions = [&] {
        // Counts the versions of the editor content that the platform keeps; a further save would
        // raise the number.
        return session.platform
            .send("GET", "/v5/editor_contents/versions/" + session.coursewareId,
                  RunningPlatform::signedWith(session.sign))
            .data()
            .toArray()
            .size();
    };
    const int saved = versions();
    // The id is copied as a string, as a reference into the clip would change along with it and
    // the comparison at the end would prove nothing.
    const std::string combined = clips.GetAt(0)->genRes;
    // Uploading resources and the platform's packaging are planned even when nothing is new; only
    // the two steps for primary media drop out.
    EXPECT_EQ(package(), QList<int>({PackageCoursewareTask::UploadResources, PackageCoursewareTask::ServerPackaging}));
    EXPECT_EQ(versions(), saved);
    EXPECT_EQ(courseware->storyAt(0)->model()->GetPrimaryMedias().GetAt(0)->genRes, combined);
}

TEST_F(PackageCourseware, WithThePlatformDownItSaysThatThePlatformCannotBeReached)
{
    // Packaged once, so that nothing is left to upload and the first call of the second packaging is the platform's
    // own packaging.
    package();
    ASSERT_EQ(session.platform.stop(), 0);
    const Outcome outcome = run(*new PackageCoursewareTask(courseware.get()));
    EXPECT_EQ(outcome.message.toStdString(),
              "Failed to package. The server could not be reached. Check the network connection and try again.");
    // A packaging that succeeds leaves the flags at zero, so a failed one must keep some set.
    EXPECT_NE(courseware->packageFlags(), 0u);
}

TEST_F(PackageCourseware, CancellingAtEachStepLeavesNoTemporaryFileAndTheDocumentAsItWas)
{
    for (const int step : {PackageCoursewareTask::CombinePrimaryMedia, PackageCoursewareTask::UploadResources,
                           PackageCoursewareTask::ServerPackaging}) {
        SCOPED_TRACE(step);
        // Each run has media to combine and a new file to upload.
        courseware->storyAt(0)->setPrimaryMediaSign({});
        // Adding the step to the colour value gives each run a picture of its own.
        addPicture(*courseware, *courseware->storyAt(0)->findPageAt(1), Qt::GlobalColor(Qt::darkRed + step));
        auto* task = new PackageCoursewareTask(courseware.get());
        int error = 0;
        int cancelledAt = -1;
        bool ended = false;
        QObject::connect(task, &ztcb::Task::failed, [&](int code, const QString&) {
            error = code;
            ended = true;
        });
        QObject::connect(task, &ztcb::Task::finished, [&] { ended = true; });
        QTimer poll;
        // The task is the context object of the connection, so the timer can no longer call into
        // it once it has been deleted. The pointer is captured by value, the results by reference.
        QObject::connect(&poll, &QTimer::timeout, task, [&, task] {
            if (task->currentStep() == step) {
                cancelledAt = step;
                task->terminate();
            }
        });
        poll.start(1);
        task->start();
        ASSERT_TRUE(spinUntil([&] { return ended; }));
        EXPECT_EQ(error, ztcb::error_code::kCancelled);
        // Shows that the cancel came from the wanted step; if the 1 ms timer missed that step, the
        // value would still be -1.
        EXPECT_EQ(cancelledAt, step);
        // Pending events are handled first, so that clean-up left to the event loop is done before
        // the folder is listed.
        drainEvents();
        const QStringList leftovers = QDir(courseware_folders::coursewareResDir()).entryList({"*_story_combine_*"});
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(' ').toStdString();
    }

    Courseware reopened;
    Courseware templateCourseware;
    reopened.setId(session.coursewareId);
    EXPECT_EQ(run(*new OpenCoursewareTask(&templateCourseware, &reopened, -1)).error, 0);
    // Opened afresh from the platform, the courseware still has both pages after three cancelled
    // runs.
    EXPECT_EQ(reopened.storyAt(0)->pageCount(), 2);
}

TEST_F(PackageCourseware, APrimaryFileThatThePlatformLostIsRestoredWhenTheCoursewareOpens)
{
    ASSERT_EQ(package().contains(PackageCoursewareTask::UploadPrimaryMedia), true);
    const ztc::MediaResource& combined = *courseware->storyAt(0)->model()->GetPrimaryMedias().GetAt(0);
    const ztc::Resource* record = courseware->model()->GetPrimaryResources().GetById(combined.genRes);
    ASSERT_NE(record, nullptr);
    // The path part of the record's address matches the layout below the platform's files folder,
    // so joining the two gives the file on disk.
    const QString stored = scratchPath("platform/files") + QUrl(QString::fromStdString(record->url)).path();
    ASSERT_TRUE(QFile::remove(stored)) << stored.toStdString();
    // With the local folder gone too, opening cannot fall back on a copy left over from the
    // packaging.
    ASSERT_TRUE(QDir(courseware_folders::coursewareResDir()).removeRecursively());

    OpenCoursewareTask::restoreWaitMSecs = 0;
    Courseware reopened;
    Courseware templateCourseware;
    reopened.setId(session.coursewareId);
    reopened.setResRootDir(courseware_folders::coursewareResDir());
    const Outcome outcome = run(*new OpenCoursewareTask(&templateCourseware, &reopened, -1));
    // The static wait goes back to 360000 ms before the assertion below, which would leave the
    // test early if it failed.
    OpenCoursewareTask::restoreWaitMSecs = 6 * 60 * 1000;
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_TRUE(QFile::exists(
        reopened.resourceLocalFileName(QString::fromStdString(record->id), QString::fromStdString(record->extension))));
}

TEST_F(PackageCourseware, WithMergeSetThePlatformJoinsTheNarrationIntoOneMovie)
{
    courseware->model()->SetMerge(true);
    const QList<int> planned = package();
    EXPECT_TRUE(planned.contains(PackageCoursewareTask::ServerMerge));
    const QDir primary(scratchPath("platform/files/local/primary/" + session.coursewareId));
    const QStringList merged = primary.entryList({"merged_*.mp4"});
    // Exactly one merged file must exist for the whole courseware, not one for each page.
    ASSERT_EQ(merged.size(), 1) << primary.entryList().join(' ').toStdString();
    EXPECT_NEAR(probeSeconds(primary.filePath(merged.first()).toStdString()), 2.5 + 1.2, 0.2);
}

TEST_F(PackageCourseware, TheFontsHoldTheLettersOfTheSummaryThatThePlayerBuilds)
{
    courseware->storyAt(0)->findPageAt(1)->baseLayer()->elementManager()->addElement(QStringLiteral("summaryControl"),
                                                                                     0);
    ASSERT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
    package();

    QString letters;
    QTextDocument document;
    // The texts are HTML, so a QTextDocument turns them into the plain letters that a learner
    // sees; tags would otherwise count as letters to be covered.
    for (const QString& html : ztcp::SummaryControlElement::texts()) {
        document.setHtml(html);
        letters += document.toPlainText();
    }
    // White space is dropped, since a font need not have a glyph for a line break.
    letters.remove(QRegularExpression(QStringLiteral("\\s")));
    ASSERT_FALSE(letters.isEmpty());
    QStringList fonts;
    for (const ztc::Resource* resource : courseware->model()->GetResources().GetAll()) {
        if (resource->type != "font")
            continue;
        const QString file = courseware->resourceLocalFileName(QString::fromStdString(resource->id),
                                                               QString::fromStdString(resource->extension));
        // The size of 25 is needed to load the font but has no bearing on which characters it
        // supports.
        const QRawFont font(file, 25);
        ASSERT_TRUE(font.isValid()) << file.toStdString();
        fonts.append(font.familyName());
        QString missing;
        for (const QChar letter : qAsConst(letters)) {
            if (!font.supportsCharacter(letter))
                missing += letter;
        }
        EXPECT_TRUE(missing.isEmpty()) << font.familyName().toStdString() << " lacks " << missing.toStdString();
    }
    // The list also guards the loop above: without a font among the resources, no letter would
    // have been checked.
    EXPECT_EQ(fonts, QStringList({QStringLiteral("Source Han Sans CN Regular")}));
}
