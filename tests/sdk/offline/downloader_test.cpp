/*
 * Downloads coursewares into a scratch cache and checks the files, the stored rows, the progress
 * and the finish code. DownloaderTest works against a running local platform with a really
 * published lesson, and in two tests stops that platform and opens the result in a player, so
 * anything not downloaded would show. HostileServiceTest replaces the platform with a service
 * whose replies and resource lists the test writes itself. In both, download() starts the work,
 * waits for the finished signal and turns the outcome into one number.
 */
#include "base/deployment.h"
#include "player/core/player_settings.h"
#include "player/view/records/courseware_storage.h"
#include "sdk/offline/courseware_download_manager.h"
#include "sdk/offline/courseware_downloader.h"
#include "tests/player/support/content_service.h"
#include "tests/player/support/player_test.h"
#include "tests/sdk/offline/published_lesson.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

using namespace ztcp;
using namespace test_support;
using offline_test::PublishedLesson;

constexpr char kUserId[] = "7";

class DownloaderTest : public player_test::PlayerTest
{
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // publish is noted here and the test body still runs.
    DownloaderTest() { EXPECT_TRUE(lesson.publish()); }

    /// The finish code.
    int download()
    {
        // The spy lives as long as the test, so the count beforehand tells this ending from
        // earlier ones. A refused start gives -1 and an ending that never came -2; neither can
        // pass for the success code 0.
        const int before = finished.count();
        if (!downloader.download(RunningPlatform::kTenant, lesson.playSign(), kUserId, lesson.id))
            return -1;
        return spinUntil(finished, before + 1) ? finished.last()[0].toInt() : -2;
    }

    // Files directly in the courseware's folder, without those in subfolders. QDir sorts them by
    // name, so two lists can be compared as they are.
    QStringList ownFiles() const { return QDir(manager.cacheDir() + '/' + lesson.id).entryList(QDir::Files); }

    // The order of these members matters: the lesson needs the running platform, the downloader
    // the manager, and the spies the downloader.
    RunningPlatform platform;
    PublishedLesson lesson{platform};
    CoursewareDownloadManager manager{scratchPath()};
    CoursewareDownloader downloader{&manager};
    QSignalSpy progress{&downloader, &CoursewareDownloader::progress};
    QSignalSpy finished{&downloader, &CoursewareDownloader::finished};
};

TEST_F(DownloaderTest, AWebWidgetsPageComesAlongAndIsWhatTheWidgetShowsOffline)
{
    PublishedLesson withWidget{platform};
    ASSERT_TRUE(withWidget.publish(true));
    ASSERT_TRUE(downloader.download(RunningPlatform::kTenant, withWidget.playSign(), kUserId, withWidget.id));
    ASSERT_TRUE(spinUntil(finished));
    ASSERT_EQ(finished[0][0].toInt(), 0) << finished[0][1].toString().toStdString();
    const QString page = manager.cacheDir() + '/' + withWidget.id + "/widget_put-in-order.html";
    const RunningPlatform::Reply served = platform.send("GET", "/widgets/put-in-order");
    ASSERT_EQ(served.httpStatus, 200);
    EXPECT_EQ(QString::fromStdString(readFile(page.toStdString())).toUtf8(), served.body);

    // From here on the page can come only from the cache folder.
    platform.stop();
    createPlayer();
    // Content rows are kept per user, so the player must carry the id that the download was made
    // for.
    player->settings()->setUserId(kUserId);
    EXPECT_TRUE(player->offlineWidgetPage(PublishedLesson::kWidgetKey).isEmpty()) << "nothing is open";
    ASSERT_TRUE(player->openOffline(withWidget.id));
    EXPECT_EQ(player->offlineWidgetPage(PublishedLesson::kWidgetKey), page);
    EXPECT_TRUE(player->offlineWidgetPage("another").isEmpty());
}

TEST_F(DownloaderTest, ADownloadedCoursewarePlaysWithoutThePlatform)
{
    ASSERT_TRUE(downloader.download(RunningPlatform::kTenant, lesson.playSign(), kUserId, lesson.id));
    // A second call while the first is running is refused, and the running download goes on to
    // finish normally.
    EXPECT_FALSE(downloader.download(RunningPlatform::kTenant, lesson.playSign(), kUserId, lesson.id));
    ASSERT_TRUE(spinUntil(finished));
    ASSERT_EQ(finished[0][0].toInt(), 0) << finished[0][1].toString().toStdString();
    EXPECT_TRUE(finished[0][2].toDateTime().isValid());
    QList<int> percents;
    for (const QList<QVariant>& each : progress)
        percents.append(each[0].toInt());
    EXPECT_EQ(percents.first(), 5);
    EXPECT_TRUE(percents.contains(10));
    // The last two reports must be 95 and then 100. Between 10 and 95 the steps are left open, as
    // they depend on the files.
    EXPECT_EQ(percents.mid(percents.size() - 2), (QList<int>{95, 100}));
    const QStringList own = ownFiles();
    EXPECT_FALSE(own.filter(QRegularExpression("\\.ts$")).isEmpty()) << own.join(' ').toStdString();
    EXPECT_EQ(own.filter(QRegularExpression("\\.key$")).size(), 1) << own.join(' ').toStdString();

    platform.stop();
    createPlayer();
    player->settings()->setUserId(kUserId);
    QSignalSpy loads(player.get(), &Player::loadFinished);
    QSignalSpy errors(player.get(), &Player::error);
    QSignalSpy played(player.get(), &Player::playFinished);
    ASSERT_TRUE(player->openOffline(lesson.id));
    ASSERT_EQ(loads.count(), 1);
    ASSERT_EQ(loads[0][0].toInt(), 0) << loads[0][1].toString().toStdString();
    EXPECT_TRUE(player->isOffline());
    // Two pages of 1500 ms make 3000 ms, which double speed plays in about 1.5 s.
    EXPECT_EQ(player->duration(), 2 * PublishedLesson::kPageMs);
    // Loading the courseware does not yet make its first page ready, so play() waits for that.
    ASSERT_TRUE(spinUntil([&] { return player->isCurrentPageReady(); }));
    player->setSpeed(2.0);
    player->play();
    ASSERT_TRUE(spinUntil(played));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(player->position(), player->duration());
}

TEST_F(DownloaderTest, ADownloadAgainFetchesOnlyWhatIsMissing)
{
    ASSERT_EQ(download(), 0);
    const QStringList files = ownFiles();
    // Guards the indexes below: files[0] is kept as the witness and files[1] is deleted.
    ASSERT_GE(files.size(), 2);
    const QString dir = manager.cacheDir() + '/' + lesson.id + '/';
    const QDateTime kept = QFileInfo(dir + files[0]).lastModified();
    ASSERT_TRUE(QFile::remove(dir + files[1]));

    ASSERT_EQ(download(), 0);
    EXPECT_EQ(ownFiles(), files);
    // An unchanged modification time shows that the kept file was not written again.
    EXPECT_EQ(QFileInfo(dir + files[0]).lastModified(), kept);
}

TEST_F(DownloaderTest, ACancelledDownloadEndsSilentlyAndCanStartAgain)
{
    ASSERT_TRUE(downloader.download(RunningPlatform::kTenant, lesson.playSign(), kUserId, lesson.id));
    // Waits for a first report so that cancel() meets a download that is really under way.
    ASSERT_TRUE(spinUntil([&] { return !progress.isEmpty(); }));
    downloader.cancel();
    EXPECT_FALSE(downloader.isBusy());
    // A finish that was already queued when cancel() came would be delivered here and counted.
    drainEvents();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(download(), 0);
}

TEST_F(DownloaderTest, RemovingKeepsTheSharedFilesAndTheSharedFoldersCannotBeNamed)
{
    ASSERT_EQ(download(), 0);
    const QStringList shared = QDir(manager.cacheDir() + "/res").entryList(QDir::Files);
    EXPECT_FALSE(shared.isEmpty());
    // The first two name folders the cache uses for itself, the next two lead out of or below a
    // courseware's folder, and an empty id would mean the cache folder itself. Both the download
    // and the removal have to leave them alone.
    for (const char* id : {"res", "temp", "..", "a/b", ""}) {
        EXPECT_FALSE(downloader.download(RunningPlatform::kTenant, lesson.playSign(), kUserId, id)) << id;
        manager.remove(id);
    }
    EXPECT_EQ(QDir(manager.cacheDir() + "/res").entryList(QDir::Files), shared);

    // With the real id the folder and the row go, but the files in res stay, since other
    // coursewares may use them.
    manager.remove(lesson.id);
    EXPECT_FALSE(QFileInfo::exists(manager.cacheDir() + '/' + lesson.id));
    EXPECT_TRUE(manager.storage()->getContent(lesson.id, kUserId).isEmpty());
    EXPECT_EQ(QDir(manager.cacheDir() + "/res").entryList(QDir::Files), shared);
}

TEST_F(DownloaderTest, ALineChangedWhileTheListIsFetchedFetchesItAgain)
{
    bool changed = false;
    QObject::connect(&downloader, &CoursewareDownloader::progress, &downloader, [&](int percent) {
        // std::exchange returns the old value, so the line changes only at the first 5 percent.
        // The repeated fetch reports 5 again and must not switch once more.
        if (percent == 5 && !std::exchange(changed, true))
            manager.setServiceLine(1);
    });
    ASSERT_EQ(download(), 0);
    // Two reports of 5 mean that the list was fetched twice, within a single download that
    // finishes once.
    EXPECT_EQ(std::count_if(progress.begin(), progress.end(), [](const QList<QVariant>& each) { return each[0] == 5; }),
              2);
    EXPECT_EQ(finished.count(), 1);
    drainEvents();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(DownloaderTest, AnUnreachablePlatformEndsTheDownloadWithItsCode)
{
    // The sign is taken while the platform still runs, so the download itself is what meets the
    // stopped platform.
    const QString sign = lesson.playSign();
    platform.stop();
    // The start is still accepted; the failure arrives as a positive code in finished.
    ASSERT_TRUE(downloader.download(RunningPlatform::kTenant, sign, kUserId, lesson.id));
    ASSERT_TRUE(spinUntil(finished));
    EXPECT_GT(finished[0][0].toInt(), 0);
    EXPECT_FALSE(downloader.isBusy());
}

/// A content service that says whatever the test wants it to.
class HostileServiceTest : public testing::Test
{
protected:
    // Each line of both services leads to the same url, so the choice of line cannot matter.
    // Records go to a host under .invalid, a reserved ending that never resolves.
    static ztcb::Deployment deployment(const QString& url)
    {
        const QJsonArray lines{url, url, url};
        const QJsonObject services{{"courseware", lines}, {"resource", lines}, {"record", "https://records.invalid/"}};
        return ztcb::Deployment::fromJson(
            QJsonDocument(QJsonObject{{"platformUrl", url}, {"services", services}}).toJson());
    }

    /// The finish code of a download of a courseware whose reply names this resource list.
    int download(const QString& listUrl, const QJsonObject& fields = {})
    {
        // The caller's fields go in first, so content and resourceUri always have the values set
        // here.
        QJsonObject reply = fields;
        reply["content"] = "<courseware/>";
        reply["resourceUri"] = QJsonArray{QJsonObject{{"resourceUri", listUrl}, {"totalSize", 1}}};
        service.publish("31", {QJsonDocument(reply).toJson()});
        // A new spy for each call, so its first entry belongs to this download.
        QSignalSpy finished(&downloader, &CoursewareDownloader::finished);
        if (!downloader.download("tenant", "sign", kUserId, "31"))
            return -1;
        return spinUntil(finished) ? finished[0][0].toInt() : -2;
    }

    player_test::ContentService service;
    // Must stand between its neighbours: it needs the service's url, and it has to be in force
    // before the manager is built and until the manager is gone.
    const ztcb::ScopedDeployment scopedDeployment{deployment(service.url())};
    CoursewareDownloadManager manager{scratchPath()};
    CoursewareDownloader downloader{&manager};
};

TEST_F(HostileServiceTest, NamesThatLeadOutOfTheCacheAreNeverFetched)
{
    // Each line is a path and a size. The names ending in \"..\" or in nothing are passed over
    // without failing the download, and so is the watermark below. Of the rest, the picture lands
    // in the shared res folder and the segment in the courseware's own folder 31.
    service.addFile("lists/files.txt", "media/pic.png,5\nmedia/..,3\nmedia/,4\nhls/a/seg0.ts,4\n");
    service.addFile("media/pic.png", "12345");
    service.addFile("hls/a/seg0.ts", "abcd");
    ASSERT_EQ(download("lists/files.txt", {{"copyrightWatermark", "marks/.."}}), 0);
    // Sorted because the order in which the files are requested is not part of what is checked.
    QStringList requests = service.fileRequests();
    requests.sort();
    EXPECT_EQ(requests, (QStringList{"hls/a/seg0.ts", "lists/files.txt", "media/pic.png"}));
    EXPECT_TRUE(QFileInfo::exists(manager.cacheDir() + "/res/pic.png"));
    EXPECT_TRUE(QFileInfo::exists(manager.cacheDir() + "/31/seg0.ts"));
    EXPECT_FALSE(manager.storage()->getContent("31", kUserId).isEmpty());
}

TEST_F(HostileServiceTest, AResourceListThatCannotBeNamedEndsTheDownload)
{
    for (const char* list : {"lists/..", "lists/"}) {
        // A bad entry within a list is skipped, but without the list itself there is nothing to go
        // on, so the download ends with 98 before any file is requested.
        EXPECT_EQ(download(list), 98) << list;
        EXPECT_EQ(service.fileRequests(), QStringList()) << list;
        EXPECT_FALSE(downloader.isBusy());
    }
}

TEST_F(HostileServiceTest, ADownloadThatBrokeOffResumesWithoutFetchingWhatItHad)
{
    service.addFile("lists/files.txt", "media/a.png,5\nmedia/b.png,3\n");
    service.addFile("media/a.png", "12345");
    // The download fails on the second file, while the first stays in the cache for the next
    // attempt.
    EXPECT_GT(download("lists/files.txt"), 0) << "b.png is not there";
    ASSERT_TRUE(QFileInfo::exists(manager.cacheDir() + "/res/a.png"));
    EXPECT_FALSE(QFileInfo::exists(manager.cacheDir() + "/res/b.png"));

    service.addFile("media/b.png", "xyz");
    ASSERT_EQ(download("lists/files.txt"), 0);
    // The requests of both attempts are counted together, so 1 means that the second attempt took
    // a.png from the cache.
    EXPECT_EQ(service.fileRequests().count("media/a.png"), 1);
    EXPECT_EQ(QFileInfo(manager.cacheDir() + "/res/b.png").size(), 3);
}

} // namespace
