// Saving, combining and backing up, each beside what should bound it.

#include "benchmarks/support/bench.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/courseware/backup_courseware_task.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/media/merge_story_media_task.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/packaging/publish/simply_package_courseware_task.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "media/media_engine.h"
#include "model/courseware.h"
#include "model/elements/element_pic.h"
#include "model/page.h"
#include "model/story.h"
#include "tests/support/command.h"
#include "tests/support/media_files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <stdexcept>

#include <unistd.h>

using namespace test_support;

namespace {

// Generates coursewares, runs the editor's save, package, merge and backup tasks on them through
// runTask, and reports how their times compare. Save and package are set against themselves at a
// tenth of the size, the merge against one ffmpeg run with the same cuts, and the backup against
// cp on the same files. The save is measured while the pictures still carry the url they were
// generated with; publishOnce then clears it and publishes both coursewares, so the measured
// packagings find that work done. The platform, the media engine and the backup files each live in
// a block of main, and the measurements refer to locals of those blocks.
constexpr int kManyResources = 2000;
constexpr int kFewResources = 200;
// The page count follows from this: 2000 pictures fill 100 pages and 200 fill 10, so pages grow in
// step with resources.
constexpr int kPicturesPerPage = 20;
constexpr int kSlices = 20;
// With 20 slices the whole tone lasts 30000 ms, which main asks for as 30.0 seconds.
constexpr qint64 kSliceMs = 1500;
// Over 30 files this makes 10485760 bytes, or 10 MiB, a file.
constexpr qint64 kBackupBytes = 300LL << 20;
constexpr int kBackupFiles = 30;
constexpr int kFirstElementId = 1000;
/// The platform packages a small courseware in well under a second.
constexpr int kPackagingPollMSecs = 100;

/// Runs a task to its end, and throws when it fails.
void runTask(ztcb::Task& task)
{
    // Both handlers write to these locals, so the function stays in its event loop until one of
    // them has run or the time is up.
    bool ended = false;
    QString failure;
    // The signals are connected before start, so a task that ends inside start is noticed too.
    QObject::connect(&task, &ztcb::Task::finished, [&] { ended = true; });
    QObject::connect(&task, &ztcb::Task::failed, [&](int, const QString& message) {
        // A failure without a message gets a text of its own, because an empty string means
        // success in the check below.
        failure = message.isEmpty() ? QStringLiteral("failed") : message;
        ended = true;
    });
    task.start();
    // Running out of time throws as well; the error then ends after its colon, as no failure text
    // was set.
    if (!spinUntil([&] { return ended; }, std::chrono::minutes(10)) || !failure.isEmpty())
        throw std::runtime_error("a task failed: " + failure.toStdString());
}

/// A saved courseware of that many pictures, every one already uploaded.
std::unique_ptr<Courseware> uploadedCourseware(const QString& id, int pictures)
{
    // The generated model is only a source: it is written as editor XML and read back into the
    // Courseware that is returned, so the tasks work on a document that came in the way an opened
    // one does.
    ztc::Courseware model(PageManager::elementFactoryManager());
    ztc::Story& story = *model.AddStory(1);
    ztc::PagePtr page;
    for (int index = 0; index < pictures; ++index) {
        // Index 0 meets the condition too, so there is a page before the first picture is added;
        // the next ones start at 20, 40 and so on.
        if (index % kPicturesPerPage == 0) {
            page = model.GetPageManager().NewPage(0);
            page->NewLayer(0, 0);
            story.Insert(-1, page);
        }
        // The id is the index in hexadecimal, padded with zeros to 32 digits: 255 gives thirty
        // zeros and "ff". It is unique for each picture and also serves as the file name.
        const std::string resource = QString("%1").arg(index, 32, 16, QChar('0')).toStdString();
        model.GetResources().Add(resource, "png", resource + ".png",
                                 "/local/res/" + id.toStdString() + '/' + resource + ".png", 1024, resource, "image",
                                 ztc::ResourceLocation::Local);
        // Elements need ids of their own, or the document does not keep them.
        auto picture = std::make_unique<ztc::ElementPic>(kFirstElementId + index);
        // The element refers to the resource by id. Without this link the clean-up below would
        // find the resource unused.
        picture->SetResId(resource);
        page->GetLayerAt(0)->GetElements().AddElement(std::move(picture));
    }
    auto courseware = std::make_unique<Courseware>();
    courseware->setId(id);
    courseware->setResRootDir(courseware_folders::coursewareResDir());
    if (!courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)))
        throw std::runtime_error("the generated courseware does not open");
    // Cleaning before counting makes the count a test of the round trip: a picture lost between
    // the model and the document leaves its resource unused, and the total falls short of what was
    // asked for.
    courseware->resourceManager()->clean({});
    if (courseware->resourceManager()->count() != pictures)
        throw std::runtime_error("the generated courseware does not use its pictures: "
                                 + std::to_string(courseware->resourceManager()->count()) + " of "
                                 + std::to_string(pictures) + " in "
                                 + std::to_string(courseware->storyAt(0)->pageCount()) + " pages");
    courseware->setVersion(1);
    return courseware;
}

/// Gives every picture a file of its own, and saves and packages the courseware once, so that all is uploaded.
void publishOnce(Courseware& courseware)
{
    // The files must be on the disk under their resource ids before the tasks start, and each
    // QFile closes at the end of its round.
    const QString folder = courseware_folders::coursewareResDir();
    for (ztc::Resource* resource : courseware.model()->GetResources().GetAll()) {
        QFile file(folder + QString::fromStdString(resource->id) + ".png");
        // The id doubles as the content, so each file holds 32 bytes that differ from those of the
        // others.
        const QByteArray bytes = QByteArray::fromStdString(resource->id);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the resources");
        // An empty url takes back the uploaded state that uploadedCourseware gave the resource,
        // and the size is corrected to the bytes really written.
        resource->url.clear();
        resource->size = bytes.size();
    }
    courseware.setModified(true);
    runTask(*new SaveCoursewareTask(&courseware, SaveCoursewareTask::kManualMode));
    runTask(*new PackageCoursewareTask(&courseware));
}

/// Seconds a resource of a packaging with nothing to combine or upload.
bench::Measurement packageSeconds(Courseware& courseware, int resources)
{
    // The courseware is captured by reference and must outlive the measurement. Dividing by the
    // resource count makes the growth ratio about 1 for work that is linear in the resources;
    // quadratic work would give about 10 for 2000 against 200.
    return [&courseware, resources] {
        return bench::wallSeconds([&] { runTask(*new PackageCoursewareTask(&courseware)); }) / resources;
    };
}

/// Seconds a resource of a save with nothing to upload.
bench::Measurement saveSeconds(Courseware& courseware, int resources)
{
    return [&courseware, resources] {
        return bench::wallSeconds([&] {
                   // The flag is set again for every run, so each save meets a modified courseware
                   // whatever the run before left behind.
                   courseware.setModified(true);
                   runTask(*new SaveCoursewareTask(&courseware, SaveCoursewareTask::kManualMode));
               })
               / resources;
    };
}

/// A story whose pages hold slices of one long tone, to be combined into one file.
std::unique_ptr<ztc::Courseware> slicedStory(const QString& tone, std::string& id)
{
    auto model = std::make_unique<ztc::Courseware>(PageManager::elementFactoryManager());
    model->SetId("bench-combine");
    ztc::Story& story = *model->AddStory(1);
    id = "tone";
    // The one resource is shared by all slices; its id also goes back to the caller through the
    // reference parameter.
    model->GetResources().Add(id, "wav", "tone", "", int(QFileInfo(tone).size()), "", "audio",
                              ztc::ResourceLocation::Local);
    // QFile::copy does not overwrite, so when an earlier run has left tone.wav there, that file is
    // used again.
    QFile::copy(tone, courseware_folders::coursewareResDir() + "tone.wav");
    for (int index = 0; index < kSlices; ++index) {
        ztc::PagePtr page = model->GetPageManager().NewPage(0);
        page->NewLayer(0, 0);
        ztc::MediaResource slice;
        slice.type = ztc::MediaType::Audio;
        slice.res = id;
        // Slices follow one another without gap or overlap: index 3 runs from 4500 to 6000 ms, and
        // the last one ends at 30000, the maxEndTime that all of them share.
        slice.startTime = index * kSliceMs;
        slice.endTime = slice.startTime + kSliceMs;
        slice.maxEndTime = kSlices * kSliceMs;
        page->GetMediaResources().Add(slice);
        story.Insert(-1, page);
    }
    return model;
}

// Builds one filter graph that cuts the same slices as slicedStory and joins them in order, so
// ffmpeg does the equivalent work in a single run.
std::vector<std::string> ffmpegCombineArguments(const std::string& tone, const std::string& output)
{
    // The option -y lets each run overwrite the output of the one before, as the output path stays
    // the same.
    std::vector<std::string> arguments{"-y", "-i", tone, "-filter_complex"};
    std::string filter;
    for (int index = 0; index < kSlices; ++index) {
        // Times are in seconds: index 1 gives
        // "[0:a]atrim=1.500000:3.000000,asetpts=PTS-STARTPTS[a1];". Resetting the timestamps makes
        // each piece start at zero, as concat expects of its inputs.
        filter += "[0:a]atrim=" + std::to_string(index * kSliceMs / 1000.0) + ':'
                  + std::to_string((index + 1) * kSliceMs / 1000.0) + ",asetpts=PTS-STARTPTS[a" + std::to_string(index)
                  + "];";
    }
    // The labels [a0] to [a19] are listed in slice order, which is the order in which concat joins
    // them.
    for (int index = 0; index < kSlices; ++index)
        filter += "[a" + std::to_string(index) + ']';
    filter += "concat=n=" + std::to_string(kSlices) + ":v=0:a=1[out]";
    arguments.insert(arguments.end(), {filter, "-map", "[out]", "-ar", "44100", output});
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // Made first and so destroyed last, the temporary home is there for everything that main does.
    const TemporaryHome home;
    QApplication application(argc, argv);
    bench::Report report;

    {
        // Declared first in the block, the platform outlives the transport and the coursewares
        // that depend on it.
        RunningPlatform platform;
        *GlobalSettings::instance() = GlobalSettings(ztcb::Deployment::forPlatform(platform.url()));
        Transport transport;
        // The singleton points at a local, so it is reset at the end of the block, before the
        // transport is destroyed.
        Transport::singleton = &transport;
        ztcb::ServiceSettings service;
        service.coursewareApiUrl = GlobalSettings::instance()->currentUrls().playerUrl;
        transport.setSettings(service);
        UserSettings::instance()->tenantId = RunningPlatform::kTenant;
        const QString many = platform.createCourseware("Many");
        const QString few = platform.createCourseware("Few");
        // Each courseware has its own sign for editing, stored under its id before a task runs for
        // it.
        UserSettings::instance()->setUserSign(many, platform.sign(many, "EDIT"));
        UserSettings::instance()->setUserSign(few, platform.sign(few, "EDIT"));
        auto large = uploadedCourseware(many, kManyResources);
        auto small = uploadedCourseware(few, kFewResources);
        // This has to come before publishOnce, which clears the urls and would give the saves
        // something to upload.
        report.add("save-growth",
                   bench::medianRatio(saveSeconds(*large, kManyResources), saveSeconds(*small, kFewResources)), 1.5);

        // Set before the first packaging, since a long wait between polls would hide the cost of
        // the packaging itself.
        SimplyPackageCoursewareTask::pollIntervalMSecs = kPackagingPollMSecs;
        // The first packaging of each courseware happens here, outside the measurement.
        publishOnce(*large);
        publishOnce(*small);
        report.add("package-growth",
                   bench::medianRatio(packageSeconds(*large, kManyResources), packageSeconds(*small, kFewResources), 3),
                   1.5);
        Transport::singleton = nullptr;
    }

    {
        if (!ztcm::MediaEngine::init({}))
            throw std::runtime_error("the media engine does not start");
        const QString tone = QString::fromStdString(makeTone("tone.wav", {kSlices * kSliceMs / 1000.0}).string());
        const std::string combined = (scratchDir() / "combined.mp3").string();
        report.add("package-combine",
                   bench::medianRatio(
                       [&] {
                           std::string id;
                           auto model = slicedStory(tone, id);
                           // Each run gets a fresh model, built before the clock starts, so no run
                           // meets a story that is already merged.
                           ztc::Story* story = model->GetStoryAt(0);
                           return bench::wallSeconds([&] {
                               MergeStoryMediaTask task(model.get(), story, false);
                               runTask(task);
                           });
                       },
                       [&] {
                           // The time includes starting the ffmpeg process, while the merge above
                           // runs as a task in this process.
                           return bench::wallSeconds(
                               [&] { ffmpeg(ffmpegCombineArguments(tone.toStdString(), combined)); });
                       },
                       3),
                   1.5);
        ztcm::MediaEngine::uninit();
    }

    {
        const QString resources = courseware_folders::coursewareResDir();
        auto courseware = uploadedCourseware("backup", kBackupFiles);
        const QByteArray block(kBackupBytes / kBackupFiles, 'x');
        QStringList files;
        // Each file is one byte shorter than the one before, from 10485760 down to 10485731, so no
        // two are the same. Together they fall only 435 bytes short of kBackupBytes.
        int index = 0;
        for (const ztc::Resource* resource : courseware->model()->GetResources().GetAll()) {
            QFile file(resources + QString::fromStdString(resource->id) + ".png");
            // A resource folder lies on the disk: were the files still waiting to be written, the first copy would
            // wait for them.
            if (!file.open(QIODevice::WriteOnly) || file.write(block.left(block.size() - index++)) < 0 || !file.flush()
                || ::fsync(file.handle()) != 0)
                throw std::runtime_error("cannot write the resources");
            files.append(file.fileName());
        }
        // Both measurements count with this variable, so each run writes to a folder with a new
        // number.
        int run = 0;
        const bench::Measurement backup = [&] {
            const QString folder = QString::fromStdString((scratchDir() / ("backup" + std::to_string(++run))).string());
            QDir().mkpath(folder);
            const double seconds =
                bench::wallSeconds([&] { runTask(*new BackupCoursewareTask(courseware.get(), folder)); });
            qint64 copied = 0;
            for (const QFileInfo& file : QDir(folder).entryInfoList({"*.png"}, QDir::Files))
                copied += file.size();
            // Guards against a backup that is fast because it skips files. The limit is 283115520
            // bytes, so the few bytes trimmed above do not matter, but four missing files would.
            if (copied < kBackupBytes * 9 / 10)
                throw std::runtime_error(QString("the backup left files out: %1 bytes in %2")
                                             .arg(copied)
                                             .arg(QDir(folder).entryList(QDir::Files).join(' '))
                                             .toStdString());
            // Removal comes after the clock has stopped, and keeps the runs from piling up 300 MiB
            // each.
            QDir(folder).removeRecursively();
            return seconds;
        };
        const bench::Measurement copy = [&] {
            const QString folder = QString::fromStdString((scratchDir() / ("copy" + std::to_string(++run))).string());
            QDir().mkpath(folder);
            std::vector<std::string> arguments{"cp"};
            for (const QString& file : files)
                arguments.push_back(file.toStdString());
            // The target folder goes last, as cp takes it when there are several sources.
            arguments.push_back(folder.toStdString());
            const double seconds = bench::wallSeconds([&] { runCommand(arguments); });
            QDir(folder).removeRecursively();
            return seconds;
        };
        // The first 300 MiB that either writes meet a file system still busy with the ones just made, so one pair
        // runs before the measured ones.
        backup();
        copy();
        report.add("backup-copy", bench::medianRatio(backup, copy, 5), 1.3);
    }
    return report.exitCode();
}
