#include "editor/document/resources/resource_library.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/get_common_library_user_sign_task.h"
#include "editor/packaging/import_material_files_task.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/loopback_server.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace packaging_test;

TEST(GetCommonLibraryUserSign, StoresTheSignOfASharedLibraryAndKeepsTheOldOneWhenRefused)
{
    PlatformSession session;
    UserSettings& user = *UserSettings::instance();
    const GlobalSettings::LibraryIds& ids = GlobalSettings::instance()->currentLibraryIds();
    for (const QString& library : {ids.resourceLibraryId, ids.effectLibraryId}) {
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
        if (bytes.isNull())
            return;
        QFile file(library.resourceLocalFileName(QString::fromStdString(id)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray localBytes(const QString& id) const
    {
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
    addRecord("aaaa0001", {}, "never uploaded", 14);
    addRecord("aaaa0002", "/files/b", "uploaded", 8);
    addRecord("aaaa0003", "/files/c", "stale", 5000);
    addRecord("aaaa0004", "/files/d", {}, 12);
    const Outcome outcome = run(*new ImportMaterialFilesTask(
        courseware.get(), &library, {"aaaa0001", "aaaa0002", "unknown", "aaaa0003", "aaaa0004"}));
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    ResourceManager& store = *courseware->resourceManager();
    for (const char* id : {"aaaa0001", "aaaa0002", "aaaa0003", "aaaa0004"}) {
        ASSERT_TRUE(store.contains(id)) << id;
        EXPECT_EQ(store.resourceById(id)->name, std::string("name of ") + id);
    }
    EXPECT_FALSE(store.contains("unknown"));
    EXPECT_EQ(localBytes("aaaa0002"), "uploaded");
    EXPECT_EQ(localBytes("aaaa0003"), "downloaded c");
    EXPECT_EQ(localBytes("aaaa0004"), "downloaded d");
}

TEST_F(MaterialImport, FailsForAResourceWithoutFileOrWithAnUnsafeName)
{
    addRecord("bbbb0001", {}, {}, 10);
    Outcome outcome = run(*new ImportMaterialFilesTask(courseware.get(), &library, {"bbbb0001"}));
    EXPECT_EQ(outcome.error, ImportMaterialFilesTask::kImportFailed);
    EXPECT_EQ(outcome.message, "Failed to import material files.");
    EXPECT_FALSE(courseware->resourceManager()->contains("bbbb0001"));

    // A record named to leave the folder is neither fetched nor read.
    addRecord("../bbbb0002", "/files/x", {}, 10);
    outcome = run(*new ImportMaterialFilesTask(courseware.get(), &library, {"../bbbb0002"}));
    EXPECT_EQ(outcome.error, ImportMaterialFilesTask::kImportFailed);
    EXPECT_FALSE(QFile::exists(GlobalSettings::resDir().absoluteFilePath("../bbbb0002.txt")));
}
