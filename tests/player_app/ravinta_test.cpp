/*
 * Runs the built Ravinta program as a child process against a platform that the test itself
 * serves, and judges it from outside by its exit code, its printed output, its log files and the
 * data it keeps. The fixture prepares the environment, but each test publishes a lesson and starts
 * the program itself. Progress is followed by polling the text of the logs, which grows over all
 * starts of a test, so later steps count lines instead of looking for one. The offline tests fill
 * the program's store from this process before they stop the platform.
 */
#include "sdk/offline/courseware_download_manager.h"
#include "sdk/offline/courseware_downloader.h"
#include "tests/sdk/offline/published_lesson.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

// An upper bound for each wait on the program, in milliseconds; a wait that is satisfied earlier
// returns at once.
constexpr int kPatienceMs = 60'000;

/// Ravinta as a learner starts it, on the platform of this test.
class RavintaTest : public testing::Test
{
protected:
    // Only prepares the process: the platform already runs here, as its address goes into the
    // deployment file that the child finds through its environment. A test must call start(), or
    // start the process itself.
    RavintaTest()
    {
        const QString deployment = scratchPath("deployment.json");
        writeFile(deployment.toStdString(), "{\"platformUrl\": \"" + platform.url().toStdString() + "\"}");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELBOR_DEPLOYMENT", deployment);
        environment.insert("SDL_AUDIODRIVER", "none");
        // A warning from Qt ends it, so that every run of it shows that there is none.
        environment.insert("QT_FATAL_WARNINGS", "1");
        ravinta.setProcessEnvironment(environment);
        ravinta.setProcessChannelMode(QProcess::MergedChannels);
    }

    // Ends the program also when a failed assertion left the test early. This body runs before the
    // members go, so the platform still answers while Ravinta closes.
    ~RavintaTest() override
    {
        ravinta.terminate();
        ravinta.waitForFinished(kPatienceMs);
    }

    /// Asks it to close as its window would, and answers whether it ended cleanly.
    bool closes()
    {
        ravinta.terminate();
        // All three must hold: a program killed by the signal counts as a crash, not a normal
        // exit. waitForFinished() also answers false for a process that had already ended, so a
        // Ravinta that quit by itself before this call does not pass either.
        return ravinta.waitForFinished(kPatienceMs) && ravinta.exitStatus() == QProcess::NormalExit
               && ravinta.exitCode() == 0;
    }

    void start(const QString& coursewareId, const QString& sign)
    {
        // The values go in with one arg() call, which fills all places in a single pass. A sign
        // "a/b" is encoded as "a%2Fb", and in chained calls its "%2" would be taken for the place
        // of the next value.
        ravinta.start(program, {QString("playerapp://activate?coursewareID=%1&tenantId=%2&userSign=%3&env=0"
                                        "&userName=%4&userId=1")
                                    .arg(coursewareId, RunningPlatform::kTenant, QUrl::toPercentEncoding(sign),
                                         QUrl::toPercentEncoding("Ada Lovelace"))});
    }

    /// The whole display, when VELBOR_SCREENSHOTS names a folder.
    static void screenshot(const QString& name)
    {
        // With the variable unset or empty nothing is run, so ordinary runs need no ffmpeg.
        if (const QString folder = qEnvironmentVariable("VELBOR_SCREENSHOTS"); !folder.isEmpty())
            runCommand({"ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", "1920x1200", "-i",
                        qEnvironmentVariable("DISPLAY").toStdString(), "-frames:v", "1",
                        QDir(folder).filePath(name + ".png").toStdString()});
    }

    /// Downloads the courseware for offline use into Ravinta's store, as its menu does.
    static void download(const QString& coursewareId, const QString& sign)
    {
        // The same folder that log() reads below, and the child inherits this process's
        // environment, so both look in one place. Call it while the platform still answers. Its
        // assertions leave only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ztcp::CoursewareDownloadManager manager(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                                + "/BrenmorRavinta");
        ztcp::CoursewareDownloader downloader(&manager);
        // Listens before the download begins, so that a finish signalled during the call is not
        // missed.
        QSignalSpy finished(&downloader, &ztcp::CoursewareDownloader::finished);
        // The user "1" is the userId in the address that start() builds; the copy is stored for
        // that learner.
        ASSERT_TRUE(downloader.download(RunningPlatform::kTenant, sign, "1", coursewareId));
        ASSERT_TRUE(spinUntil(finished));
        ASSERT_EQ(finished[0][0].toInt(), 0);
    }

    /// The player's lines of every start, each log file after its name when `named`.
    static QString log(bool named = false)
    {
        // Before the first start the folder may not exist; the list is then empty and so is the
        // text, which lets tests poll from the beginning. Lines of earlier starts stay in the
        // result.
        const QDir logs(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/BrenmorRavinta/logs");
        QString text;
        for (const QString& name : logs.entryList(QDir::Files)) {
            QFile file(logs.filePath(name));
            file.open(QIODevice::ReadOnly);
            if (named)
                text += name + ":\n";
            text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    /// What a start of Ravinta did, for a failure: whether it runs, with its threads' stacks, or how it ended, what it
    /// printed, and the logs.
    static std::string whatHappened(QProcess& process)
    {
        // The order of the cases matters: a running process has no exit to report, and one that
        // failed to start has no meaningful exit status, so both are sorted out before the status
        // is read.
        QString text;
        if (process.state() != QProcess::NotRunning) {
            text = QString("Ravinta %1 runs\n").arg(process.processId());
            if (!QStandardPaths::findExecutable("gdb").isEmpty())
                text += QString::fromStdString(
                    runCommand({"gdb", "-q", "-batch", "-p", std::to_string(process.processId()), "-ex",
                                "set print thread-events off", "-ex", "thread apply all bt"})
                        .output);
            // Takes in output that has already arrived, without waiting for more.
            process.waitForReadyRead(0);
        } else if (process.error() == QProcess::FailedToStart) {
            text = "Ravinta did not start: " + process.errorString() + "\n";
        } else if (process.exitStatus() == QProcess::CrashExit) {
            text = "Ravinta crashed\n";
        } else {
            text = QString("Ravinta ended with %1\n").arg(process.exitCode());
        }
        // readAll() empties the process's buffer, so a second call for the same process shows only
        // what was printed since.
        text += "It printed:\n" + QString::fromLocal8Bit(process.readAll()) + "The logs:\n" + log(true);
        return text.toStdString();
    }

    // Declared before the process: it is up when the constructor asks for its address, and it is
    // destroyed after the process.
    RunningPlatform platform;
    QProcess ravinta;
    const QString program = toQString(buildPath("bin/Ravinta"));
};

TEST_F(RavintaTest, AMissingOrMalformedAddressGetsTheUsage)
{
    // No address at all, an address without its coursewareID, and one with a scheme other than
    // playerapp.
    for (const QStringList& arguments : {QStringList{}, QStringList{"playerapp://activate?tenantId=local"},
                                         QStringList{"https://activate?coursewareID=1"}}) {
        // One QProcess serves all three rounds, which works because each round waits for the end
        // and reads the output out.
        ravinta.start(program, arguments);
        ASSERT_TRUE(ravinta.waitForFinished(kPatienceMs));
        EXPECT_EQ(ravinta.exitCode(), 2);
        EXPECT_TRUE(ravinta.readAll().contains("usage: Ravinta")) << arguments.join(' ').toStdString();
    }
}

TEST_F(RavintaTest, PlaysAPublishedCoursewareAndLogsNoSecret)
{
    offline_test::PublishedLesson lesson(platform);
    ASSERT_TRUE(lesson.publish());
    const QString sign = lesson.playSign();
    start(lesson.id, sign);
    // This state change in the player's log is the sign that the lesson really plays; a started
    // process or an open window would not prove it.
    ASSERT_TRUE(waitUntil([&] { return log().contains("change state from stopped to running"); },
                          std::chrono::milliseconds(kPatienceMs)))
        << whatHappened(ravinta);
    screenshot("ravinta_playing");
    EXPECT_FALSE(log().contains(sign));
    // The message is built only on failure, so after a clean close the printed output is still
    // unread for the next check.
    EXPECT_TRUE(closes()) << whatHappened(ravinta);
    // The player's own lines are for the log alone.
    EXPECT_FALSE(ravinta.readAll().contains("dozerovez:"));

    // What it keeps of the learner is the learner's alone.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/BrenmorRavinta";
    // Every right of the group and of others. A file with mode 0600 leaves nothing under this mask
    // and passes; one with 0644 leaves the two read bits and fails.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The folder itself is put in by hand, as the iterator lists only what lies below it.
    QStringList kept{data};
    for (QDirIterator it(data, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
        kept.append(it.next());
    // The folder and at least two entries in it; with an empty folder the loop below would prove
    // next to nothing.
    ASSERT_GT(kept.size(), 2);
    for (const QString& path : kept)
        EXPECT_EQ(QFile::permissions(path) & others, 0) << path.toStdString();
}

// A second View in Player reaches the learner's one window, which opens the address from its start.
TEST_F(RavintaTest, ALaterStartGoesToTheRavintaThatRuns)
{
    offline_test::PublishedLesson lesson(platform);
    ASSERT_TRUE(lesson.publish());
    const QString sign = lesson.playSign();
    start(lesson.id, sign);
    ASSERT_TRUE(waitUntil([&] { return log().contains("change state from stopped to running"); },
                          std::chrono::milliseconds(kPatienceMs)))
        << whatHappened(ravinta);

    QProcess later;
    // The same environment and arguments as the first start, so the two differ only in that a
    // Ravinta already runs.
    later.setProcessEnvironment(ravinta.processEnvironment());
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.start(program, ravinta.arguments());
    ASSERT_TRUE(later.waitForFinished(kPatienceMs)) << whatHappened(later);
    // The later process hands its address over and ends with success, while the first one keeps
    // running.
    EXPECT_EQ(later.exitCode(), 0) << whatHappened(later);
    // Played again, not only opened: closed before, its window would play two of the three that the last step counts.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QString lines = log();
            // Both counts cover the whole log: one opening and one playing from the first start,
            // and one of each from the address passed on.
            return lines.count("dozerovez: open courseware") == 2
                   && lines.count("change state from stopped to running") == 2;
        },
        std::chrono::milliseconds(kPatienceMs)))
        << whatHappened(ravinta);
    EXPECT_TRUE(closes()) << whatHappened(ravinta);

    // A socket left behind by a Ravinta that is gone takes nothing: the next start plays by itself.
    start(lesson.id, sign);
    // Two from before and at least one from this new process, since the log keeps the earlier
    // lines.
    ASSERT_TRUE(waitUntil([&] { return log().count("change state from stopped to running") >= 3; },
                          std::chrono::milliseconds(kPatienceMs)))
        << whatHappened(ravinta);
}

TEST_F(RavintaTest, ClosingWhileItLoadsIsClean)
{
    offline_test::PublishedLesson lesson(platform);
    ASSERT_TRUE(lesson.publish());
    start(lesson.id, lesson.playSign());
    // This line comes when opening begins, before the state change that the other tests wait for,
    // so the close falls into the loading.
    ASSERT_TRUE(waitUntil([&] { return log().contains("dozerovez: open courseware"); },
                          std::chrono::milliseconds(kPatienceMs)));
    EXPECT_TRUE(closes()) << whatHappened(ravinta);
}

TEST_F(RavintaTest, ADownloadedCoursewarePlaysWhenThePlatformIsStopped)
{
    offline_test::PublishedLesson lesson(platform);
    ASSERT_TRUE(lesson.publish());
    const QString sign = lesson.playSign();
    // The copy must be complete before the platform stops, as the download itself needs it.
    ASSERT_NO_FATAL_FAILURE(download(lesson.id, sign));
    platform.stop();
    start(lesson.id, sign);
    ASSERT_TRUE(waitUntil([&] { return log().contains("change state from stopped to running"); },
                          std::chrono::milliseconds(kPatienceMs)))
        << whatHappened(ravinta);
    EXPECT_TRUE(log().contains("open offline courseware"));
    screenshot("ravinta_offline");
    EXPECT_TRUE(closes()) << whatHappened(ravinta);
}

// As when the platform refuses, and well before the player would have asked it four times for the content.
TEST_F(RavintaTest, ADownloadedCoursewarePlaysWhenThePlatformTakesTheCallAndNeverAnswers)
{
    offline_test::PublishedLesson lesson(platform);
    ASSERT_TRUE(lesson.publish());
    const QString sign = lesson.playSign();
    ASSERT_NO_FATAL_FAILURE(download(lesson.id, sign));
    // Read before the platform stops, so that the silent server can take over the very port that
    // the deployment file names.
    const quint16 port = static_cast<quint16>(QUrl(platform.url()).port());
    platform.stop();
    QTcpServer silent;
    int requests = 0;
    // Accepts each connection and reads what comes, but never writes a reply. The count of "GET "
    // shows later that the player did ask the platform before it turned to its copy.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection()) {
            socket->setParent(&silent);
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket, &requests] { requests += socket->readAll().count("GET "); });
        }
    });
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, port));

    start(lesson.id, sign);
    // The silent server lives in this thread and accepts connections only while its event loop
    // runs, so this wait has to spin the loop.
    ASSERT_TRUE(spinUntil([&] { return log().contains("change state from stopped to running"); }))
        << whatHappened(ravinta);
    EXPECT_TRUE(log().contains("open offline courseware"));
    EXPECT_GT(requests, 0) << "the platform was asked";
    EXPECT_TRUE(closes()) << whatHappened(ravinta);
}

} // namespace
