/*
 * Checks how CoursewareDownloadManager picks its cache folder, announces changes of service, and
 * removes a downloaded courseware. The manager ties a folder on disk to a storage of content rows,
 * so the removal tests set up both sides by hand and then look at each. No download runs here.
 */
#include "player/core/service_environments.h"
#include "player/view/records/courseware_storage.h"
#include "sdk/offline/courseware_download_manager.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using namespace test_support;
using ztcp::CoursewareDownloadManager;

TEST(DownloadManagerTest, AFolderThatIsNotThereGivesWayToOneInTheUsersData)
{
    const QString missing = scratchPath("missing");
    const QString own =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).absoluteFilePath("BrenmorRavinta");
    CoursewareDownloadManager first(missing);
    EXPECT_EQ(first.cacheDir(), own);
    // The missing folder must not be created as a side effect of falling back.
    EXPECT_FALSE(QFileInfo::exists(missing));
    ASSERT_TRUE(first.storage()->insertContent("5", "{}", "ann"));

    CoursewareDownloadManager second(missing);
    EXPECT_EQ(second.cacheDir(), own);
    // Both managers fell back to the same folder, so the second reads the row that the first one
    // stored.
    EXPECT_EQ(second.storage()->getContent("5", "ann"), "{}");

    ASSERT_TRUE(QDir().mkpath(scratchPath("mine")));
    EXPECT_EQ(CoursewareDownloadManager(scratchPath("mine")).cacheDir(), scratchPath("mine"));
}

TEST(DownloadManagerTest, AnnouncesEveryCallThatSwitchesTheService)
{
    CoursewareDownloadManager manager(scratchPath());
    QSignalSpy changed(&manager, &CoursewareDownloadManager::serviceChanged);
    manager.setServiceEnv(0);
    manager.setServiceLine(0);
    EXPECT_EQ(changed.count(), 0);

    // Not an environment, but the current line's addresses are given to the client again.
    manager.setServiceEnv(7);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager.serviceEnvironments()->current(), 0);
    manager.setServiceLine(2);
    manager.setServiceEnv(1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(manager.serviceEnvironments()->currentLineIndex(), 2);
    EXPECT_EQ(manager.serviceEnvironments()->current(), 1);
}

TEST(DownloadManagerTest, RemovingDeletesTheRowAndTheOwnFilesButNoFolderWithin)
{
    CoursewareDownloadManager manager(scratchPath());
    ztcp::CoursewareStorage& store = *manager.storage();
    const QDir cache(manager.cacheDir());
    // The three ids differ in what they have on disk: 5 has a file and a subfolder, 6 just a file,
    // and 7 a row without any folder.
    ASSERT_TRUE(cache.mkpath("5/keys") && cache.mkpath("6") && cache.mkpath("res"));
    writeFile((scratchDir() / "5/seg0.ts").string(), "ts");
    writeFile((scratchDir() / "6/seg0.ts").string(), "ts");
    writeFile((scratchDir() / "res/pic.png").string(), "png");
    for (const char* id : {"5", "6", "7"})
        ASSERT_TRUE(store.insertContent(id, "{}", "ann"));

    manager.remove("5");
    EXPECT_TRUE(store.getContent("5", "ann").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cache.filePath("5/seg0.ts")));
    // Only files directly in the folder are deleted. The subfolder stays, and so 5 itself stays
    // too, while 6 is empty after its file and goes.
    EXPECT_TRUE(QFileInfo::exists(cache.filePath("5/keys")));

    manager.remove("6");
    EXPECT_FALSE(QFileInfo::exists(cache.filePath("6")));
    manager.remove("7");
    EXPECT_TRUE(store.getContent("7", "ann").isEmpty()) << "without a folder";
    EXPECT_TRUE(QFileInfo::exists(cache.filePath("res/pic.png")));
}

} // namespace
