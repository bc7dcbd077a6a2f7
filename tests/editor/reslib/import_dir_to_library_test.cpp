/*
 * Runs ImportDirToLibraryTask on real folders and checks what reaches the library's folder tree,
 * its files on disk and its modified flag. A test builds a source folder in the scratch area, adds
 * a target folder below root(), starts the task and spins the event loop until a signal reports
 * the end. Where the end code is enough, run() does this; the tests for missed files and for
 * cancelling connect the signals themselves, because they need the task while it works. The
 * fixture keeps the media engine up around each test, as the sources include sounds and clips.
 */
#include "editor/reslib/import_dir_to_library_task.h"
#include "media/media_engine.h"
#include "model/libraries/resource_dir.h"
#include "tests/editor/reslib/reslib_fixture.h"
#include "tests/support/ear.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace reslib_test;
using namespace test_support;

namespace {

// The largest size still taken: exact.png with 5242880 bytes is imported, too_large.png with
// 5242881 is not.
constexpr qint64 kFiveMiB = 5 * 1024 * 1024;

/// Runs the task to its end and answers its code, 0 for success.
int run(ImportDirToLibraryTask* task)
{
    // -1 means no signal has come yet. If the wait gives up, -1 is returned and the caller's
    // comparison with 0 fails as well.
    int code = -1;
    // Connected before start(), so an end reported from within start() is not lost.
    QObject::connect(task, &ztcb::Task::finished, [&] { code = 0; });
    QObject::connect(task, &ztcb::Task::failed, [&](int error, const QString&) { code = error; });
    task->start();
    EXPECT_TRUE(spinUntil([&] { return code >= 0; }));
    return code;
}

// The library of the base class is built before the engine starts and destroyed after it stops,
// because a derived destructor runs before the base members go.
class ImportDirTest : public LibraryTest
{
protected:
    ImportDirTest()
    {
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~ImportDirTest() override { ztcm::MediaEngine::uninit(); }

    QString folder(const QString& path)
    {
        // mkpath creates the missing parents and succeeds on a folder that exists, so one call can
        // make a whole chain and a later call can go deeper into it.
        const QString full = scratchPath("disk/" + path);
        EXPECT_TRUE(QDir().mkpath(full));
        return full;
    }
    const ztc::ResourceFile& entryNamed(const ztc::ResourceDir& dir, const std::string& name)
    {
        // An entry holds just the resource's id, and the name is on the resource, so the search
        // goes through the library. Entries without a record, such as "kept" below, are passed
        // over.
        for (const ztc::ResourceFile& file : dir.GetFiles()) {
            const ztc::Resource* resource = library.resourceById(QString::fromStdString(file.res));
            if (resource && resource->name == name)
                return file;
        }
        // Static, because the caller receives a reference that must outlive this call even when
        // nothing was found.
        static const ztc::ResourceFile none;
        ADD_FAILURE() << "no entry named " << name;
        return none;
    }
};

TEST_F(ImportDirTest, ANestedFolderBecomesLibraryFoldersWithinTheLimitsAndALinkBackIsLeftOut)
{
    const QString top = folder("lesson");
    writePicture(top + "/exact.png", {64, 48}, kFiveMiB);
    writePicture(top + "/too_large.png", {64, 48}, kFiveMiB + 1);
    writeFile(top + "/notes.txt", 100);
    const QString animals = folder("lesson/animals");
    writePicture(animals + "/cat.png", {40, 30});
    makeTone((animals + "/purr.mp3").toStdString(), {1});
    const QString clips = folder("lesson/animals/clips");
    makeFlashAndBeepClip((clips + "/run.mp4").toStdString(), {1});
    folder("lesson/empty");
    // A link back up the tree: followed, the walk would never end.
    ASSERT_TRUE(QFile::link(top, clips + "/back"));

    ztc::ResourceDir* target = root().AddSub("Target");
    ztc::ResourceDir* existing = target->AddSub("animals");
    // An entry without a resource record, there before the import: it must survive when the
    // source's "animals" merges into this folder.
    existing->AddFile("kept", {}, {});
    ASSERT_EQ(run(new ImportDirToLibraryTask(&library, target, top)), 0);

    EXPECT_TRUE(library.modified);
    ASSERT_EQ(target->GetSubCount(), 2) << "the existing folder takes the one of the same name";
    EXPECT_EQ(target->GetSubAt(0), existing);
    // A folder without files comes along when the import takes something elsewhere; the next test
    // covers a source with nothing to take.
    EXPECT_EQ(target->GetSub("empty")->GetFileCount(), 0);
    ASSERT_EQ(target->GetFileCount(), 1);
    const ztc::ResourceFile& picture = entryNamed(*target, "exact");
    EXPECT_TRUE(picture.snapshot.empty());
    EXPECT_TRUE(QFileInfo::exists(library.resourceLocalFileName(QString::fromStdString(picture.res))));

    // "kept" plus cat and purr make three.
    ASSERT_EQ(existing->GetFileCount(), 3);
    EXPECT_TRUE(existing->ContainsFile("kept"));
    EXPECT_TRUE(entryNamed(*existing, "purr").snapshot.empty());
    ztc::ResourceDir* clipFolder = existing->GetSub("clips");
    ASSERT_NE(clipFolder, nullptr);
    EXPECT_EQ(clipFolder->GetSubCount(), 0) << "the link back is not walked";
    ASSERT_EQ(clipFolder->GetFileCount(), 1);
    const ztc::ResourceFile& video = clipFolder->GetFiles().front();
    ASSERT_FALSE(video.snapshot.empty()) << "a video carries its poster";
    // The poster is a resource of its own, with a record and a file, and the entry refers to it by
    // id.
    const ztc::Resource* poster = library.resourceById(QString::fromStdString(video.snapshot));
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(QImage(library.resourceLocalFileName(QString::fromStdString(poster->id))).size(), QSize(320, 180));

    // The same folder again adds no second entry.
    library.modified = false;
    ASSERT_EQ(run(new ImportDirToLibraryTask(&library, target, top)), 0);
    EXPECT_EQ(target->GetFileCount(), 1);
    EXPECT_EQ(existing->GetFileCount(), 3);
    EXPECT_EQ(clipFolder->GetFileCount(), 1);
    EXPECT_FALSE(library.modified);
}

TEST_F(ImportDirTest, FoldersWithNothingToTakeChangeNothing)
{
    const QString top = folder("nothing");
    folder("nothing/only/empty/folders");
    writeFile(top + "/readme.txt", 10);
    // The name ends in gif but the content is a padded PNG; its size alone is over the limit by
    // one byte.
    writePicture(top + "/huge.gif", {8, 8}, kFiveMiB + 1);
    ztc::ResourceDir* target = root().AddSub("Target");
    ASSERT_EQ(run(new ImportDirToLibraryTask(&library, target, top)), 0);
    EXPECT_EQ(target->GetSubCount(), 0);
    EXPECT_EQ(target->GetFileCount(), 0);
    EXPECT_EQ(library.count(), 0);
    EXPECT_FALSE(library.modified);
}

TEST_F(ImportDirTest, FilesThatCannotBeStoredAreCountedAndLeftOut)
{
    const QString top = folder("full");
    folder("full/inner");
    writePicture(top + "/sky.png", {64, 48}, 64 * 1024);
    // Another colour than sky.png, so the two files differ in content.
    writePicture(top + "/inner/sea.png", {64, 48}, 64 * 1024, Qt::blue);
    writeFile(top + "/readme.txt", 10);
    ztc::ResourceDir* target = root().AddSub("Target");
    auto* task = new ImportDirToLibraryTask(&library, target, top);
    int missed = -1;
    // The count is read inside the handler, where the task surely still exists. A count of 0 would
    // end the wait too, since it starts at -1.
    QObject::connect(task, &ztcb::Task::finished, [&] { missed = task->missedFileCount(); });
    {
        // Begins after the 64 KiB sources are written and ends with this block, so it hits the
        // storing done by the task and not the preparation or later tests.
        const FileSizeLimit fullDisk(16);
        task->start();
        ASSERT_TRUE(spinUntil([&] { return missed >= 0; }));
    }
    EXPECT_EQ(missed, 2) << "the text file is no material, so it is not missed";
    EXPECT_EQ(target->GetFileCount(), 0);
    EXPECT_EQ(library.count(), 0);
}

TEST_F(ImportDirTest, CancellingAddsNothing)
{
    const QString top = folder("many");
    // The pitch argument runs from 200 to 390, so no two of the twenty files are alike.
    for (int i = 0; i < 20; ++i)
        makeTone((top + QStringLiteral("/tone%1.wav").arg(i)).toStdString(), {1, 200 + 10 * i});
    ztc::ResourceDir* target = root().AddSub("Target");
    auto* task = new ImportDirToLibraryTask(&library, target, top);
    int code = 0;
    QObject::connect(task, &ztcb::Task::failed, [&](int error, const QString&) { code = error; });
    task->start();
    // Called before the event loop has run again. The code is checked at once, so the failure with
    // 1000 must be reported from within this call.
    task->terminate();
    EXPECT_EQ(code, 1000);
    // Gives work that was already queued its chance to arrive; none of it may add an entry now.
    drainEvents();
    EXPECT_EQ(target->GetFileCount(), 0);
    EXPECT_FALSE(library.modified);
}

} // namespace
