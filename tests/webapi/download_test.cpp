/*
 * Runs the download tasks and the transfer beneath them against a fake service on real
 * connections, and judges them by their outcome codes, the files left in the scratch folder and
 * the requests the service saw. A test scripts the answers of a path with service.on(). They are
 * served in order and the last one goes on serving, so one answer can do for several tasks.
 * runToEnd() or an Outcome then carries the task to its end. A body goes first into a file named
 * after its target with .tmp added, which takes the target's name on success, so most checks look
 * at both names.
 */
#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"
#include "tests/webapi/fake_service.h"
#include "tests/webapi/task_probes.h"
#include "webapi/download_resource_task.h"
#include "webapi/download_resources_task.h"
#include "webapi/file_transfer.h"
#include "webapi/transport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>

#include <gmock/gmock.h>

using namespace ztcb;
using namespace test_support;
using testing::ElementsAre;
using Codes = Outcome::Codes;

namespace {

class DownloadTest : public testing::Test
{
protected:
    // The braced return builds the task right in the caller's variable, so the QObject is neither
    // copied nor moved.
    DownloadResourceTask single(const QString& localName, int attempts = 1, int timeout = 0)
    {
        return {nullptr, &transport, service.url("/a"), 0,       localName, Request::Method::Get, false, {},
                0,       false,      timeout,           attempts};
    }

    DownloadResourcesTask list(const QList<DownloadResource>& resources, int attempts = 1)
    {
        // The tests name files and addresses relative to the service's root and the scratch folder
        // given here. Full ones pass as well, as AListRetriesEachFileAndCountsItOnce shows.
        return {nullptr, &transport, service.url(), resources, scratchPath(), true, 0, false, 0, attempts};
    }

    static QStringList files() { return QDir(scratchPath()).entryList(QDir::Files); }
    static std::string content(const char* name) { return readFile(scratchDir() / name); }

    // Declared before the transport, so that it is destroyed after it and outlives the connections
    // made to it.
    FakeService service;
    Transport transport{2};
};

TEST_F(DownloadTest, AFailedTransferLeavesTheOldFileWhole)
{
    writeFile(scratchDir() / "a", "old");
    // Paired with the code that a list reports. The redirection counts as a failure too, as it is
    // not followed.
    const std::pair<FakeService::Answer, int> failures[] = {
        {FakeService::text("gone", 404), QNetworkReply::ContentNotFoundError},
        {FakeService::text("moved", 302, {{"Location", "/b"}}), QNetworkReply::UnknownContentError},
        {FakeService::cut("half"), QNetworkReply::RemoteHostClosedError},
    };
    for (const auto& [answer, listCode] : failures) {
        SCOPED_TRACE(listCode);
        service.on("/a", {answer});
        auto one = single(scratchPath("a"));
        // A single task folds all three failures into 1003, while a list passes on the number of
        // the network error, such as 203 for the 404.
        EXPECT_EQ(runToEnd(one), Codes{1003});
        auto many = list({{"a", "a"}});
        EXPECT_EQ(runToEnd(many), Codes{listCode});
        EXPECT_EQ(content("a"), "old");
        // The .tmp file of the failed attempt must be gone as well, or it would be listed here.
        EXPECT_EQ(files(), QStringList{"a"});
    }

    service.on("/a", {service.stall()});
    // Three attempts with a timeout of 50 get no answer. That ends in 1004, apart from the 1003 of
    // a transfer that broke.
    auto slow = single(scratchPath("a"), 3, 50);
    EXPECT_EQ(runToEnd(slow), Codes{1004});
    EXPECT_EQ(content("a"), "old");
}

// A download goes on into its file while the thread that started it is busy, so that what arrives is never held in
// memory for that thread to drain: Qt's replies hold what the connection brings until that thread reads it, and bound
// it only once their network thread has heard of the bound, which a busy processor can delay until megabytes have come.
TEST_F(DownloadTest, AFileGrowsWhileItsTasksThreadIsBusy)
{
    constexpr qint64 kBytes = 32 << 20;
    service.on("/a", {FakeService::text(std::string(kBytes, 'x'))});
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "a list" : "a file");
        const QString target = scratchPath(many ? "b" : "a");
        auto one = single(target);
        auto list = this->list({{"a", "b"}});
        // The cast gives both arms of the conditional the type Task&, as the two tasks share no
        // other.
        Task& task = many ? static_cast<Task&>(list) : one;
        Outcome outcome(task);
        task.start();
        // This thread handles no event meanwhile.
        QElapsedTimer busy;
        busy.start();
        // A new QFileInfo on each turn, since one that is kept would go on giving its cached size.
        // The time limit ends the loop if the file stops growing.
        while (QFileInfo(target + ".tmp").size() < kBytes && busy.elapsed() < kPatience.count())
            QThread::msleep(10);
        EXPECT_EQ(QFileInfo(target + ".tmp").size(), kBytes);
        // Only here does this thread handle events again, so that the task can hear of the end and
        // put the file in its place.
        EXPECT_EQ(outcome.await(), kFinishedOnce);
        EXPECT_EQ(QFileInfo(target).size(), kBytes);
    }
}

TEST_F(DownloadTest, LocalTroubleIsAFailure)
{
    service.on("/a", {FakeService::text("new")});
    writeFile(scratchDir() / "full", "old");
    writeFile(scratchDir() / "folder/inside", "");
    // Three kinds of trouble: a folder stands where the file should go, a file stands where a
    // folder is needed, and the .tmp file is a link to /dev/full, where each write fails for want
    // of space.
    for (const QString name : {"folder", "full/below", "full"}) {
        SCOPED_TRACE(name.toStdString());
        QFile::link("/dev/full", scratchPath("full.tmp"));
        auto one = single(scratchPath(name));
        EXPECT_EQ(runToEnd(one), Codes{1002});
        // Linked anew in case the task before has removed the link. Where it still stands, link()
        // fails and changes nothing.
        QFile::link("/dev/full", scratchPath("full.tmp"));
        auto many = list({{"a", name}});
        // Ignoring failures covers what the service does, not trouble on this side: the list still
        // ends with 1002.
        many.ignoreFailure(true);
        EXPECT_EQ(runToEnd(many), Codes{1002});
    }
    EXPECT_EQ(content("full"), "old");
    EXPECT_EQ(files(), QStringList{"full"});
}

TEST_F(DownloadTest, ASingleTaskRetriesAndCanBeReusedForAPostIntoMemory)
{
    const std::string large(3 << 20, 'x');
    // The first run takes two of these answers, the cut one and its retry, which leaves "small"
    // for the second run.
    service.on("/a", {FakeService::cut("half"), FakeService::text(large), FakeService::text("small")});
    transport.setTenantId("tenant");
    DownloadResourceTask task(nullptr, &transport, Request::Method::Post, false, 0, false, 0, 2);
    task.setRequestData("question");
    task.setUrl(service.url("/a"), 2, scratchPath("a"), {});
    EXPECT_EQ(runToEnd(task), kFinishedOnce);
    EXPECT_TRUE(content("a") == large);
    EXPECT_GE(task.timeout(), 60000);

    // No target path this time, so the body stays in the task's buffer. The address has a query
    // already, to which the bucket type must be joined with & and not with a second question mark.
    task.setUrl(service.url("/a?v=1"), 2, {}, "text/plain");
    EXPECT_EQ(runToEnd(task), kFinishedOnce);
    EXPECT_EQ(task.buffer(), "small");
    EXPECT_THAT(service.lines(),
                ElementsAre("POST /a?bucketType=2", "POST /a?bucketType=2", "POST /a?v=1&bucketType=2"));
    EXPECT_EQ(service.requests().back().body, "question");
    // The tenant id set on the transport is not sent by this task, while the list in the next test
    // does send it.
    EXPECT_FALSE(service.requests().back().has_header("X-Tenant-Id"));
}

TEST_F(DownloadTest, AListRetriesEachFileAndCountsItOnce)
{
    service.on("/a", {FakeService::cut("half"), FakeService::text("", 500), FakeService::text("12345")});
    service.on("/b", {FakeService::cut("half"), FakeService::text("123")});
    transport.setTenantId("tenant");
    // Three entries but two files: the one without a file name is passed over. The doubled slash
    // is folded, and the folder "sub" is made on the way.
    auto task = list({{"a", "sub//a"}, {"skipped", ""}, {service.url("/b"), scratchPath("b")}}, 3);
    task.setHeaders({{"X-User-Sign", "sign"}});
    const QSignalSpy progress(&task, &DownloadResourcesTask::progress);
    EXPECT_EQ(task.evaluateTotalMSecs(), 100);

    ASSERT_EQ(runToEnd(task), kFinishedOnce);
    EXPECT_EQ(content("sub/a"), "12345");
    EXPECT_EQ(content("b"), "123");
    // 5 + 3 bytes of the two whole files. The four bytes of each cut "half" must not stay in the
    // sum, which would then be 16.
    EXPECT_EQ(progress.last(), (QVariantList{8, 8}));
    EXPECT_EQ(service.requests().back().get_header_value("X-Tenant-Id"), "tenant");
    EXPECT_EQ(service.requests().back().get_header_value("X-User-Sign"), "sign");

    auto hopeless = list({{"missing", "c"}, {"b", "d"}}, 3);
    EXPECT_EQ(runToEnd(hopeless), Codes{203});
    EXPECT_EQ(hopeless.currentDownloadResource().fileName, "c");
    // Five requests of the first list (three for a, two for b) and three for the missing file. Its
    // failure ends the second list, so b is not asked for again.
    EXPECT_EQ(service.lines().size(), 5u + 3u);
}

TEST_F(DownloadTest, AListCanIgnoreFailuresAndResumeAfterItsEnd)
{
    service.on("/a", {FakeService::text("a")});
    // Entries with nothing to fetch, so many that a list which called itself to pass over each
    // would run out of stack.
    QList<DownloadResource> resources = QVector<DownloadResource>(200000).toList();
    resources += {{"missing", "1"}, {"a", "2"}};
    auto task = list(resources, 3);
    task.ignoreFailure(true);
    EXPECT_EQ(runToEnd(task), kFinishedOnce);

    // A second outcome, made before the files are added, so that it counts just the end of the
    // resumed run.
    Outcome resumed(task);
    task.addTargetFile("a", "3", 0);
    task.addTargetFile("a", "4", 0);
    EXPECT_EQ(resumed.await(), kFinishedOnce);
    EXPECT_EQ(files(), (QStringList{"2", "3", "4"}));
    // One request each for 2, 3 and 4 leaves one for the missing file: with failures ignored it is
    // not tried again, though three attempts are allowed.
    EXPECT_EQ(service.lines().size(), 4u);
}

TEST_F(DownloadTest, AListRetriesAFileThatNeverBegins)
{
    service.on("/a", {service.stall(), FakeService::text("a")});
    auto task = list({{"a", "a"}}, 2);
    EXPECT_EQ(runToEnd(task), kFinishedOnce);
    EXPECT_EQ(content("a"), "a");
}

// A download given up writes nothing more into its file, which the next attempt empties and fills at once: a block
// that its worker is still writing as the download is cancelled has gone when the cancel returns.
TEST_F(DownloadTest, ACancelledDownloadWritesNoMoreIntoItsFile)
{
    // The size to wait for grows from 1 MiB in round 0 to 5.75 MiB in round 19, so that the cancel
    // meets the worker at different points of its writing.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        service.on("/a", {FakeService::endless()});
        auto file = std::make_unique<QFile>(scratchPath("a.tmp"));
        // Unbuffered, so that the size on disk is what has been written, with no rest that closing
        // the file would add.
        ASSERT_TRUE(file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
        QFileInfo written(file->fileName());
        written.setCaching(false);
        auto transfer = std::make_unique<FileTransfer>(
            FileTransfer::Method::Get, QNetworkRequest(QUrl(service.url("/a"))), std::move(file), nullptr);
        ASSERT_TRUE(test_support::spinUntil([&] { return written.size() >= (1 << 20) + round * (256 << 10); }));
        transfer->cancel();
        // Taken as soon as the cancel returns: a block written after that would show as growth
        // below.
        const qint64 atCancel = written.size();
        transfer.reset();
        EXPECT_EQ(written.size(), atCancel);
    }
}

TEST_F(DownloadTest, TerminatingFromAProgressReportStoresNothing)
{
    service.on("/a", {FakeService::text("a")});
    auto task = list({{"a", "a"}, {"a", "b"}});
    QObject::connect(&task, &DownloadResourcesTask::progress, &task, &Task::terminate);
    EXPECT_EQ(runToEnd(task), Codes{1000});
    // The body of the first file has come, but it is not given its name, and the second file is
    // not begun. Unlike a failure, terminating leaves the .tmp file behind.
    EXPECT_EQ(files(), QStringList{"a.tmp"});
}

} // namespace
