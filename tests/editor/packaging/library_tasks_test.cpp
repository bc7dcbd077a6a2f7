/*
 * Runs the tasks around the shared resource library against a platform session: getting a user's
 * sign, importing materials into a courseware, and pulling and pushing the library. A pull
 * replaces the local content and sets both version numbers; a push saves a new version and is
 * refused when the platform has one that the library has not seen. Saving needs a sign, which is
 * kept in the user settings, so several tests clear or spoil it first. Helpers wrap a pull, a push
 * and a foreign save, so that two libraries can play two editors.
 */
#include "editor/document/resources/resource_library.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/library/get_common_library_user_sign_task.h"
#include "editor/packaging/library/import_material_files_task.h"
#include "editor/packaging/library/pull_resource_library_task.h"
#include "editor/packaging/library/push_resource_library_task.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/response.h"

#include <QFile>

#include <optional>

#include <gtest/gtest.h>

using namespace packaging_test;

TEST(GetCommonLibraryUserSign, StoresTheSignOfASharedLibraryAndKeepsTheOldOneWhenRefused)
{
    PlatformSession session;
    UserSettings& user = *UserSettings::instance();
    const GlobalSettings::LibraryIds& ids = GlobalSettings::instance()->currentLibraryIds();
    for (const QString& library : {ids.resourceLibraryId, ids.effectLibraryId}) {
        // Cleared first, so that a sign found afterwards must come from the task.
        user.setUserSign(library, {});
        ASSERT_EQ(run(*new GetCommonLibraryUserSignTask(library)).error, 0) << library.toStdString();
        EXPECT_FALSE(user.userSign(library).isEmpty());
    }
    EXPECT_NE(user.userSign(ids.resourceLibraryId), user.userSign(ids.effectLibraryId));

    // An ordinary courseware is no shared library: the platform refuses, and the stored sign stays.
    user.setUserSign(session.coursewareId, "kept");
    const Outcome refused = run(*new GetCommonLibraryUserSignTask(session.coursewareId));
    EXPECT_NE(refused.error, 0);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(user.userSign(session.coursewareId), "kept");

    // A user whom the deployment does not list as a library editor gets no sign.
    user.editorUser = "2";
    user.setUserSign(ids.resourceLibraryId, {});
    EXPECT_NE(run(*new GetCommonLibraryUserSignTask(ids.resourceLibraryId)).error, 0);
    EXPECT_TRUE(user.userSign(ids.resourceLibraryId).isEmpty());
}

namespace {

/// A library in the shared resource folder, with a server that hands out files by their path.
struct MaterialImport : testing::Test
{
    // Points the library at the resource folder and the download address at the local server. A
    // record's url is a path on that server, and the answer names its last part: "/files/c" yields
    // "downloaded c", which tells a fetched file from one that was already here.
    MaterialImport()
    {
        library.setRootDir(GlobalSettings::resDir().absolutePath());
        files->Get("/files/(.*)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("downloaded " + request.matches[1].str(), "application/octet-stream");
        });
        files.start();
        GlobalSettings::instance()->currentUrls().resourceUrl = QString::fromStdString(files.url(""));
    }

    /// A record of the library; its file is written when `bytes` are given.
    void addRecord(const std::string& id, const std::string& url, const QByteArray& bytes, int size)
    {
        ztc::Resource resource;
        resource.id = id;
        resource.extension = "txt";
        resource.name = "name of " + id;
        resource.url = url;
        resource.size = size;
        library.value()->Add(resource);
        // Null, not empty, means that there is no file: {} leaves the record alone, while an empty
        // but non-null array would create an empty file. The recorded size is given separately and
        // need not match the bytes.
        if (bytes.isNull())
            return;
        QFile file(library.resourceLocalFileName(QString::fromStdString(id)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray localBytes(const QString& id) const
    {
        // A file that is missing and one that is empty both come back as empty bytes.
        QFile file(library.resourceLocalFileName(id));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    PlatformSession session;
    test_support::LoopbackServer files;
    ResourceLibrary library;
    std::unique_ptr<Courseware> courseware = makeCourseware(session.coursewareId, 1);
};

} // namespace

TEST_F(MaterialImport, AddsWhatIsHereAndDownloadsTheRest)
{
    // Four cases in a row: a local file without a url; a local file whose 8 bytes match its
    // record; a local file of 5 bytes where the record says 5000; and no local file at all. The
    // first two are taken as they are, the last two are downloaded.
    addRecord("aaaa0001", {}, "never uploaded", 14);
    addRecord("aaaa0002", "/files/b", "uploaded", 8);
    addRecord("aaaa0003", "/files/c", "stale", 5000);
    addRecord("aaaa0004", "/files/d", {}, 12);
    // An id that the library does not know is passed over and does not fail the import.
    const Outcome outcome = run(*new ImportMaterialFilesTask(
        courseware.get(), &library, {"aaaa0001", "aaaa0002", "unknown", "aaaa0003", "aaaa0004"}));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    ResourceManager& store = *courseware->resourceManager();
    for (const char* id : {"aaaa0001", "aaaa0002", "aaaa0003", "aaaa0004"}) {
        ASSERT_TRUE(store.contains(id)) << id;
        EXPECT_EQ(store.resourceById(id)->name, std::string("name of ") + id);
    }
    EXPECT_FALSE(store.contains("unknown"));
    // Would read "downloaded b" if the file had been fetched in spite of its matching size.
    EXPECT_EQ(localBytes("aaaa0002"), "uploaded");
    // The download replaces the stale file, and its 12 bytes are accepted although the record says
    // 5000.
    EXPECT_EQ(localBytes("aaaa0003"), "downloaded c");
    EXPECT_EQ(localBytes("aaaa0004"), "downloaded d");
}

TEST_F(MaterialImport, AFailedDownloadFailsTheImportAndKeepsWhatWasAdded)
{
    addRecord("cccc0001", {}, "never uploaded", 14);
    // The server has no route for this path, so the download fails.
    addRecord("cccc0002", "/nowhere/x", {}, 12);
    // The failing id comes first, which shows that the other one is still added and is not taken
    // back when the import ends in an error.
    const Outcome outcome = run(*new ImportMaterialFilesTask(courseware.get(), &library, {"cccc0002", "cccc0001"}));
    EXPECT_NE(outcome.error, 0);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_TRUE(courseware->resourceManager()->contains("cccc0001"));
    EXPECT_FALSE(courseware->resourceManager()->contains("cccc0002"));
    EXPECT_FALSE(QFile::exists(library.resourceLocalFileName("cccc0002")));
}

TEST_F(MaterialImport, FailsForAResourceWithoutFileOrWithAnUnsafeName)
{
    // Neither a file nor a url: there is nothing to add and nowhere to fetch it from.
    addRecord("bbbb0001", {}, {}, 10);
    Outcome outcome = run(*new ImportMaterialFilesTask(courseware.get(), &library, {"bbbb0001"}));
    EXPECT_EQ(outcome.error, ImportMaterialFilesTask::kImportFailed);
    EXPECT_EQ(outcome.message, "Failed to import material files.");
    EXPECT_FALSE(courseware->resourceManager()->contains("bbbb0001"));

    // A record named to leave the folder is neither fetched nor read.
    addRecord("../bbbb0002", "/files/x", {}, 10);
    // The url is one that the server would answer, so a failure here comes from the id and not
    // from the download.
    outcome = run(*new ImportMaterialFilesTask(courseware.get(), &library, {"../bbbb0002"}));
    EXPECT_EQ(outcome.error, ImportMaterialFilesTask::kImportFailed);
    EXPECT_FALSE(QFile::exists(GlobalSettings::resDir().absoluteFilePath("../bbbb0002.txt")));
}

namespace {

/// Stores the text as the newest editor content of the shared resource library, as another editor's push would.
void storeLibraryContent(Transport& transport, const QString& content)
{
    const QString id = GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
    // The sign comes first, as the save is made in this user's name. The editor is then taken over
    // and the content saved, in that order, with a wait for the answer after either call.
    ASSERT_EQ(run(*new GetCommonLibraryUserSignTask(id)).error, 0);
    // Empty until the handler has run, which lets the wait tell an answer that has not come from
    // one that reports an error.
    std::optional<ztcb::Response> kicked;
    std::optional<ztcb::Response> saved;
    transport.kickCoursewareEditor(id, ztcb::ResponseHandler([&](auto&, const ztcb::Response& r) { kicked = r; }));
    ASSERT_TRUE(test_support::spinUntil([&] { return kicked.has_value(); }));
    transport.saveEditorCourseware(id, content, "manual",
                                   ztcb::ResponseHandler([&](auto&, const ztcb::Response& r) { saved = r; }));
    ASSERT_TRUE(test_support::spinUntil([&] { return saved.has_value(); }));
    ASSERT_EQ(saved->status, 0) << saved->message.toStdString();
}

Outcome pull(ResourceLibrary& library)
{
    PullResourceLibraryTask task(&library);
    return run(task);
}

} // namespace

TEST(PullResourceLibrary, TakesThePlatformsLibraryAndKeepsItsOwnWhenTheContentDoesNotRead)
{
    PlatformSession session;
    const QString id = GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
    // Without a stored sign the pull has to get one itself, which is checked after the first pull.
    UserSettings::instance()->setUserSign(id, {});
    ResourceLibrary library;
    // A local change that the pull is expected to drop: afterwards the folder count is 0 and the
    // modified flag is off.
    library.value()->GetDir().AddSub("Local");
    library.modified = true;

    // The library starts empty at version 1.
    ASSERT_EQ(pull(library).error, 0);
    EXPECT_FALSE(UserSettings::instance()->userSign(id).isEmpty());
    EXPECT_EQ(library.value()->GetDir().GetSubCount(), 0);
    EXPECT_EQ(library.baseVersion, 1);
    EXPECT_EQ(library.latestVersion, 1);
    EXPECT_FALSE(library.modified);

    ResourceLibrary theirs;
    theirs.value()->GetDir().AddSub("Shared")->AddFile(ztc::ResourceFile("abc", "", ""));
    // Saved on top of version 1, so the next pull arrives at version 2.
    storeLibraryContent(session.transport, theirs.toXml());
    ASSERT_EQ(pull(library).error, 0);
    EXPECT_NE(library.dirByPath("\\root\\Shared"), nullptr);
    EXPECT_EQ(library.baseVersion, 2);
    EXPECT_EQ(library.latestVersion, 2);

    library.value()->GetDir().AddSub("Mine");
    library.modified = true;
    const QString before = library.toXml();
    // The platform accepts any text, so the fault shows up when the pull reads it. Content,
    // versions and the modified flag must then be as they were before, since a half-applied pull
    // would lose the user's own changes.
    storeLibraryContent(session.transport, "this is not a library");
    const Outcome refused = pull(library);
    EXPECT_EQ(refused.error, PullResourceLibraryTask::kPullFailed);
    EXPECT_EQ(refused.message, "Failed to pull.");
    EXPECT_EQ(library.toXml(), before);
    EXPECT_EQ(library.baseVersion, 2);
    EXPECT_EQ(library.latestVersion, 2);
    EXPECT_TRUE(library.modified);
}

namespace {

Outcome push(ResourceLibrary& library, bool forced = false)
{
    return run(*new PushResourceLibraryTask(&library, forced));
}

/// A library in the shared resource folder, pulled from the platform.
std::unique_ptr<ResourceLibrary> pulledLibrary()
{
    auto library = std::make_unique<ResourceLibrary>();
    library->setRootDir(GlobalSettings::resDir().absolutePath());
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_EQ(pull(*library).error, 0);
    return library;
}

/// Adds a file of its own to the library's root folder and answers its id.
QString addUsedFile(ResourceLibrary& library, const QByteArray& bytes)
{
    const QString path = test_support::scratchPath(QStringLiteral("material.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before the library adds it, so that the bytes are on disk and not in the buffer of
    // QFile when the file is read.
    file.close();
    const QString id = library.add(path, ztc::ResourceLocation::Local).id();
    // The entry in the folder tree is what makes the resource count as used; a push drops a record
    // that has none.
    library.addResourceFile(library.value()->GetDir(), ztc::ResourceFile(id.toStdString(), "", ""));
    return id;
}

} // namespace

TEST(PushResourceLibrary, UploadsWhatIsUsedAndSavesANewVersionThatAnotherEditorPulls)
{
    PlatformSession session;
    std::unique_ptr<ResourceLibrary> mine = pulledLibrary();
    const QString used = addUsedFile(*mine, "used by a record");
    ztc::Resource unused;
    unused.id = "0123456789abcdef0123456789abcdef";
    unused.extension = "txt";
    // The id of the unused record stands in the third field, as a tag, while the entry itself
    // refers to "other".
    mine->value()->Add(unused);
    // Tags do not count as use.
    mine->value()->GetDir().AddSub("Tagged")->AddFile(ztc::ResourceFile("other", "", unused.id));
    // A record named to leave the folder is never read for an upload.
    ztc::Resource outside;
    outside.id = "../outside";
    outside.extension = "txt";
    mine->value()->Add(outside);
    // This record has an entry in the tree, so it counts as used and stays in the library, but its
    // url is still empty after the push.
    mine->value()->GetDir().AddFile(ztc::ResourceFile(outside.id, "", ""));

    const Outcome pushed = push(*mine);
    ASSERT_EQ(pushed.error, 0) << pushed.message.toStdString();
    EXPECT_FALSE(mine->contains(QString::fromStdString(unused.id)));
    ASSERT_TRUE(mine->contains(used));
    const std::string url = mine->resourceById(used)->url;
    EXPECT_FALSE(url.empty());
    EXPECT_TRUE(mine->resourceById("../outside")->url.empty());
    EXPECT_EQ(mine->baseVersion, 2);
    EXPECT_EQ(mine->latestVersion, 2);
    EXPECT_FALSE(mine->modified);

    // A second library, filled from the platform alone, has to end up with the same content and
    // the same url.
    std::unique_ptr<ResourceLibrary> theirs = pulledLibrary();
    EXPECT_EQ(theirs->toXml(), mine->toXml());
    EXPECT_EQ(theirs->resourceById(used)->url, url);
}

TEST(PushResourceLibrary, APushOverANewerVersionIsRefusedOnceAndAForcedOneReplaces)
{
    PlatformSession session;
    // Both start from version 1; the push of the first makes version 2 without the second knowing.
    std::unique_ptr<ResourceLibrary> first = pulledLibrary();
    std::unique_ptr<ResourceLibrary> second = pulledLibrary();
    first->value()->GetDir().AddSub("First");
    ASSERT_EQ(push(*first).error, 0);

    second->value()->GetDir().AddSub("Second");
    second->modified = true;
    const Outcome refused = push(*second);
    EXPECT_EQ(refused.error, PushResourceLibraryTask::kNewerVersion);
    EXPECT_EQ(refused.message, "Failed to push. Exist latest version.");
    // The refusal records that version 2 exists but leaves the base at 1, as its content has not
    // been taken over. This is what lets the next plain push through.
    EXPECT_EQ(second->latestVersion, 2);
    EXPECT_EQ(second->baseVersion, 1);
    EXPECT_TRUE(second->modified);

    // Once the newer version is known, a plain push replaces it; so does a forced one at any time.
    ASSERT_EQ(push(*second).error, 0);
    EXPECT_EQ(second->baseVersion, 3);
    first->value()->GetDir().AddSub("Forced");
    // The first library still has base 2 while the platform is at 3, the state in which a plain
    // push was refused above. Forced, it saves version 4 at once.
    ASSERT_EQ(push(*first, true).error, 0);
    EXPECT_EQ(first->baseVersion, 4);
    std::unique_ptr<ResourceLibrary> third = pulledLibrary();
    EXPECT_NE(third->dirByPath("\\root\\Forced"), nullptr);
    // A push replaces the whole content and merges nothing, so the folder of the second library is
    // gone.
    EXPECT_EQ(third->dirByPath("\\root\\Second"), nullptr);
}

TEST(PushResourceLibrary, FailureTextsKeepTheFirstHundredCharacters)
{
    // No library is needed, because the task is not run and just formats a message.
    PushResourceLibraryTask task(nullptr, false);
    EXPECT_EQ(task.formatErrorMessage(PushResourceLibraryTask::kSignRefused, QString(150, 'x')),
              "Failed to push. " + QString(100, 'x'));
}

TEST(PushResourceLibrary, ARefusedSignIsClearedAndTheLibraryStaysChanged)
{
    PlatformSession session;
    std::unique_ptr<ResourceLibrary> library = pulledLibrary();
    const QString id = GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
    library->value()->GetDir().AddSub("Unsaved");
    library->modified = true;
    for (const bool forced : {false, true}) {
        // Set again on every pass, since a refused sign may have been cleared by the pass before.
        UserSettings::instance()->setUserSign(id, "no longer accepted");
        const Outcome refused = push(*library, forced);
        EXPECT_NE(refused.error, 0) << forced;
        EXPECT_TRUE(refused.message.startsWith("Failed to push. ")) << refused.message.toStdString();
        // Changes that did not reach the platform must still count as unsaved, whether or not the
        // push was forced.
        EXPECT_TRUE(library->modified);
        EXPECT_EQ(library->baseVersion, 1);
        EXPECT_EQ(library->latestVersion, 1);
    }
    // The version check clears a refused sign, so that the next pull or merge fetches a new one.
    UserSettings::instance()->setUserSign(id, "no longer accepted");
    const Outcome refused = push(*library);
    EXPECT_EQ(refused.error, PushResourceLibraryTask::kRequestFailed);
    EXPECT_TRUE(refused.message.startsWith("Failed to push. ")) << refused.message.toStdString();
    EXPECT_FALSE(refused.message.contains("2127560623")) << refused.message.toStdString();
    EXPECT_TRUE(UserSettings::instance()->userSign(id).isEmpty());

    // Works again without further help, as the cleared sign makes the pull fetch a new one. It
    // also discards the local folder that could not be pushed.
    ASSERT_EQ(pull(*library).error, 0);
    EXPECT_EQ(library->dirByPath("\\root\\Unsaved"), nullptr);
}
