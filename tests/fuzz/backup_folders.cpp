// A backup folder as the editor restores it: its content file (the input, editor XML) names the files that the
// restore copies from the folder into the resource folder; the folder holds one picture, "pic.png". A restore that
// fails leaves the courseware as it was; one that ends finds every file of the courseware in the resource folder; no
// restore touches a file beside or above the two folders.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/packaging/courseware/backup_courseware_task.h"
#include "editor/packaging/courseware/restore_courseware_task.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/courseware.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/scratch_folder.h"
#include "tests/fuzz/support/target.h"
#include "tests/model/document_builder.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

constexpr char kKept[] = "kept";

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
               "a file of the backup cannot be written");
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The editor's data below a home of its own, the backup folder, and files beside and above both that no restore may
/// touch, which the content's names may reach. They are written again for each input, as the replay takes each
/// test's home away with it.
struct Folders
{
    explicit Folders(const QDir& root)
        : backup(root.filePath("backup"))
    {
        FUZZ_CHECK(root.mkpath("data") && root.mkpath("backup/inner"), "no folders for the backup");
        qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
        resources = QDir(courseware_folders::coursewareResDir());
        FUZZ_CHECK(QDir().mkpath(resources.path()) && resources.removeRecursively() && QDir().mkpath(resources.path()),
                   "the resource folder cannot be emptied");
        write(backup.filePath("pic.png"), "a picture");
        untouchable =
            QStringList{root.filePath("kept.png"), backup.filePath("inner/kept.png"),
                        resources.absoluteFilePath("../kept.png"), resources.absoluteFilePath("../../kept.png")};
        for (const QString& path : untouchable)
            write(path, kKept);
    }

    const QDir backup;
    QDir resources;
    QStringList untouchable;
};

std::unique_ptr<Courseware> twoPages()
{
    ztc::Courseware model(&builder::Factories());
    ztc::Story& story = *model.AddStory(1);
    builder::AddPage(story, 11);
    builder::AddPage(story, 12);
    auto courseware = std::make_unique<Courseware>();
    courseware->setId(QStringLiteral("restored"));
    courseware->setResRootDir(courseware_folders::coursewareResDir());
    FUZZ_CHECK(courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)),
               "the courseware to restore into does not open");
    courseware->setModified(false);
    return courseware;
}

/// Whether the restore ended without a fault.
bool restore(Courseware& courseware, const QString& folder)
{
    auto* task = new RestoreCoursewareTask(&courseware, folder);
    QEventLoop loop;
    bool ended = false;
    bool over = false;
    QObject::connect(task, &ztcb::Task::finished, &loop, [&] {
        ended = over = true;
        loop.quit();
    });
    QObject::connect(task, &ztcb::Task::failed, &loop, [&] {
        over = true;
        loop.quit();
    });
    // A task can end within start().
    task->start();
    if (!over)
        loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ended;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication<QGuiApplication>("fuzz-backup_folders");
    const Folders folder(QDir(scratchFolder().path()));
    write(folder.backup.filePath(BackupCoursewareTask::kContentFileName),
          QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));

    const std::unique_ptr<Courseware> courseware = twoPages();
    const QString before = courseware_util::toEditorXml(*courseware);
    if (restore(*courseware, folder.backup.path())) {
        for (const ztc::Resource* resource : courseware->model()->GetResources().GetAll())
            FUZZ_CHECK(QFileInfo::exists(courseware->resourceLocalFileName(QString::fromStdString(resource->id))),
                       "a restored courseware misses a file");
    } else {
        FUZZ_CHECK(courseware_util::toEditorXml(*courseware) == before && !courseware->isModified(),
                   "a restore that failed changed the courseware");
    }
    for (const QString& path : folder.untouchable)
        FUZZ_CHECK(read(path) == kKept, "a restore touched a file outside its folders");
    return 0;
}
