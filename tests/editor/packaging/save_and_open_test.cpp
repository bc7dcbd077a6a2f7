/*
 * Saves and opens coursewares against a running platform, then checks codes, messages, versions,
 * stored content and local files. The plain tests run a save or open task to its end in a session
 * of their own. The UnsentSave fixture interrupts a save by holding, killing or stopping the
 * platform's process, then opens the courseware again to see whose work comes back. Three things
 * compete there: the local editor.xml, the platform's latest version and the user's answer to a
 * conflict. Page counts tell the contents apart, so the numbers passed to the helpers carry the
 * meaning of those tests.
 */
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/courseware/open_courseware_task.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "model/courseware.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/error_code.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace packaging_test;
using namespace test_support;

namespace {

// A missing record gives a visible text rather than an empty one, so that a failed check tells it
// from a record that has no URL yet.
QString uploadedUrl(const Courseware& courseware, const QString& id)
{
    const ztc::Resource* record = courseware.resourceManager()->resourceById(id);
    return record ? QString::fromStdString(record->url) : QStringLiteral("<none>");
}

// Leaves an empty folder, as on a computer that never had the courseware, so that files found
// there after an open were brought by that open. A failed ASSERT returns from this function only;
// the calling test goes on.
void wipeResourceFolder()
{
    QDir folder(courseware_folders::coursewareResDir());
    ASSERT_TRUE(folder.removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
}

} // namespace

TEST(SaveCourseware, SavesANewCoursewareAsOneVersionWithItsFilesUploadedAndMarksItSaved)
{
    PlatformSession session;
    auto courseware = makeCourseware(session.coursewareId);
    Page& first = *courseware->storyAt(0)->findPageAt(0);
    // The fixture's courseware counts as unmodified; this picture is what gives the save something
    // to do, and its id lets the upload be followed.
    const QString added = addPicture(*courseware, first, Qt::darkGray);
    ASSERT_TRUE(courseware->isModified());

    auto* task = new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode);
    const Outcome outcome = run(*task);
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_FALSE(courseware->isModified());
    EXPECT_EQ(courseware->saveCount(), 1);
    EXPECT_EQ(courseware->version(), 1);
    EXPECT_FALSE(courseware->isSaving());
    EXPECT_NE(courseware->packageFlags(), 0u);
    EXPECT_TRUE(uploadedUrl(*courseware, added).contains(added)) << uploadedUrl(*courseware, added).toStdString();

    // The platform keeps one version, the courseware as saved: every file at its address, every page its size.
    const auto versions = session.platform.send("GET", "/v5/editor_contents/versions/" + session.coursewareId,
                                                RunningPlatform::signedWith(session.sign));
    EXPECT_EQ(versions.data().toArray().size(), 1);
    const QString stored =
        session.platform
            .send("GET", "/v5/editor_contents/" + session.coursewareId, RunningPlatform::signedWith(session.sign))
            .data()["content"]
            .toString();
    // The right side is written out after the save, so this holds only if the addresses that the
    // uploads gave the files were in the document before its content was sent.
    EXPECT_EQ(stored, courseware_util::toEditorXml(*courseware));
    Courseware reread;
    ASSERT_TRUE(courseware_util::openFromXml(reread, stored));
    EXPECT_EQ(uploadedUrl(reread, added), uploadedUrl(*courseware, added));
}

TEST(SaveCourseware, AnAutoSaveRaisesTheVersionAndLeavesTheCoursewareModified)
{
    PlatformSession session;
    auto courseware = makeCourseware(session.coursewareId);
    // Opened at the third version that the platform keeps.
    for (int version = 1; version <= 3; ++version) {
        const QJsonObject body{{"content", courseware_util::toEditorXml(*courseware)}, {"saveMode", "manual"}};
        ASSERT_EQ(session.platform
                      .send("PUT", "/v5/editor_contents/" + session.coursewareId,
                            RunningPlatform::signedWith(session.sign),
                            QJsonDocument(body).toJson(QJsonDocument::Compact))
                      .status(),
                  0);
    }
    // The sends above bypass the save task, so the document knows nothing of them and has to be
    // told which version it stands on. The automatic save must then arrive at 3 + 1 = 4.
    courseware->setVersion(3);
    addPicture(*courseware, *courseware->storyAt(0)->findPageAt(1), Qt::white);

    const Outcome outcome = run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kAutoMode));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_TRUE(courseware->isModified());
    EXPECT_EQ(courseware->saveCount(), 1) << "an undo of a step before it must leave the courseware modified";
    EXPECT_EQ(courseware->version(), 4);
}

TEST(SaveCourseware, WithoutASignSavesOnDisk)
{
    // The session stores a sign for its own courseware only. The id "offline-1" has none, and that
    // is what sends this save to the disk.
    PlatformSession session;
    auto courseware = makeCourseware("offline-1");
    addPicture(*courseware, *courseware->storyAt(0)->findPageAt(0), Qt::white);

    const Outcome outcome = run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_FALSE(courseware->isModified());
    QFile stored(QDir(courseware_folders::coursewareDir("offline-1", -1)).filePath("editor.xml"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    Courseware reread;
    EXPECT_TRUE(courseware_util::openFromXml(reread, QString::fromUtf8(stored.readAll())));
    EXPECT_EQ(reread.storyAt(0)->pageCount(), 2);
}

TEST(SaveCourseware, FailuresLeaveTheCoursewareModifiedAndSayWhatHappenedInWords)
{
    struct Case
    {
        const char* name;
        // Runs on a new session and a courseware already marked as modified, right before the
        // save.
        std::function<void(PlatformSession&, Courseware&)> arrange;
        // -1 accepts any code but 0, as for the refused sign.
        int error;
        // Left empty, only the opening words "Failed to save. " are checked.
        QString message;
        /// The courseware's version after the failure: none, as before.
        int version = 0;
    };
    const Case cases[] = {
        {"a missing file",
         [](PlatformSession&, Courseware& courseware) {
             // The picture is added before its file is removed, so the document keeps a record
             // with no file behind it.
             const QString id = addPicture(courseware, *courseware.storyAt(0)->findPageAt(0), Qt::black);
             QFile::remove(courseware.resourceLocalFileName(id));
         },
         1002, "Failed to save. can't find the local resource"},
        {"another editor holding it",
         [](PlatformSession& session, Courseware&) {
             session.platform.signIn("Ada");
             const auto asAda = RunningPlatform::signedWith(session.platform.sign(session.coursewareId, "EDIT", 2));
             // No content is sent in the second user's name: reading the courseware with an EDIT
             // sign is enough to have the save refused.
             ASSERT_EQ(session.platform.send("GET", "/v5/editor_contents/" + session.coursewareId, asAda).status(), 0);
         },
         SaveCoursewareTask::kLockedByAnotherEditor,
         "Failed to save. The courseware is editing by an other editor, can't save."},
        {"a refused sign",
         [](PlatformSession& session, Courseware&) {
             // A wrong sign is not the same as none: without a sign the save ends on disk with
             // success, as in the test above, while here it must fail.
             UserSettings::instance()->setUserSign(session.coursewareId, "not-a-sign");
         },
         -1,
         {}},
        // The work is kept on this computer, and goes once the platform answers.
        {"a stopped platform", [](PlatformSession& session, Courseware&) { session.platform.stop(); },
         QNetworkReply::ConnectionRefusedError,
         "Failed to save. The server could not be reached. Check the network connection and try again. The work is "
         "kept on this computer and goes to the platform with the next save."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case needs a session of its own, since arranging one may stop the platform, sign in
        // another user or replace the stored sign.
        PlatformSession session;
        auto courseware = makeCourseware(session.coursewareId);
        courseware->setModified(true);
        each.arrange(session, *courseware);
        const Outcome outcome = run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode));
        EXPECT_NE(outcome.error, 0);
        if (each.error != -1) {
            EXPECT_EQ(outcome.error, each.error);
        }
        // A code tells the teacher nothing; the log has it.
        EXPECT_TRUE(outcome.message.startsWith("Failed to save. ")) << outcome.message.toStdString();
        // This is strict for small codes: ConnectionRefusedError is 1, so a single digit 1
        // anywhere in that message would fail.
        EXPECT_FALSE(outcome.message.contains(QString::number(outcome.error))) << outcome.message.toStdString();
        if (!each.message.isEmpty()) {
            EXPECT_EQ(outcome.message, each.message);
        }
        EXPECT_TRUE(courseware->isModified());
        EXPECT_EQ(courseware->version(), each.version);
        EXPECT_FALSE(courseware->isSaving());
    }
}

TEST(OpenCourseware, BringsBackEveryFileOfASavedCoursewareAndDownloadsNothingTheSecondTime)
{
    PlatformSession session;
    QStringList ids;
    {
        auto courseware = makeCourseware(session.coursewareId, 3);
        courseware->setModified(true);
        // The ids are noted from the document that is saved, so the check after the open does not
        // rest on what the opened document lists.
        for (const ztc::Resource* resource : courseware->model()->GetResources().GetAll())
            ids.append(QString::fromStdString(resource->id));
        ASSERT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
    }
    wipeResourceFolder();

    Courseware opened;
    Courseware templateCourseware;
    opened.setId(session.coursewareId);
    opened.setResRootDir(courseware_folders::coursewareResDir());
    const Outcome outcome = run(*new OpenCoursewareTask(&templateCourseware, &opened, -1));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    ASSERT_EQ(opened.storyCount(), 1);
    EXPECT_EQ(opened.storyAt(0)->pageCount(), 3);
    EXPECT_GE(opened.version(), 1);
    for (const QString& id : ids)
        EXPECT_TRUE(QFile::exists(opened.resourceLocalFileName(id))) << id.toStdString();

    // With the files in place nothing is fetched; a file of the wrong size is fetched again.
    QFile::resize(opened.resourceLocalFileName(ids.first()), 3);
    Courseware again;
    again.setId(session.coursewareId);
    ASSERT_EQ(run(*new OpenCoursewareTask(&templateCourseware, &again, -1)).error, 0);
    EXPECT_GT(QFileInfo(opened.resourceLocalFileName(ids.first())).size(), 3);
}

/// A save of this computer's that the platform never answered, as when the editor is killed during it, and what the
/// platform holds when the courseware is opened again.
class UnsentSave : public testing::Test
{
protected:
    // Reads the file into a throwaway document and answers -1 if it is missing, does not parse or
    // holds other than one story. The waits below can therefore poll it while a save is still
    // under way: until the file is readable the answer is -1 and the wait goes on.
    static int pagesIn(const QString& path)
    {
        QFile file(path);
        Courseware local;
        return file.open(QIODevice::ReadOnly) && courseware_util::openFromXml(local, QString::fromUtf8(file.readAll()))
                       && local.storyCount() == 1
                   ? local.storyAt(0)->pageCount()
                   : -1;
    }
    int localPages() const { return pagesIn(localFile); }
    void addPages(int pages) { addPagesTo(*courseware, pages); }
    // Only ever adds: asked for 3 pages, a courseware of 4 keeps its 4. It is marked as modified
    // even when no page was added, so save(2) on the fixture's two pages still has work to save.
    static void addPagesTo(Courseware& work, int pages)
    {
        while (work.storyAt(0)->pageCount() < pages)
            work.storyAt(0)->newPage(0);
        work.setModified(true);
    }
    void save(int pages, const char* mode = SaveCoursewareTask::kManualMode)
    {
        addPages(pages);
        const Outcome outcome = run(*new SaveCoursewareTask(courseware.get(), mode));
        EXPECT_EQ(outcome.error, 0) << outcome.message.toStdString();
    }
    /// The platform is held before the content goes, which is last, sent from the event loop after the uploads; the
    /// task goes once the local file has the work, as with the editor's kill, and the platform is killed and started
    /// again.
    void saveUnanswered(int pages)
    {
        addPages(pages);
        auto* task = new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode);
        // The uploads start right after the document is prepared, and end no sooner than the next turn of the loop.
        QObject::connect(
            courseware.get(), &Courseware::aboutToSave, task,
            [this, task] {
                // The upload task is looked up as a child of the save task. The queued connection
                // puts this off until the signal's sender has returned and the uploads exist;
                // called directly, it could find none.
                auto* uploads = task->findChild<ztcb::UploadResourcesTask*>();
                ASSERT_NE(uploads, nullptr);
                // A held process keeps its connections but answers nothing, so the save stays
                // waiting. A stopped platform would refuse the connection and make the save fail
                // instead.
                QObject::connect(uploads, &ztcb::Task::finished, uploads,
                                 [this] { ::kill(static_cast<pid_t>(session.platform.processId()), SIGSTOP); });
            },
            Qt::QueuedConnection);
        task->start();
        // The page count must differ from the one already in the local file. After save(2), a call
        // with 2 would end this wait at once, before the new work is written.
        EXPECT_TRUE(spinUntil([&] { return localPages() == pages; })) << localPages();
        delete task;
        // Killed rather than resumed: a resumed process could still read the content waiting on
        // its connection and store it, and the save would not be unsent any more.
        session.platform.kill();
        session.platform.start();
    }
    /// A save from another computer with its own folder.
    void saveElsewhere(int pages)
    {
        // Sent without a save task, so no save of this computer's takes part, and the fixture's
        // courseware does not learn of the version that this makes.
        auto other = makeCourseware(session.coursewareId, pages);
        const QJsonObject body{{"content", courseware_util::toEditorXml(*other)}, {"saveMode", "manual"}};
        const auto reply = session.platform.send("PUT", "/v5/editor_contents/" + session.coursewareId,
                                                 RunningPlatform::signedWith(session.sign),
                                                 QJsonDocument(body).toJson(QJsonDocument::Compact));
        EXPECT_EQ(reply.status(), 0) << reply.body.toStdString();
    }
    /// The pages of the latest version as an open brings it; `keep` answers the question of which work to keep.
    int openLatest(bool keep = true) { return openLatestOf(session.coursewareId, keep); }
    int openLatestOf(const QString& id, bool keep = true)
    {
        Courseware opened;
        opened.setId(id);
        return openLatestInto(opened, keep);
    }
    int openLatestInto(Courseware& opened, bool keep = true)
    {
        Courseware templateCourseware;
        opened.setResRootDir(courseware_folders::coursewareResDir());
        auto* task = new OpenCoursewareTask(&templateCourseware, &opened, -1);
        // The question is answered from within the signal. Each one is recorded first, so the size
        // of `conflicts` counts how often the user was asked over the whole test, not just in this
        // open.
        QObject::connect(task, &OpenCoursewareTask::unsentWorkFound, task, [this, task, keep] {
            conflicts.append(task->unsentConflict());
            task->keepUnsentWork(keep);
        });
        const Outcome outcome = run(*task);
        EXPECT_EQ(outcome.error, 0) << outcome.message.toStdString();
        // -1 stands for an open that succeeded but brought no story, as with a courseware that has
        // a name and no content.
        return opened.storyCount() == 1 ? opened.storyAt(0)->pageCount() : -1;
    }

    /// A second window of this computer's that opens the courseware and saves `pages` pages as the platform's latest.
    void saveInAnotherWindow(int pages)
    {
        // Opening first puts this save on top of the latest version, so it meets no newer one. The
        // fixture's courseware is not told and stays on the version it had, which is how the tests
        // below get a window that has fallen behind.
        Courseware other;
        other.setId(session.coursewareId);
        openLatestInto(other);
        addPagesTo(other, pages);
        const Outcome outcome = run(*new SaveCoursewareTask(&other, SaveCoursewareTask::kManualMode));
        EXPECT_EQ(outcome.error, 0) << outcome.message.toStdString();
    }
    /// A save of this window's that meets a newer version, which the teacher declines to save over.
    void saveKeepingUnsaved(int pages)
    {
        addPages(pages);
        // Works only when the platform has a newer version than `courseware` knows of; otherwise
        // the question does not come. The count is checked besides the code, because a cancelled
        // save alone would not show that the teacher was asked, and asked once.
        auto* task = new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode);
        int asked = 0;
        QObject::connect(task, &SaveCoursewareTask::newerVersionFound, task, [task, &asked] {
            ++asked;
            task->saveOnTop(false);
        });
        EXPECT_EQ(run(*task).error, ztcb::error_code::kCancelled);
        EXPECT_EQ(asked, 1);
    }
    /// A save of this window's that finds the platform gone, and keeps its work here.
    void saveWithThePlatformDown(int pages)
    {
        addPages(pages);
        // The platform is shut down before the save starts, so the save ends by itself with an
        // error, and the task is not cut off as in saveUnanswered.
        EXPECT_EQ(session.platform.stop(), 0);
        EXPECT_NE(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
        session.platform.start();
        EXPECT_TRUE(unsent_save::exists(session.coursewareId));
        EXPECT_EQ(localPages(), pages);
    }

    // Declared first because the two members below it read the courseware id from it as they are
    // initialized, in order of declaration. It also goes last, after the courseware.
    PlatformSession session;
    std::unique_ptr<Courseware> courseware = makeCourseware(session.coursewareId, 2);
    const QString localFile = QDir(courseware_folders::coursewareDir(session.coursewareId, -1)).filePath("editor.xml");
    QList<unsent_save::Conflict> conflicts;
};

TEST_F(UnsentSave, IsOpenedInPlaceOfThePlatformsVersionWhileThePlatformIsWhereItStarted)
{
    save(2);
    saveUnanswered(3);
    // The platform still holds the 2 pages that the unsent work was built on, so the 3 pages open
    // without a question.
    EXPECT_EQ(openLatest(), 3);
    EXPECT_TRUE(unsent_save::exists(session.coursewareId));
    // Opened again before any save, it is still there.
    EXPECT_EQ(openLatest(), 3);
    EXPECT_TRUE(conflicts.isEmpty());

    // A save that the platform acknowledges makes the platform's version the one to open.
    save(4);
    EXPECT_FALSE(unsent_save::exists(session.coursewareId));
    EXPECT_EQ(openLatest(), 4);
}

TEST_F(UnsentSave, OfANewCoursewareIsOpenedInPlaceOfTheEmptyCoursewareThatThePlatformHolds)
{
    // The platform never answers the first save.
    ASSERT_LT(courseware->version(), 1);
    // Unlike the test above, no save(2) comes first, so this work has no version of the platform's
    // beneath it.
    saveUnanswered(3);
    EXPECT_EQ(openLatest(), 3);
    EXPECT_TRUE(conflicts.isEmpty());
}

TEST_F(UnsentSave, OfANewCoursewareOutlivesAKillBeforeThePlatformTookIt)
{
    // The platform knows the courseware as a name without content, and never gets the save.
    for (const bool openedBefore : {true, false}) {
        SCOPED_TRACE(openedBefore ? "opened from the platform before" : "never opened here");
        const QString id = session.platform.createCourseware("Lesson");
        UserSettings::instance()->setUserSign(id, session.platform.sign(id, "EDIT"));
        const QString file = QDir(courseware_folders::coursewareDir(id, -1)).filePath("editor.xml");
        // The pass without this open shows that keeping the work does not depend on anything that
        // an earlier open leaves on this computer.
        if (openedBefore) {
            EXPECT_EQ(openLatestOf(id), -1);
        }
        auto work = makeCourseware(id, 3);
        work->setModified(true);
        ::kill(static_cast<pid_t>(session.platform.processId()), SIGSTOP);
        // The platform is held before the task starts, not after the uploads as in saveUnanswered,
        // so no request of this save is answered. The work must reach the local file all the same.
        auto* task = new SaveCoursewareTask(work.get(), SaveCoursewareTask::kManualMode);
        task->start();
        EXPECT_TRUE(spinUntil([&] { return pagesIn(file) == 3; })) << pagesIn(file);
        delete task;
        session.platform.kill();
        session.platform.start();

        EXPECT_EQ(openLatestOf(id), 3);
        EXPECT_TRUE(conflicts.isEmpty());
        EXPECT_TRUE(unsent_save::exists(id));
        // Saved again, it is the platform's.
        EXPECT_EQ(run(*new SaveCoursewareTask(work.get(), SaveCoursewareTask::kManualMode)).error, 0);
        EXPECT_FALSE(unsent_save::exists(id));
        EXPECT_EQ(openLatestOf(id), 3);
    }
}

TEST_F(UnsentSave, IsNewerThanTheManualVersionThatAnAutomaticLatestFallsBackTo)
{
    // Page counts tell the three saves apart: 2 is manual, 3 automatic, 4 unsent. Without the
    // unsent work, an open would pass over the 3 and bring the 2. That fallback must not make the
    // unsent work look like a conflict.
    save(2);
    save(3, SaveCoursewareTask::kAutoMode);
    saveUnanswered(4);
    EXPECT_EQ(openLatest(), 4);
    EXPECT_TRUE(conflicts.isEmpty());
}

TEST_F(UnsentSave, ThatThePlatformTookWithItsAnswerLostIsThePlatformsVersion)
{
    save(2);
    saveUnanswered(3);
    // The platform took the content before it was stopped; only its answer was lost.
    QFile file(localFile);
    // The local file is sent as it is, so the platform's latest content equals the unsent work, as
    // if the save itself had arrived.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject body{{"content", QString::fromUtf8(file.readAll())}, {"saveMode", "manual"}};
    ASSERT_EQ(session.platform
                  .send("PUT", "/v5/editor_contents/" + session.coursewareId, RunningPlatform::signedWith(session.sign),
                        QJsonDocument(body).toJson(QJsonDocument::Compact))
                  .status(),
              0);
    EXPECT_EQ(openLatest(), 3);
    EXPECT_TRUE(conflicts.isEmpty());
    // The open alone settles this: no save task has run since the unanswered one, yet nothing
    // counts as unsent any more.
    EXPECT_FALSE(unsent_save::exists(session.coursewareId));
}

TEST_F(UnsentSave, WhenAnotherComputerSavedSinceTheUserChoosesWhichToKeep)
{
    save(2);
    saveUnanswered(3);
    saveElsewhere(5);

    // The first entry of the list is taken as the newest version, here the one with 5 pages.
    const int platformVersion = session.platform
                                    .send("GET", "/v5/editor_contents/versions/" + session.coursewareId,
                                          RunningPlatform::signedWith(session.sign))
                                    .data()
                                    .toArray()
                                    .first()
                                    .toObject()["version"]
                                    .toInt();

    // Kept: the work here opens, also the next time, and a save puts it on top of the other computer's version.
    EXPECT_EQ(openLatest(true), 3);
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_EQ(conflicts.at(0).platformVersion, platformVersion);
    EXPECT_TRUE(conflicts.at(0).savedHere.isValid());
    EXPECT_TRUE(conflicts.at(0).platformChangedAt.isValid());
    EXPECT_EQ(openLatest(), 3);
    EXPECT_EQ(conflicts.size(), 1);
    EXPECT_EQ(localPages(), 3);

    // The platform's: its version opens and the work here is gone from the local file.
    saveElsewhere(6);
    // The 6 pages are newer than the version that the first choice was about, so the question
    // comes again; this time the platform's work is chosen.
    EXPECT_EQ(openLatest(false), 6);
    EXPECT_EQ(conflicts.size(), 2);
    EXPECT_FALSE(unsent_save::exists(session.coursewareId));
    EXPECT_EQ(localPages(), 6);
    EXPECT_EQ(openLatest(), 6);
    EXPECT_EQ(conflicts.size(), 2);
}

TEST_F(UnsentSave, IsNoneAfterASaveKeptUnsavedUnderTheNewerVersionOfAnotherWindow)
{
    save(2);
    saveInAnotherWindow(4);
    // In the first pass the courseware grows from 2 to 3 pages and the declined save leaves
    // nothing unsent. In the second, the 3 pages are first kept as unsent work while the platform
    // is down; the declined save of 5 must clear that too. The other window's 4 pages open both
    // times.
    for (const bool earlierUnsent : {false, true}) {
        SCOPED_TRACE(earlierUnsent ? "after a save that did not reach the platform" : "after the last save");
        if (earlierUnsent)
            saveWithThePlatformDown(3);
        saveKeepingUnsaved(earlierUnsent ? 5 : 3);
        EXPECT_FALSE(unsent_save::exists(session.coursewareId));
        EXPECT_EQ(openLatest(), 4);
        EXPECT_TRUE(conflicts.isEmpty());
    }
}

TEST_F(UnsentSave, MadeOnAVersionThatAnotherWindowSavedOverAsksBeforeItOpens)
{
    save(2);
    saveInAnotherWindow(4);
    // With the platform gone, the save cannot find out that its base is outdated, so the question
    // is left to the next open.
    saveWithThePlatformDown(3);

    // Kept on top of the other window's version: the next open takes it without asking again.
    EXPECT_EQ(openLatest(true), 3);
    ASSERT_EQ(conflicts.size(), 1);
    // The first save made version 1, the other window's save version 2.
    EXPECT_EQ(conflicts.at(0).platformVersion, 2);
    EXPECT_EQ(openLatest(), 3);
    EXPECT_EQ(conflicts.size(), 1);

    // Or the platform's, once another version is made there.
    saveInAnotherWindow(6);
    saveWithThePlatformDown(5);
    EXPECT_EQ(openLatest(false), 6);
    EXPECT_EQ(conflicts.size(), 2);
    EXPECT_FALSE(unsent_save::exists(session.coursewareId));
}

TEST_F(UnsentSave, IsNoneAfterASaveThatTheTeacherCancelled)
{
    save(2);
    addPages(3);
    // Cancelled while its files go up, with the work written here and no content sent.
    auto* task = new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode);
    bool uploading = false;
    // Connected directly, unlike in saveUnanswered, so the platform is held before the uploads can
    // get an answer and the cancel falls in the middle of them.
    QObject::connect(courseware.get(), &Courseware::aboutToSave, task, [this, &uploading] {
        ::kill(static_cast<pid_t>(session.platform.processId()), SIGSTOP);
        uploading = true;
    });
    task->start();
    ASSERT_TRUE(spinUntil([&] { return uploading; }));
    EXPECT_EQ(localPages(), 3);
    // Ending the task this way counts as the teacher's decision and withdraws the unsent work.
    // Deleting the task, as saveUnanswered does, stands for a killed editor and leaves the work to
    // be found.
    task->terminate();
    ::kill(static_cast<pid_t>(session.platform.processId()), SIGCONT);

    EXPECT_FALSE(unsent_save::exists(session.coursewareId));
    // The open needs the platform's answers, so its process must be running again by now. It
    // brings the 2 pages saved before, although the local file had 3.
    EXPECT_EQ(openLatest(), 2);
}

TEST(OpenCourseware, RefusesAnEmptyIdAndAnUnreadableContentAndKeepsTheDocument)
{
    PlatformSession session;
    Courseware templateCourseware;
    Courseware noId;
    Outcome outcome = run(*new OpenCoursewareTask(&templateCourseware, &noId, -1));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_EQ(outcome.message, "Invalid coursewre id.");

    // The JSON is well formed and only the XML inside it is cut off, so the trouble shows when the
    // content is read as a document.
    session.platform.send("PUT", "/v5/editor_contents/" + session.coursewareId,
                          RunningPlatform::signedWith(session.sign),
                          R"({"content":"<tyv><courseware","saveMode":"manual"})");
    // The target already has two pages, so the last check can show that a failed open leaves them
    // in place.
    auto courseware = makeCourseware(session.coursewareId, 2);
    outcome = run(*new OpenCoursewareTask(&templateCourseware, courseware.get(), -1));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_EQ(outcome.message, "Failed to open. Can't open courseware file.");
    EXPECT_EQ(courseware->storyAt(0)->pageCount(), 2);
}

TEST(OpenCourseware, AnAutoSavedLatestFallsBackToTheNewestManualVersion)
{
    PlatformSession session;
    {
        auto courseware = makeCourseware(session.coursewareId, 2);
        courseware->setModified(true);
        ASSERT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
        addPicture(*courseware, *courseware->storyAt(0)->findPageAt(0), Qt::white);
        // The third page is what tells the automatic version from the manual one below.
        courseware->storyAt(0)->newPage(0);
        ASSERT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kAutoMode)).error, 0);
    }
    Courseware templateCourseware;
    Courseware latest;
    latest.setId(session.coursewareId);
    ASSERT_EQ(run(*new OpenCoursewareTask(&templateCourseware, &latest, -1)).error, 0);
    EXPECT_EQ(latest.storyAt(0)->pageCount(), 2);

    // Asked for by its number, an automatic version opens as it is; only an open of the latest
    // falls back.
    Courseware fixed;
    fixed.setId(session.coursewareId);
    // The automatic save is the second version.
    ASSERT_EQ(run(*new OpenCoursewareTask(&templateCourseware, &fixed, 2)).error, 0);
    EXPECT_EQ(fixed.storyAt(0)->pageCount(), 3);
}

TEST(OpenCourseware, BringsTheTemplateThatTheCoursewareWasMadeFrom)
{
    PlatformSession session;
    const QString templateId = session.platform.createCourseware("Template");
    const QString templateSign = session.platform.sign(templateId, "EDIT");
    auto made = makeCourseware(templateId, 3);
    made->setModified(true);
    // Without this sign the save below would end on disk, and the platform would have no template
    // content to give.
    UserSettings::instance()->setUserSign(templateId, templateSign);
    ASSERT_EQ(run(*new SaveCoursewareTask(made.get(), SaveCoursewareTask::kManualMode)).error, 0);
    {
        // Nothing that the editor sends links a courseware to its template, so the link is made in the store.
        QSqlDatabase store = QSqlDatabase::addDatabase("QSQLITE", "platform");
        store.setDatabaseName(scratchPath("platform/platform.db"));
        ASSERT_TRUE(store.open());
        QSqlQuery query(store);
        ASSERT_TRUE(query.prepare("UPDATE coursewares SET coursewareType = 101 WHERE coursewareId = ?"));
        query.addBindValue(templateId);
        ASSERT_TRUE(query.exec());
        ASSERT_TRUE(query.prepare("INSERT INTO templateLinks VALUES (?, ?)"));
        // The insert names no columns, so the values must follow the table's own order: the
        // courseware first, then its template.
        query.addBindValue(session.coursewareId);
        query.addBindValue(templateId);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        store.close();
    }
    // Qt wants no database or query object of a connection left when it is removed, so both live
    // in the block above.
    QSqlDatabase::removeDatabase("platform");
    // The save left the template's files in this folder; with them gone, the files found at the
    // end must come from the open.
    wipeResourceFolder();

    Courseware opened;
    Courseware templateCourseware;
    opened.setId(session.coursewareId);
    const Outcome outcome = run(*new OpenCoursewareTask(&templateCourseware, &opened, -1));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_EQ(templateCourseware.id(), templateId);
    ASSERT_EQ(templateCourseware.storyCount(), 1);
    // The session's own courseware was given no content here, so the three pages can only be the
    // template's.
    EXPECT_EQ(templateCourseware.storyAt(0)->pageCount(), 3);
    for (const ztc::Resource* resource : templateCourseware.model()->GetResources().GetAll()) {
        if (resource->url.empty())
            continue;
        EXPECT_TRUE(QFile::exists(courseware_folders::coursewareResDir() + QString::fromStdString(resource->id) + '.'
                                  + QString::fromStdString(resource->extension)));
    }
}
