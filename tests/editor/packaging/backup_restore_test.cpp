/*
 * Carries coursewares through a backup folder and back, and checks that pages, files, resource
 * locations and the document itself survive, while a lost file or an unreadable backup is refused.
 * Each step is a heap-allocated task handed to run(), whose Outcome holds an error code, zero for
 * success, and a message. The successful restores go into a second courseware made with fewer
 * pages than the first, so what is found there afterwards must come from the folder. The folder
 * has to exist before a backup task is given it, and the document in it is editor.xml.
 */
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/courseware/backup_courseware_task.h"
#include "editor/packaging/courseware/restore_courseware_task.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/courseware.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace packaging_test;
using namespace test_support;

namespace {

// The ids are copied into strings in the model's own order, so the list stays good after the
// courseware's files are removed or another courseware takes its place.
QStringList resourceIds(const Courseware& courseware)
{
    QStringList ids;
    for (const ztc::Resource* resource : courseware.model()->GetResources().GetAll())
        ids.append(QString::fromStdString(resource->id));
    return ids;
}

// Writes a backup of a document alone, with no resource files beside it. The file is closed when
// the function returns, so the bytes are on disk before a restore opens the folder.
QString writeBackup(const QString& name, const QByteArray& xml)
{
    const QString folder = scratchPath(name);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath("editor.xml"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    return folder;
}

} // namespace

TEST(BackupAndRestore, BringBackEveryFileWhichTheNextSaveUploadsAgain)
{
    // The save has to come before the backup: it gives the resources their addresses, and without
    // them the check that the backup keeps none would prove nothing.
    PlatformSession session;
    auto courseware = makeCourseware(session.coursewareId, 3);
    courseware->setModified(true);
    ASSERT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
    const QStringList ids = resourceIds(*courseware);
    // The loops below would pass without checking anything if this list were empty.
    ASSERT_GE(ids.size(), 3);

    const QString folder = scratchPath("backup");
    QDir().mkpath(folder);
    Outcome outcome = run(*new BackupCoursewareTask(courseware.get(), folder));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    // The backup is flat: each file lies directly in the folder under the last part of its local
    // name.
    for (const QString& id : ids)
        EXPECT_TRUE(
            QFileInfo::exists(QDir(folder).filePath(QFileInfo(courseware->resourceLocalFileName(id)).fileName())));
    QFile xml(QDir(folder).filePath("editor.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(xml.readAll()).contains("/res/")) << "the backup keeps no addresses";

    // Both coursewares share one id, so files left by the first could pass for restored ones. With
    // the folder gone, the files found later must have been brought back.
    ASSERT_TRUE(QDir(courseware_folders::coursewareResDir()).removeRecursively());
    auto restored = makeCourseware(session.coursewareId, 1);
    // The next save goes to the same courseware on the platform, so this object takes on the
    // version that the first one holds after its save.
    restored->setVersion(courseware->version());
    outcome = run(*new RestoreCoursewareTask(restored.get(), folder));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_EQ(restored->storyAt(0)->pageCount(), 3);
    for (const QString& id : ids) {
        EXPECT_TRUE(QFileInfo::exists(restored->resourceLocalFileName(id))) << id.toStdString();
        EXPECT_TRUE(restored->resourceManager()->resourceById(id)->url.empty());
    }

    // The addresses were empty a moment ago, so finding them filled after this save shows that the
    // files were uploaded anew.
    restored->setModified(true);
    ASSERT_EQ(run(*new SaveCoursewareTask(restored.get(), SaveCoursewareTask::kManualMode)).error, 0);
    for (const QString& id : ids)
        EXPECT_FALSE(restored->resourceManager()->resourceById(id)->url.empty()) << id.toStdString();
}

TEST(BackupAndRestore, ABackupRestoredAndBackedUpAgainIsTheSame)
{
    auto courseware = makeCourseware("again-1", 2);
    // A file that the platform keeps among the primary media, as a narration is.
    const QString narration = resourceIds(*courseware).first();
    courseware->model()->GetResources().GetById(narration.toStdString())->location = ztc::ResourceLocation::Remote;

    // Failures are noted with EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value. A document that does not open gives empty bytes.
    const auto backUp = [](Courseware& from, const char* name) {
        const QString folder = scratchPath(name);
        QDir().mkpath(folder);
        const Outcome outcome = run(*new BackupCoursewareTask(&from, folder));
        EXPECT_EQ(outcome.error, 0) << outcome.message.toStdString();
        QFile xml(QDir(folder).filePath("editor.xml"));
        return xml.open(QIODevice::ReadOnly) ? xml.readAll() : QByteArray();
    };
    const QByteArray first = backUp(*courseware, "first");
    // The attribute must be in the first backup, or the comparison at the end could hold with the
    // location lost from both.
    ASSERT_TRUE(first.contains("location=\"0\""));

    auto restored = makeCourseware("again-2", 1);
    const Outcome outcome = run(*new RestoreCoursewareTask(restored.get(), scratchPath("first")));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_EQ(restored->model()->GetResources().GetById(narration.toStdString())->location,
              ztc::ResourceLocation::Remote);
    // The coursewares were made under different ids, again-1 and again-2, and the two documents
    // must still match in full.
    EXPECT_EQ(QString::fromUtf8(backUp(*restored, "second")), QString::fromUtf8(first));
}

TEST(BackupAndRestore, ABackupWithAMissingFileFails)
{
    auto courseware = makeCourseware("backup-1", 2);
    const QString lost = resourceIds(*courseware).first();
    QFile::remove(courseware->resourceLocalFileName(lost));
    const QString folder = scratchPath("broken");
    QDir().mkpath(folder);
    const Outcome outcome = run(*new BackupCoursewareTask(courseware.get(), folder));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_TRUE(outcome.message.contains(lost)) << outcome.message.toStdString();
    // The failed backup leaves no document, so its folder cannot be taken for a complete one.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("editor.xml")));
}

TEST(BackupAndRestore, ARestoreRefusesWhatDoesNotReadAndChangesNothing)
{
    auto source = makeCourseware("source", 1);
    QString escaping = courseware_util::toEditorXml(*source);
    const QString id = resourceIds(*source).first();
    // Replaces the id wherever it occurs, so the document still agrees with itself and the path in
    // the id is what sets it apart.
    escaping.replace(id, "../../outside");

    const struct
    {
        const char* name;
        QString folder;
        QString message;
    } cases[] = {
        {"no folder", scratchPath("nowhere"), "The courseware dir is not exist."},
        {"an empty file", writeBackup("empty", {}), "Can't open courseware file."},
        {"a damaged file", writeBackup("damaged", "<tyv><courseware version="), "Can't open courseware file."},
        {"an id that leaves the folder", writeBackup("escaping", escaping.toUtf8()), "Can't open courseware file."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh courseware for each case keeps one refusal from hiding the effects of another,
        // and the text taken before the task shows any partial change.
        auto courseware = makeCourseware("restore-1", 2);
        const QString before = courseware_util::toEditorXml(*courseware);
        const Outcome outcome = run(*new RestoreCoursewareTask(courseware.get(), each.folder));
        EXPECT_EQ(outcome.error, 1002);
        EXPECT_EQ(outcome.message, each.message);
        EXPECT_EQ(courseware_util::toEditorXml(*courseware), before);
        EXPECT_FALSE(courseware->isModified());
    }
    // From a resource folder /a/b/c the id would lead to /a/outside.png, so that is where a file
    // would have landed.
    EXPECT_FALSE(QFile::exists(QDir(courseware_folders::coursewareResDir()).filePath("../../outside.png")));
}
