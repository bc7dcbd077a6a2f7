/*
 * Uploads small files from a scratch folder through a real UploadResourcesTask to HTTP servers on
 * the loopback address, and checks both ends: the requests that a server got, and the outcome,
 * progress and list of stored files that the task reports. The fixture supplies a file "a" that is
 * stored by default; a test writes further files and sets their answers before it runs the task.
 * Failures are checked as codes, as translated sentences, or as both.
 */
#include "tests/support/command.h"
#include "tests/support/qt/paths.h"
#include "tests/webapi/fake_service.h"
#include "tests/webapi/task_probes.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/transport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QTranslator>

#include <thread>

#include <gmock/gmock.h>

using namespace ztcb;
using namespace test_support;
using Codes = Outcome::Codes;

namespace {

class UploadTest : public testing::Test
{
protected:
    UploadTest()
    {
        writeFile(scratchDir() / "a", std::string(100, 'a'));
        service.on("/up/res/a", {FakeService::data(R"({"filePath":"/stored/a","eTag":"tag"})")});
    }

    // A name serves as the file's name and as the end of its address: "b" gets the id "id-b" and
    // goes out as PUT /up/res/b?bucketType=1, put together from "up", "res" and the 1. The files
    // need not exist, which the failure tests rely on. With the default of one attempt, a file
    // that fails is not sent again.
    UploadResourcesTask upload(const QStringList& names, int attempts = 1)
    {
        QList<UploadResource> resources;
        for (const QString& name : names)
            resources.append({"id-" + name, name, {}, 0, {}, "res", 1});
        return {nullptr, &transport, service.url(), "up", scratchPath(), resources, 0, false, 0, attempts};
    }

    // Declared before the transport so that it is destroyed after it: the transport goes while its
    // server still runs.
    FakeService service;
    Transport transport{2};
};

TEST_F(UploadTest, StoresEachFileAndEndsItsProgressAtTheTotal)
{
    service.on("/up/res/b", {FakeService::text("", 500), FakeService::text("{}")});
    service.on("/up/res/empty", {FakeService::text("{}")});
    auto task = upload({"a", "b", "empty"}, 2);
    task.setHeaders({{"X-User-Sign", "sign"}});
    Transport::setUploadSpeed(1000);
    // Of the three files only "a" exists yet, and a missing one adds nothing: 100 bytes at 1000
    // bytes a second make 100 ms. The check has to come before the 50 bytes of "b" are written.
    EXPECT_EQ(task.evaluateTotalMSecs(), 100);
    writeFile(scratchDir() / "b", std::string(50, 'b'));
    writeFile(scratchDir() / "empty", "");
    const QSignalSpy progress(&task, &UploadResourcesTask::progress);

    ASSERT_EQ(runToEnd(task), kFinishedOnce);
    // 100 + 50 + 0 bytes. The failed first try of "b" is not counted on top.
    EXPECT_EQ(progress.last(), (QVariantList{150, 150}));
    // "b" is there twice because its first answer is a 500 and two attempts are allowed. "empty"
    // follows the second try, so the files go one after another in the given order.
    ASSERT_THAT(service.lines(), testing::ElementsAre("PUT /up/res/a?bucketType=1", "PUT /up/res/b?bucketType=1",
                                                      "PUT /up/res/b?bucketType=1", "PUT /up/res/empty?bucketType=1"));
    // Index 2 is the second try of "b". It must carry the whole file from its start again, and the
    // task's headers too.
    EXPECT_EQ(service.requests()[2].body, std::string(50, 'b'));
    EXPECT_EQ(service.requests()[2].get_header_value("X-User-Sign"), "sign");
    ASSERT_EQ(task.uploadedResources().size(), 3);
    const UploadedResource first = task.uploadedResources().first();
    EXPECT_EQ((QStringList{first.id, first.eTag, first.filePath}), (QStringList{"id-a", "tag", "/stored/a"}));
}

TEST_F(UploadTest, StopsAtTheFirstFileThatIsNotStored)
{
    // The last "a" would be stored if the task got to it, so a count of 1 shows that it stopped at
    // "b".
    const auto expectFailure = [this](int code) {
        auto task = upload({"a", "b", "a"});
        EXPECT_EQ(runToEnd(task), Codes{code});
        EXPECT_EQ(task.uploadedResources().size(), 1);
    };
    // "b" is not written yet, so this run fails on reading the file.
    expectFailure(1002);

    writeFile(scratchDir() / "b", "b");
    // Each run below takes one answer, in this order. The service's own status 9 is passed on as
    // the code, while a body that is not JSON, a redirect and a dropped connection all end as
    // 1003.
    service.on("/up/res/b", {FakeService::text(R"({"status":9})"), FakeService::text("<html>"),
                             FakeService::text("{}", 302), FakeService::cut("{}")});
    for (const int code : {9, 1003, 1003, 1003})
        expectFailure(code);
}

TEST_F(UploadTest, AFileItCannotReadIsNamedInTheTeachersWording)
{
    QTranslator wording;
    ASSERT_TRUE(wording.load(":/ztcp/translations/player_en.qm"));
    // Has to be installed before the tasks run, as the expected sentences are the English ones. It
    // is removed at the end so that later tests in the process do not get this wording.
    QCoreApplication::installTranslator(&wording);
    service.on("/up/res/b", {FakeService::text("{}", 500)});
    service.on("/up/res/c", {FakeService::text("{}", 403)});
    const std::pair<QString, QString> failures[] = {
        {"missing", "A file of the lesson could not be read on this computer: missing"},
        {"b", "The server could not handle the request. Try again later."},
        {"c", "The server refused the request. Sign in again and try again."},
    };
    writeFile(scratchDir() / "b", "b");
    writeFile(scratchDir() / "c", "c");
    for (const auto& [name, expected] : failures) {
        auto task = upload({name});
        Outcome outcome(task);
        task.start();
        outcome.await();
        EXPECT_EQ(outcome.message, expected);
    }

    // A server that is not there, tried as often as the task says.
    Transport lonely{1};
    QString closedPort;
    {
        // A service that has started and gone leaves an address whose port nobody listens on any
        // more.
        FakeService gone;
        closedPort = gone.url();
    }
    UploadResourcesTask refused(nullptr, &lonely, closedPort, "up", scratchPath(), {{"id-a", "a", {}, 0, {}, {}, 0}}, 0,
                                false, 0, 3);
    Outcome outcome(refused);
    refused.start();
    // Three attempts are allowed, yet the failure is reported once.
    EXPECT_EQ(outcome.await(), Codes{1003});
    EXPECT_EQ(outcome.message, "The server could not be reached. Check the network connection and try again.");
    QCoreApplication::removeTranslator(&wording);
}

// What the storage reads of who is sending: the transport's and the task's headers, the cookies of the transport's
// jar, and the headers that every request of the program carries; and the cookies that it sets are kept.
TEST_F(UploadTest, SendsTheHeadersAndCookiesOfTheProgramsOtherRequests)
{
    transport.setHeaders({{"X-Tenant-Id", "tenant"}});
    QNetworkCookieJar* jar = transport.networkAccessManager()->cookieJar();
    const QUrl address(service.url());
    jar->setCookiesFromUrl({QNetworkCookie("session", "abc"), QNetworkCookie("theme", "dark")}, address);
    // Replaces the fixture's answer for "a" with the same data and a cookie.
    service.on("/up/res/a",
               {FakeService::data(R"({"filePath":"/stored/a","eTag":"tag"})", {{"Set-Cookie", "kept=yes; Path=/"}})});
    auto task = upload({"a"});
    task.setHeaders({{"X-User-Sign", "sign"}});
    ASSERT_EQ(runToEnd(task), kFinishedOnce);

    ASSERT_EQ(service.requests().size(), 1u);
    const httplib::Request sent = service.requests().front();
    EXPECT_EQ(sent.body, std::string(100, 'a'));
    const std::pair<const char*, const char*> headers[] = {
        {"X-Tenant-Id", "tenant"},
        {"X-User-Sign", "sign"},
        {"Content-Type", "application/octet-stream"},
        {"Content-Length", "100"},
        {"Cookie", "session=abc; theme=dark"},
        {"User-Agent", "Mozilla/5.0"},
    };
    for (const auto& [name, value] : headers) {
        EXPECT_EQ(sent.get_header_value(name), value) << name;
        // Reading a header's value shows one occurrence, so a header that was sent twice would be
        // noticed by its count alone.
        EXPECT_EQ(sent.get_header_value_count(name), 1u) << name;
    }
    // With this header a client asks for the server's consent before it sends the body, which can
    // hold up each upload.
    EXPECT_FALSE(sent.has_header("Expect"));
    EXPECT_FALSE(sent.get_header_value("Accept-Language").empty());

    QStringList cookies;
    for (const QNetworkCookie& cookie : jar->cookiesForUrl(address))
        cookies << cookie.name() + "=" + cookie.value();
    EXPECT_TRUE(cookies.contains("kept=yes")) << cookies.join(", ").toStdString();
}

// The storage's certificate is checked as the other requests check it: a server that shows one that no authority
// signed gets no byte of the file.
TEST_F(UploadTest, SendsNothingToAServerWhoseCertificateCannotBeTrusted)
{
    const std::string key = (scratchDir() / "key.pem").string();
    const std::string certificate = (scratchDir() / "certificate.pem").string();
    ASSERT_EQ(test_support::runCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                        "-out", certificate, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                        "subjectAltName=IP:127.0.0.1"})
                  .exitCode,
              0);
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    std::atomic<int> requests = 0;
    // Runs on a server thread, hence the atomic counter. The answer is a success, so a task that
    // did send the file would not end with the expected failure.
    server.Put(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(R"({"status":0,"data":{}})", "application/json");
    });
    // Binding first makes the port known to the task. Listening blocks until stop(), so it has a
    // thread of its own, which must be joined before it goes out of scope.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    QTranslator wording;
    ASSERT_TRUE(wording.load(":/ztcp/translations/player_en.qm"));
    QCoreApplication::installTranslator(&wording);
    UploadResourcesTask task(nullptr, &transport, QString("https://127.0.0.1:%1/").arg(port), "up", scratchPath(),
                             {{"id-a", "a", {}, 0, {}, {}, 0}}, 0, false, 0, 1);
    Outcome outcome(task);
    task.start();
    EXPECT_EQ(outcome.await(), Codes{1003});
    EXPECT_EQ(outcome.message, "The connection to the server could not be made secure, so nothing was sent.");
    EXPECT_EQ(requests, 0);
    QCoreApplication::removeTranslator(&wording);
    server.stop();
    serving.join();
}

TEST_F(UploadTest, CanBeTerminatedInTheMiddleOfAFile)
{
    // Grows "a" to 64 MiB, so that plenty is still unsent when the first progress arrives and
    // terminates the task.
    std::filesystem::resize_file(scratchDir() / "a", 64 << 20);
    auto task = upload({"a"});
    QObject::connect(&task, &UploadResourcesTask::progress, &task, &Task::terminate);
    EXPECT_EQ(runToEnd(task), Codes{1000});
    // The time allowed grows by one for each byte: 600000 + 67108864 = 67708864.
    EXPECT_EQ(task.timeout(), 600000 + (64 << 20));

    // As the program ends: the task goes with the file half sent, and its worker with it.
    auto going = std::make_unique<UploadResourcesTask>(nullptr, &transport, service.url(), "up", scratchPath(),
                                                       QList<UploadResource>{{"id-a", "a", {}, 0, {}, "res", 1}}, 0,
                                                       false, 0, 1);
    bool started = false;
    QObject::connect(going.get(), &UploadResourcesTask::progress, [&] { started = true; });
    going->start();
    // Waiting for the first progress makes sure that reset() destroys a task that is at work. No
    // outcome is checked: the point is that the destruction returns.
    ASSERT_TRUE(spinUntil([&] { return started; }));
    going.reset();
}

} // namespace
