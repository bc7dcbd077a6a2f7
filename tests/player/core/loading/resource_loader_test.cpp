/*
 * Checks how the loader queues, merges, restarts and reports downloads, using small HTTP services
 * as the lines it fetches from. Requests made before a root address is set wait in the queue, and
 * setting another address moves unfinished ones to it. Each end reaches the tests through the
 * loaded signal, whose spy is never cleared, so expected counts and lists grow through a test.
 */
#include "player/core/loading/resource_loader.h"

#include "tests/player/support/content_service.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/download_resource_task.h"
#include "webapi/transport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

class ResourceLoaderTest : public testing::Test
{
protected:
    ResourceLoaderTest() { loader.setLocalDir(scratchPath()); }

    // The 5 is the length of "bytes", the content the service gives out. The answer tells whether
    // a download was needed, not whether it succeeded.
    bool ask(const QString& id, bool urgent = false)
    {
        service.addFile(id, "bytes");
        return loader.download(id, id, 5, {}, id, false, urgent);
    }

    /// "id:code" of the downloads that have ended, once there are that many.
    QStringList awaitLoaded(int count)
    {
        // Draining the events afterwards lets surplus ends arrive too, so a comparison with the
        // whole list also catches one end too many.
        EXPECT_TRUE(spinUntil(loaded, count));
        drainEvents();
        QStringList ends;
        for (const QList<QVariant>& arguments : qAsConst(loaded))
            ends.append(arguments[0].toString() + ':' + arguments[1].toString());
        return ends;
    }

    // The loader holds a pointer to the transport, so the transport is declared first and outlives
    // it.
    player_test::ContentService service;
    ztcb::Transport transport{1};
    ztcp::ResourceLoader loader{&transport, nullptr};
    QSignalSpy loaded{&loader, &ztcp::ResourceLoader::loaded};
};

TEST_F(ResourceLoaderTest, MergesWithdrawsAndOrdersWaitingRequests)
{
    for (const char* id : {"twice", "gone", "twice", "late"})
        ask(id);
    ask("urgent", true);
    // "twice" was asked for two times and is withdrawn once, so one request remains; "gone" has
    // none left.
    loader.cancel({"twice", "gone"});

    // One call starts one download, and each end the next.
    loader.setRootUrl(service.url());
    ask("most urgent", true);
    EXPECT_EQ(awaitLoaded(4), QStringList({"most urgent:0", "urgent:0", "twice:0", "late:0"}));
    EXPECT_EQ(readFile(scratchDir() / "late"), "bytes");

    // The file is there with its 5 bytes, so nothing is fetched. Once it is cut to 3 bytes, the
    // same request needs a download again.
    EXPECT_FALSE(ask("late"));
    writeFile(scratchDir() / "late", "cut");
    EXPECT_TRUE(ask("late"));
}

TEST_F(ResourceLoaderTest, RunsFiveAtOnceAndStartsOverOnAnotherLine)
{
    player_test::ContentService slowLine;
    slowLine.holdFiles(true);
    loader.setRootUrl(slowLine.url());
    for (const char* id : {"1", "2", "3", "4", "5", "6"})
        ask(id);
    ASSERT_TRUE(spinUntil([&] { return slowLine.fileRequests().size() >= 5; }));

    loader.setRootUrl(service.url());
    // The five interrupted downloads go ahead of the waiting sixth, the last started first, and
    // none reports an end for the line it left.
    EXPECT_EQ(awaitLoaded(6), QStringList({"5:0", "4:0", "3:0", "2:0", "1:0", "6:0"}));
    EXPECT_FALSE(slowLine.fileRequests().contains("6"));
}

TEST_F(ResourceLoaderTest, ADownloadThatHasEndedIsNotStartedAgainByAnotherLine)
{
    player_test::ContentService otherLine;
    otherLine.addFile("done", "bytes");
    loader.setRootUrl(service.url());
    // Right after the download's end, before the loader has said so.
    for (auto* task : loader.findChildren<ztcb::DownloadResourceTask*>())
        QObject::connect(task, &ztcb::Task::finished, [&] { loader.setRootUrl(otherLine.url()); });
    ask("done");

    EXPECT_EQ(awaitLoaded(1), QStringList("done:0"));
    // Unlike ask(), this passes true as the sixth argument, and the file is fetched although it
    // already exists.
    EXPECT_TRUE(loader.download("done", "done", 0, {}, "done", true, false));
    EXPECT_EQ(awaitLoaded(2).last(), "done:0");
    EXPECT_EQ(otherLine.fileRequests(), QStringList("done")) << "only the download asked for, not the ended one again";
}

TEST_F(ResourceLoaderTest, ReportsFailuresButNotWhatWasCancelled)
{
    loader.setRootUrl(service.url());
    ask("cancelled");
    loader.cancelAll();

    // A name that leads out of the local folder and an empty address are refused at once, without
    // a loaded signal.
    EXPECT_FALSE(loader.download("id", "file", 0, {}, "../outside", true, true));
    EXPECT_FALSE(loader.download("id", {}, 0, {}, "no address", true, true));
    EXPECT_TRUE(loader.download("missing", "missing", 0, {}, "missing", true, true));
    EXPECT_EQ(awaitLoaded(1), QStringList("missing:1003"));

    // With a plain file as the local folder, nothing can be created beneath it, so the download
    // ends with 1002.
    loader.setLocalDir(toQString(writeFile(scratchDir() / "a file", {})));
    EXPECT_TRUE(ask("unwritable"));
    EXPECT_EQ(loaded.size(), 1) << "the caller is not waiting yet";
    EXPECT_EQ(awaitLoaded(2).last(), "unwritable:1002");
}

} // namespace
