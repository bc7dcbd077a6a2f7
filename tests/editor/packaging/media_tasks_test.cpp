/*
 * Checks the tasks that import, save and transcode media by running them on small files made in a
 * scratch folder and then looking at what is on disk. Apart from the cancelling test, each one
 * hands its task to run(), which waits for the end and returns the error code and message, and
 * then compares content ids, measured lengths or folder listings. The suite names are aliases of
 * one fixture class, which starts the media engine before a test and shuts it down afterwards.
 */
#include "editor/packaging/import/import_files_task.h"
#include "editor/packaging/media/save_media_task.h"
#include "editor/packaging/media/transcode_media_task.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/global_settings.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/command.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace packaging_test;
using namespace test_support;

namespace {

// QImage::save picks the format from the suffix of the name, so "still.bmp" gives a real BMP that
// the import has to convert.
QString picture(const QString& name)
{
    const QString path = scratchPath(name);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(path));
    return path;
}

// A stored file lies directly in the resource folder and its base name is the id calculated from
// the file itself, so a PNG with the id X must be called X.png there. The empty path is ruled out
// first because a lookup in the task's tables gives an empty string for an entry that is absent or
// was not stored.
bool isStoredInTheResourceFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).absolutePath() == GlobalSettings::resDir().absolutePath()
           && QFileInfo(path).completeBaseName() == FileTransportWorker::calcFileID(path);
}

using ImportFiles = MediaEngineTest;
using SaveMedia = MediaEngineTest;
using TranscodeMedia = MediaEngineTest;

} // namespace

// The clip is listed twice, so the six paths make five keys. The empty text file is one of them:
// it keeps its entry, but with an empty value. The broken video is stored like the others and just
// has no poster, so a failed poster must not fail the import.
TEST_F(ImportFiles, StoresEachFileUnderItsContentNameWithAPosterForVideos)
{
    const QString image = picture("still.bmp");
    const QString tone = toQString(makeTone("tone.mp3", {1}));
    const QString clip = toQString(makeFlashAndBeepClip("clip.mp4", {1}));
    const QString text = scratchPath("notes.txt");
    QFile(text).open(QIODevice::WriteOnly);
    const QString broken = scratchPath("broken.mp4");
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("not a video");
    brokenFile.close();

    auto* task = new ImportFilesTask({clip, text, tone, image, clip, broken}, true);
    EXPECT_EQ(task->newFileNames().size(), 0);
    QHash<QString, QString> stored;
    QHash<QString, QString> posters;
    // Callers read the tables when the task finishes; it deletes itself afterwards.
    QObject::connect(task, &ztcb::Task::finished, [&] {
        stored = task->newFileNames();
        posters = task->snapshots();
    });
    ASSERT_EQ(run(*task).error, 0);
    EXPECT_EQ(stored.size(), 5);
    for (const QString& path : {image, tone, clip, broken})
        EXPECT_TRUE(isStoredInTheResourceFolder(stored.value(path))) << path.toStdString();
    EXPECT_EQ(QFileInfo(stored.value(image)).suffix(), "png") << "a BMP becomes a PNG";
    EXPECT_TRUE(stored.value(text).isEmpty());
    EXPECT_TRUE(isStoredInTheResourceFolder(posters.value(clip)));
    EXPECT_EQ(QImage(posters.value(clip)).size(), QSize(320, 180));
    EXPECT_TRUE(posters.value(broken).isEmpty());
    EXPECT_TRUE(posters.value(tone).isEmpty());
}

TEST_F(ImportFiles, CancellingEndsTheTaskAsCancelled)
{
    QList<QString> files;
    // The second value runs from 200 to 390, so the twenty tones differ from each other.
    for (int index = 0; index < 20; ++index)
        files.append(toQString(makeTone("tone" + std::to_string(index) + ".wav", {1, 200 + index * 10})));
    auto* task = new ImportFilesTask(files, false);
    int error = 0;
    QObject::connect(task, &ztcb::Task::failed, [&](int code, const QString&) { error = code; });
    task->start();
    task->terminate();
    // No event loop runs between start and this line, so the failed signal has to arrive before
    // terminate returns.
    EXPECT_EQ(error, ztcb::error_code::kCancelled);
}

TEST_F(SaveMedia, CopiesAWholeFileOverAnExistingOneAndCutsTheRest)
{
    const QString tone = toQString(makeTone("tone.MP3", {3}));
    const QString destination = scratchPath("saved.mp3");
    QFile old(destination);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();

    // The length is rounded to whole milliseconds and passed both as the total and as the end, so
    // the range 0 to total names the whole file. The ids below can then be equal because the bytes
    // are copied, not encoded again.
    const qint64 total = static_cast<qint64>(std::lround(probeSeconds(tone.toStdString()) * 1000));
    ASSERT_EQ(run(*new SaveMediaTask(tone, total, destination, 0, total)).error, 0);
    EXPECT_EQ(FileTransportWorker::calcFileID(destination), FileTransportWorker::calcFileID(tone));
    // The names of the work folders begin with a dot, so the listing needs QDir::Hidden to find
    // them.
    EXPECT_EQ(QDir(scratchPath()).entryList({".save_*"}, QDir::Dirs | QDir::Hidden).size(), 0);

    // Saving the source onto itself keeps it.
    ASSERT_EQ(run(*new SaveMediaTask(tone, total, tone, 0, total)).error, 0);
    EXPECT_GT(QFileInfo(tone).size(), 1000);

    const QString cut = scratchPath("cut.mp3");
    // The range 500 to 1500 leaves out both ends of the tone, which makes it a cut of 1000 ms.
    ASSERT_EQ(run(*new SaveMediaTask(tone, total, cut, 500, 1500)).error, 0);
    EXPECT_NEAR(probeSeconds(cut.toStdString()), 1.0, 0.1);
}

TEST_F(SaveMedia, ASourceThatCannotBeReadFailsAndLeavesNothing)
{
    const QString fake = scratchPath("fake.mp4");
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();
    const QString destination = scratchPath("out.mp4");
    // The length of 4000 is written by hand, as the fake file has none to probe. The range 1000 to
    // 2000 lies inside it, so the task has to cut and cannot just copy the bytes.
    const Outcome outcome = run(*new SaveMediaTask(fake, 4000, destination, 1000, 2000));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_EQ(outcome.message, "Can't get media info.");
    EXPECT_FALSE(QFile::exists(destination));
}

TEST_F(SaveMedia, AFailedSaveLeavesTheFileThatWasThere)
{
    // The QFile closes at the end of the lambda, so the bytes are written out before a task reads
    // them. A failing ASSERT_TRUE leaves only this lambda, not the test around it.
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto readFile = [](const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as empty, which differs from the older content and so
        // fails the comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto workFolders = [] { return QDir(scratchPath()).entryList({".save_*"}, QDir::Dirs | QDir::Hidden); };

    // A cut that cannot be encoded: the older file stays whole.
    const QString fake = scratchPath("fake.mp3");
    writeFile(fake, "no sound in here");
    const QString destination = scratchPath("kept.mp3");
    writeFile(destination, "an older file");
    EXPECT_NE(run(*new SaveMediaTask(fake, 4000, destination, 1000, 2000)).error, 0);
    EXPECT_EQ(readFile(destination), "an older file");
    EXPECT_TRUE(workFolders().isEmpty());

    // A whole copy that cannot take the destination's place leaves what is there.
    const QString tone = toQString(makeTone("whole.mp3", {1}));
    const qint64 total = static_cast<qint64>(std::lround(probeSeconds(tone.toStdString()) * 1000));
    const QString occupied = scratchPath("occupied.mp3");
    // The destination is a folder with another folder inside, so a finished copy cannot simply be
    // moved over it.
    ASSERT_TRUE(QDir().mkpath(occupied + "/inside"));
    EXPECT_NE(run(*new SaveMediaTask(tone, total, occupied, 0, total)).error, 0);
    EXPECT_TRUE(QFileInfo(occupied + "/inside").isDir());
    EXPECT_TRUE(workFolders().isEmpty());

    // A cut that succeeds replaces the older file.
    EXPECT_EQ(run(*new SaveMediaTask(tone, total, destination, 200, 700)).error, 0);
    // 700 - 200 = 500 ms. The destination held plain text until now, so a length of about 0.5 s
    // can only come from the new file.
    EXPECT_NEAR(probeSeconds(destination.toStdString()), 0.5, 0.1);
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST_F(TranscodeMedia, EncodesTheWholeVideoAtMostAtThirtyFramesASecond)
{
    const QString clip = toQString(makeFlashAndBeepClip("fast.mov", {2, 320, 180, 60}));
    const QString output = scratchPath("slow.mp4");
    // The range 0 to -1 covers the clip to its end. Two seconds go in and about two must come out,
    // so going from 60 to 30 frames a second may not stretch the video.
    auto* task = new TranscodeMediaTask(clip, 0, -1, output);
    ASSERT_EQ(run(*task).error, 0);
    EXPECT_NEAR(probeSeconds(output.toStdString()), 2.0, 0.15);
    const CommandResult probed = runCommand({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                             "stream=r_frame_rate", "-of", "csv=p=0", output.toStdString()});
    EXPECT_EQ(probed.output, "30/1\n");
}
