/*
 * Tests where the editor keeps its data, how preferences are saved, loaded and corrected, and how
 * the deployment sets addresses and rights. The settings are objects shared by the whole process,
 * so the fixture puts them back before and after each test. Tests that load something write a JSON
 * file into the root folder first, and a reset followed by a load stands for a restart.
 */
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_rights.h"
#include "editor/services/util/files.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace test_support;

namespace {

// Reading and writing by anyone but the owner. The execute bits are left out; the test of folders
// adds them, since on a folder they allow entering it.
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

class Settings : public testing::Test
{
protected:
    void SetUp() override { resetSettings(); }
    // Without this, the values of the last test here would reach tests outside the fixture.
    void TearDown() override { resetSettings(); }

    static QString inRoot(const QString& name) { return GlobalSettings::rootDir().absoluteFilePath(name); }

    // Overwrites settings.txt in the root folder and loads it into a fresh object, so the result
    // holds only what the text gives, with defaults for the rest.
    static UserSettings loaded(std::string_view json)
    {
        writeFile(inRoot("settings.txt").toStdString(), json);
        UserSettings settings;
        settings.load();
        return settings;
    }

    // The references outlive a reset, because it assigns to the shared objects and does not
    // replace them.
    GlobalSettings& m_global = *GlobalSettings::instance();
    UserSettings& m_user = *UserSettings::instance();
};

TEST_F(Settings, DataFoldersAppearInACleanHome)
{
    EXPECT_EQ(GlobalSettings::rootDir().dirName(), "BrenmorVelbor");
    EXPECT_EQ(GlobalSettings::logDir().path(), inRoot("log"));
    EXPECT_EQ(courseware_folders::coursewareResDir(), inRoot("res/"));
    EXPECT_EQ(GlobalSettings::tempSubDir("WebCache").path(), inRoot("temp/WebCache"));
    // The calls above have made these folders as a side effect of asking for their paths.
    for (const char* name : {"log", "res", "temp/WebCache"})
        EXPECT_TRUE(QFileInfo(inRoot(name)).isDir()) << name;
}

TEST_F(Settings, TheDataFoldersAreTheirOwnersAlone)
{
    const QString root = GlobalSettings::rootDir().absolutePath();
    // One that an older version left open to everyone is taken back too.
    ASSERT_TRUE(QFile::setPermissions(root, QFile::permissions(root) | QFile::ReadOther | QFile::ExeOther));
    // The number -1 stands for no suffix, so this makes the folder "mine" itself.
    ASSERT_TRUE(courseware_folders::prepareCourseware("mine", -1));
    // The folders are asked for again after the root was opened to others; by now the extra bits
    // must be gone.
    for (const QString& folder :
         {GlobalSettings::rootDir().absolutePath(), inRoot("mine"), GlobalSettings::resDir().absolutePath(),
          GlobalSettings::logDir().absolutePath(), GlobalSettings::tempDir().absolutePath()}) {
        EXPECT_FALSE(QFile::permissions(folder) & (kOthers | QFile::ExeGroup | QFile::ExeOther))
            << folder.toStdString();
        EXPECT_TRUE(QFile::permissions(folder) & QFile::ExeOwner) << folder.toStdString();
    }
}

TEST_F(Settings, AFolderThatCannotBeMadeFallsBackToAPrivateOne)
{
    // A plain file under the folder's name keeps the folder from being made.
    writeFile(inRoot("log").toStdString(), "in the way");
    const QFileInfo fallback(GlobalSettings::logDir().path());
    EXPECT_TRUE(fallback.isDir());
    // QFileInfo::path() gives the parent, so these checks concern the private folder that holds
    // the log folder, not the log folder itself.
    EXPECT_TRUE(fallback.path().startsWith(QDir::tempPath() + '/'));
    EXPECT_FALSE(QFile::permissions(fallback.path()) & kOthers);

    // A link that someone planted under that name is not followed.
    ASSERT_TRUE(QDir(fallback.path()).removeRecursively());
    // The link takes the place of the private folder and leads to the scratch folder. A log folder
    // must still be found, and nothing may have been written through the link.
    ASSERT_TRUE(QFile::link(scratchPath(), fallback.path()));
    EXPECT_TRUE(GlobalSettings::logDir().exists());
    EXPECT_TRUE(QDir(scratchPath()).isEmpty());
}

// A relative folder would name the working folder, where the editor writes nothing.
TEST_F(Settings, NoDataFolderLiesInTheWorkingFolderWhateverTheEnvironmentNames)
{
    // The test changes the environment of the whole process, so both values are kept for the end.
    // The table below also points into this array, which therefore has to outlive it.
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QString dataInHome = QString::fromLocal8Bit(home) + "/.local/share/BrenmorVelbor";
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME. When HOME is relative
    // too, the root moves to the temporary folder under a name with the user's id: for id 1000 it
    // ends in BrenmorVelbor-1000/BrenmorVelbor.
    const struct
    {
        const char* dataHome;
        const char* home;
        QString root;
    } cases[] = {
        {"", home, dataInHome},
        {"data", home, dataInHome},
        {".", home, dataInHome},
        {"data", "home", QDir::temp().absoluteFilePath(QStringLiteral("BrenmorVelbor-%1/BrenmorVelbor").arg(getuid()))},
    };
    for (const auto& each : cases) {
        const QString where = QStringLiteral("XDG_DATA_HOME=%1 HOME=%2").arg(each.dataHome, each.home);
        // The expected root changes within one process, so the root must be worked out from the
        // environment at each call and not kept from the first.
        qputenv("XDG_DATA_HOME", each.dataHome);
        qputenv("HOME", each.home);
        EXPECT_EQ(GlobalSettings::rootDir().path(), each.root) << qPrintable(where);
        for (const QString& path : {GlobalSettings::logDir().path(), GlobalSettings::tempDir().path(),
                                    courseware_folders::coursewareResDir(), util::snapshotTempFileName("png")})
            EXPECT_TRUE(path.startsWith(each.root + '/')) << qPrintable(where + ": " + path);
        // A hand-written setting names the working folder as its cache.
        EXPECT_EQ(loaded(R"({"cacheDirectory": "."})").currentCacheDir(), each.root) << qPrintable(where);
    }
    // The loop uses only EXPECT checks, so these lines are reached after a failure too. An ASSERT
    // there would leave the changed environment to later tests.
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", dataHome);
}

TEST_F(Settings, CoursewareFoldersStayInTheCache)
{
    using namespace courseware_folders;
    // With -1 the folder has the bare id; from 0 on the number is appended, as in abc_0.
    EXPECT_EQ(coursewareDir("abc", -1), inRoot("abc"));
    EXPECT_TRUE(prepareCourseware("abc", 0));
    // Preparing a folder that exists already succeeds as well.
    EXPECT_TRUE(prepareCourseware("abc", 0));
    EXPECT_TRUE(QFileInfo(inRoot("abc_0")).isDir());
    // Each of these ids would name the root itself or a place outside it. They give an empty path,
    // and nothing is prepared.
    for (const char* id : {"", "..", "../out", "/tmp/out"}) {
        EXPECT_EQ(coursewareDir(id, 1), "") << id;
        EXPECT_FALSE(prepareCourseware(id, 1)) << id;
    }
}

TEST_F(Settings, PreferencesSurviveARestart)
{
    m_user.windowRect = QRect(-10, 20, 1280, 800);
    m_user.viewSizes = {200, 900};
    m_user.collectionColors = QStringList{"", "#ff0000"};
    m_user.effectTipsVisible = false;
    m_user.addRecentCourseware({"7", "光合作用", 3, 2, "school", "s3cret-sign", "callback", true, "publish", "12"});
    // An existing folder is accepted, and the missing one after it does not displace it. The
    // change waits for the next start: the resources stay in the root now and move only after the
    // load below.
    m_user.setNewCacheDir(scratchPath());
    m_user.setNewCacheDir(scratchPath("missing"));
    EXPECT_EQ(GlobalSettings::resDir().path(), inRoot("res"));

    // The file exists beforehand and is open to everyone, so saving has to narrow its permissions
    // and not just create it well.
    QFile::setPermissions(toQString(writeFile(inRoot("settings.txt").toStdString(), "{}")), QFile::Permissions(0x7777));
    ASSERT_TRUE(m_user.save());
    EXPECT_FALSE(QFile::permissions(inRoot("settings.txt")) & kOthers);
    // A sign is a secret: the platform gives a new one to the user whose id is kept.
    EXPECT_EQ(readFile(inRoot("settings.txt").toStdString()).find("sign"), std::string::npos);

    // Clears the values in memory, so that what follows can come only from the saved file.
    resetSettings();
    m_user.load();
    EXPECT_EQ(m_user.windowRect, QRect(-10, 20, 1280, 800));
    EXPECT_EQ(m_user.viewSizes, QList<int>({200, 900}));
    EXPECT_EQ(m_user.collectionColors, QStringList({"", "#ff0000"}));
    EXPECT_FALSE(m_user.effectTipsVisible);
    EXPECT_EQ(m_user.previewScale, -1);
    EXPECT_EQ(GlobalSettings::resDir().path(), scratchPath("res"));
    // The log folder does not follow the cache to its new place.
    EXPECT_EQ(GlobalSettings::logDir().path(), inRoot("log"));
    ASSERT_EQ(m_user.recentCoursewares.size(), 1);
    const OpenCoursewareArgs& args = m_user.recentCoursewares.first();
    EXPECT_EQ(QStringList({args.coursewareName, args.tenantId, args.userId, args.callbackUrl, args.publishUrl}),
              QStringList({"光合作用", "school", "12", "callback", "publish"}));
    EXPECT_TRUE(args.userSign.isEmpty());
    // The sign that older versions kept still reads, so that their last coursewares open as before.
    EXPECT_EQ(loaded(R"({"recentCoursewares": [{"id": "9", "user_sign": "old"}]})").recentCoursewares.value(0).userSign,
              "old");
    // Version and environment are kept with the entry, whereas preview is off after a load.
    EXPECT_EQ(std::tuple(args.version, args.env, args.preview), std::tuple(3, 2, false));
}

TEST_F(Settings, DamagedValuesAreCorrected)
{
    // The text breaks off, so none of it is used and the limit keeps its default of 512.
    EXPECT_EQ(loaded(R"({"canvasScale": 50, )").videoCompressLimit, 512);

    const UserSettings odd = loaded(R"({"canvasScale": 24, "videoCompressLimit": 1025, "viewSizes": 3,
        "cacheDirectory": "/no/such/folder", "recentCoursewares": [{"id": ""}, 5, {"id": "9"}]})");
    // A scale of 24 is refused: it becomes 100 and the adaptive scale is on. The accepted 200
    // further down switches the adaptive scale off.
    EXPECT_EQ(std::tuple(odd.canvasScale, odd.adaptiveScale, odd.previewScale), std::tuple(100, true, 100));
    // A limit just above 1024 becomes 500, which is not the default of 512.
    EXPECT_EQ(odd.videoCompressLimit, 500);
    EXPECT_TRUE(odd.effectTipsVisible);
    EXPECT_EQ(odd.currentCacheDir(), GlobalSettings::rootDir().path());
    // The entry with an empty id and the bare number are dropped; only "9" is left.
    EXPECT_EQ(odd.recentCoursewares.size(), 1);
    // File dialogs open where the user keeps files, never in the program's working folder.
    EXPECT_EQ(odd.previousDir, UserSettings::defaultFileDir());
    EXPECT_EQ(loaded(R"({"previousDir": "/no/such/folder"})").previousDir, UserSettings::defaultFileDir());
    EXPECT_TRUE(QFileInfo(UserSettings::defaultFileDir()).isDir());
    EXPECT_NE(UserSettings::defaultFileDir(), QDir::currentPath());
    const QString kept = GlobalSettings::rootDir().path();
    // A folder that exists is taken over, so the default above came from the missing folder and
    // not from ignoring the setting.
    EXPECT_EQ(loaded(QStringLiteral(R"({"previousDir": "%1"})").arg(kept).toStdString()).previousDir, kept);

    const UserSettings extreme = loaded(R"({"canvasScale": 200, "videoCompressLimit": 1024})");
    EXPECT_EQ(std::tuple(extreme.canvasScale, extreme.adaptiveScale, extreme.videoCompressLimit),
              std::tuple(200, false, 1024));
}

TEST_F(Settings, TheRecentListKeepsTwentyDistinctCoursewares)
{
    OpenCoursewareArgs args;
    // The newest goes to the front. After 21 additions id 1 has dropped out, and the list runs
    // from 21 down to 2.
    for (int id = 1; id <= 21; ++id) {
        args.coursewareId = QString::number(id);
        m_user.addRecentCourseware(args);
    }
    // Index 5 holds id 16, which moves to the front without a second entry, so 20 remain and 2 is
    // still last. The argument lies in the very list that the call rearranges, so it must not be
    // read once its place has changed.
    m_user.addRecentCourseware(m_user.recentCoursewares[5]);
    ASSERT_EQ(m_user.recentCoursewares.size(), 20);
    EXPECT_EQ(m_user.recentCoursewares.first().coursewareId, "16");
    EXPECT_EQ(m_user.recentCoursewares.last().coursewareId, "2");
}

TEST_F(Settings, TheEnvironmentChoosesAddressesAndWidgets)
{
    m_global = GlobalSettings(ztcb::Deployment::fromJson(
        R"({"platformUrl": "https://a.example.org/", "environments": {"test": {"platformUrl": "https://qa.example.org/"}}})"));
    m_global.selectEnvironment(2);
    // There is no environment 5, so the choice of 2, the test environment, stands.
    m_global.selectEnvironment(5);
    // An address given here replaces the derived one, while an empty one leaves it: mergeUrl
    // changes and editorUrl does not.
    writeFile(inRoot("service_settings.txt").toStdString(),
              R"({"mergeUrl": "https://m.example.org/", "editorUrl": ""})");
    m_user.loadServiceUrls();
    EXPECT_EQ(m_global.currentUrls().editorUrl, "https://qa.example.org/v5/editor_contents/");
    EXPECT_EQ(m_global.currentUrls().mergeUrl, "https://m.example.org/");
    EXPECT_EQ(m_global.currentUrls().apiSld, "https://qa");
    EXPECT_EQ(m_user.widgetPackageName("PPT").name, "com.brenmor.widget.ppt-yz");
    EXPECT_EQ(m_user.widgetPackageName("quiz").name, "com.brenmor.widget.exercise");
    EXPECT_EQ(m_user.widgetPackageName("quiz").version, "0.0.1");

    m_global.selectEnvironment(0);
    // The replaced address belonged to the environment chosen when it was loaded; environment 0
    // has the one derived from its platform.
    EXPECT_EQ(m_global.currentUrls().mergeUrl, "https://a.example.org/");
    m_user.tenantId = "CLASS_TYV";
    EXPECT_EQ(m_user.widgetBusinessType(), 2);
}

TEST_F(Settings, RightsFollowTheDeployment)
{
    // The two lists grant separate rights: 5 may export but not edit the library, and an id in
    // neither list, such as 0, gets nothing.
    const ztcb::ScopedDeployment scope(ztcb::Deployment::fromJson(R"({"libraryEditors": [4], "videoExporters": [5]})"));
    EXPECT_TRUE(UserRights::isEditorOfResLib(4));
    EXPECT_FALSE(UserRights::isEditorOfResLib(5));
    EXPECT_TRUE(UserRights::isEditorOfExporter(5));
    EXPECT_FALSE(UserRights::isEditorOfExporter(0));
}

} // namespace
