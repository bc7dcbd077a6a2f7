/*
 * Makes transfers fail in different ways and compares the sentence that each task reports with the
 * English wording. The fixture installs the translation for the length of a test. Each case holds
 * a function that builds its task when its turn comes, and messageOf() runs that task to its end
 * and returns the message.
 */
#include "tests/support/qt/paths.h"
#include "tests/webapi/fake_service.h"
#include "tests/webapi/task_probes.h"
#include "webapi/download_resource_task.h"
#include "webapi/download_resources_task.h"
#include "webapi/evaluate_speech_task.h"
#include "webapi/transport.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

using namespace ztcb;
using namespace test_support;

namespace {

/// What a learner or a teacher reads of a failed transfer, in the English wording.
class FailureWordingTest : public testing::Test
{
protected:
    FailureWordingTest()
    {
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(wording.load(":/ztcp/translations/player_en.qm"));
        QCoreApplication::installTranslator(&wording);
        // A plain file, so that "file/x" is a path that can neither be written nor have its folder
        // made.
        writeFile(scratchDir() / "file", "");
    }
    ~FailureWordingTest() override { QCoreApplication::removeTranslator(&wording); }

    static QString messageOf(Task& task)
    {
        // Must exist before start() to see the end of a task that fails at once. The message is
        // read from here and not from the task, which may have deleted itself by then.
        Outcome outcome(task);
        task.start();
        EXPECT_EQ(outcome.await().size(), 1);
        return outcome.message;
    }
    // Lets a temporary be passed. Inside, the named parameter is an lvalue, so the call goes to
    // the overload above and does not recurse.
    static QString messageOf(Task&& task) { return messageOf(task); }

    // Without a transport of its own the task uses the fixture's. The last argument allows one
    // attempt, so a failure is reported without a retry.
    DownloadResourceTask single(const QString& url, const QString& localName, Transport* via = nullptr)
    {
        return {nullptr, via ? via : &transport, url, 0, localName, Request::Method::Get, false, {}, 0, false, 0, 1};
    }

    QTranslator wording;
    FakeService service;
    Transport transport{2};
};

TEST_F(FailureWordingTest, ATransferThatFailsSaysWhatWentWrongInASentenceOfItsOwn)
{
    service.on("/gone", {FakeService::text("gone", 404)});
    service.on("/broken", {FakeService::text("trouble", 500)});
    service.on("/a", {FakeService::text("content")});
    const QString unreachable = "http://127.0.0.1:1/a";

    const struct
    {
        const char* what;
        std::function<QString()> run;
        QString expected;
    } cases[] = {
        {"a file that the server lacks", [&] { return messageOf(single(service.url("/gone"), scratchPath("x"))); },
         "The server does not have what was asked for."},
        {"a server in trouble", [&] { return messageOf(single(service.url("/broken"), scratchPath("x"))); },
         "The server could not handle the request. Try again later."},
        {"no server", [&] { return messageOf(single(unreachable, scratchPath("x"))); },
         "The server could not be reached. Check the network connection and try again."},
        {"no place for the file", [&] { return messageOf(single(service.url("/a"), scratchPath("file/x"))); },
         "The downloaded file could not be written on this computer."},
        {"no folder for a list's file",
         [&] {
             // The path is just as impossible as in the case before, but a list makes the folders
             // of its files first, and so reports the folder rather than the file.
             DownloadResourcesTask list{
                 nullptr, &transport, service.url(), {{"a", "file/x"}}, scratchPath(), true, 0, false, 0, 1};
             return messageOf(list);
         },
         "A folder for the downloaded files could not be made on this computer."},
        {"a recording that is gone",
         [&] {
             // It deletes itself when it ends.
             return messageOf(*new EvaluateSpeechTask(&transport, "7", "word", scratchPath("none.mp3"),
                                                      service.url("/score"), 0.5, "en", &transport));
         },
         "The recording could not be read. Record it again."},
        {"a lost transport",
         [&] {
             // The task is built while its transport lives and started after it is gone, so it has
             // to notice the loss instead of using a dangling pointer.
             auto gone = std::make_unique<Transport>(1);
             DownloadResourceTask task = single(service.url("/a"), scratchPath("x"), gone.get());
             gone.reset();
             return messageOf(task);
         },
         "The network connection is not available."},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as all of them share one assertion.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
}

} // namespace
