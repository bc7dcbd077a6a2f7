/*
 * Runs a Transport against a local fake service and checks both what reaches the service and what
 * the handlers get. Most tests go through exchange(), which sends one request, waits for the end
 * of its task and leaves the responses and the task's codes in the fixture. The fixture's
 * Transport is limited to one running request, so a stalled one holds back those sent after it.
 * Receiver and Transport are held by pointers because some tests destroy them in the middle of a
 * request.
 */
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/webapi/fake_service.h"
#include "tests/webapi/task_probes.h"
#include "webapi/request_queue.h"
#include "webapi/transport.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <future>

using namespace ztcb;
using namespace test_support;
using testing::ElementsAre;
using Method = Request::Method;
using Codes = Outcome::Codes;

namespace {

class TransportTest : public testing::Test
{
protected:
    TransportTest()
    {
        ServiceSettings settings;
        // The two addresses get different prefixes, so the request lines show which of them a call
        // was built on.
        settings.coursewareApiUrl = service.url("/api/");
        settings.widgetStoreUrl = service.url("/store/");
        transport->setSettings(settings);
    }

    ResponseHandler handler()
    {
        // Bound to the receiver: once that is destroyed, a response still under way is no longer
        // delivered.
        return {receiver.get(), [this](const Request&, const Response& response) { responses.append(response); }};
    }

    Request request(const std::string& path, Method method = Method::Get) const
    {
        return {Transport::getNextSeq(), method, service.url(path)};
    }

    /// The one response that the request gets.
    Response exchange(const Request& request, int timeout = 0)
    {
        responses.clear();
        transport->sendRequest(request, timeout, handler());
        // The task can be found by its number only while its queue holds it. Outcome is connected
        // before the event loop runs again, so the end of the request cannot slip by.
        taskCodes = Outcome(*transport->idleQueue()->task(request.seq)).await();
        EXPECT_EQ(responses.size(), 1);
        // With no response at all the caller gets a stand-by with -1 and its comparison fails,
        // instead of the list being read out of range.
        return responses.value(0, {-1, {}});
    }

    // Declared before the Transport and so destroyed after it.
    FakeService service;
    std::unique_ptr<Transport> transport = std::make_unique<Transport>(1);
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
    QList<Response> responses;
    Codes taskCodes;
};

TEST_F(TransportTest, EveryKindOfReplyEndsItsCallOnceWithAStatus)
{
    // Rows run in order and depend on it: the name is also the path, and the redirect leads to
    // /array, which an earlier row has registered. Text that is no valid JSON, such as the html
    // and deep rows, still counts as a success, with status 0 and no data.
    const struct
    {
        const char* name;
        FakeService::Answer answer;
        // A status in the body wins, even under a 500, as the 7 shows. Without one an HTTP error
        // puts the QNetworkReply code here, while a message from the body is kept.
        int status;
        const char* message;
        QJsonValue data;
        // Tells how the transfer went, not what the service decided: a refusal with 1004 inside a
        // 200 reply ends the task with 0, whereas the 500, the 404, the cut and the endless reply
        // end it with 1003.
        int taskCode;
    } cases[] = {
        {"envelope", FakeService::data(R"({"a":1})"), 0, "", QJsonObject{{"a", 1}}, 0},
        {"refusal", FakeService::text(R"({"status":1004,"message":"no"})"), 1004, "no", {}, 0},
        {"array", FakeService::text("[1]"), 0, "", QJsonArray{1}, 0},
        {"html", FakeService::text("<html>"), 0, "", {}, 0},
        {"large", FakeService::data(std::string(5 << 20, ' ') + "1"), 0, "", 1, 0},
        {"deep", FakeService::text(std::string(200000, '[')), 0, "", {}, 0},
        {"redirect", FakeService::text("", 302, {{"Location", "/array"}}), 0, "", QJsonArray{1}, 0},
        {"error-envelope", FakeService::text(R"({"status":7,"message":"why"})", 500), 7, "why", {}, 1003},
        {"error-without-status",
         FakeService::text(R"({"message":"why"})", 500),
         QNetworkReply::InternalServerError,
         "why",
         {},
         1003},
        {"missing",
         FakeService::text("", 404),
         QNetworkReply::ContentNotFoundError,
         "The server does not have what was asked for.",
         {},
         1003},
        {"cut",
         FakeService::cut(R"({"status":0})"),
         QNetworkReply::RemoteHostClosedError,
         "The connection to the server was lost. Try again.",
         {},
         1003},
        {"endless", FakeService::endless(), QNetworkReply::OperationCanceledError, "", {}, 1003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/") + c.name;
        service.on(path, {c.answer});
        const Response response = exchange(request(path));
        EXPECT_EQ(response.status, c.status);
        // Looks for a part of the text, so an empty entry accepts whatever message came.
        EXPECT_THAT(response.message.toStdString(), testing::HasSubstr(c.message));
        EXPECT_EQ(response.data, c.data);
        EXPECT_EQ(taskCodes, Codes{c.taskCode});
    }
}

TEST_F(TransportTest, ATimeoutIsTheOnlyResponse)
{
    service.on("/slow", {service.stall()});
    EXPECT_EQ(exchange(request("/slow"), 50).status, 1004);
    EXPECT_EQ(taskCodes, Codes{1004});

    // Lets the stalled answer go after its request has timed out. If it still reached the handler,
    // the next exchange() would count two responses.
    service.release();
    EXPECT_EQ(exchange(request("/other")).status, QNetworkReply::ContentNotFoundError);
}

TEST_F(TransportTest, RefusesAnUntrustedCertificate)
{
    const std::string key = scratchDir() / "key.pem";
    const std::string certificate = scratchDir() / "certificate.pem";
    ASSERT_EQ(runCommand({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                          "-nodes", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                          "-out", certificate})
                  .exitCode,
              0);
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    // Replaces httplib's default socket options, which allow an address to be reused.
    server.set_socket_options([](socket_t) {});
    const int port = server.bind_to_any_port("127.0.0.1");
    // The future's destructor waits for the thread, which ends only after stop(). From here on the
    // test must not return early, so use EXPECT and not ASSERT.
    const auto serving = std::async(std::launch::async, [&] { server.listen_after_bind(); });
    EXPECT_TRUE(waitUntil([&] { return server.is_running(); }));

    const Response response =
        exchange({Transport::getNextSeq(), Method::Get, QString("https://127.0.0.1:%1/").arg(port)});
    EXPECT_EQ(response.status, QNetworkReply::SslHandshakeFailedError);
    server.stop();
}

TEST_F(TransportTest, CancelledRequestsCallNoHandlerWhetherRunningOrWaiting)
{
    service.on("/slow", {service.stall()});
    const std::function<void(int, int)> ways[] = {
        [this](int running, int waiting) {
            // The waiting request goes first: cancelling the running one would free the only slot
            // and could send the other to the service.
            transport->cancelRequest(waiting);
            transport->cancelRequest(running);
        },
        [this](int, int) { receiver = std::make_unique<QObject>(); },
        [this](int, int) { transport = std::make_unique<Transport>(1); },
    };
    int calls = 0;
    for (const auto& cancel : ways) {
        // The service keeps its requests over the three rounds, so the wait below counts from
        // here. It makes sure that the first request has really arrived before it is cancelled.
        const size_t before = service.requests().size();
        const Request running = request("/slow");
        const Request waiting = request("/waiting");
        const ResponseHandler count(receiver.get(), [&calls](const Request&, const Response&) { ++calls; });
        transport->sendRequest(running, 0, count);
        transport->sendRequest(waiting, 0, count);
        ASSERT_TRUE(service.awaitRequests(before + 1));

        cancel(running.seq, waiting.seq);
        // Gives a late response the time to show up. Where the Transport is kept, this also proves
        // that the stalled request gave up its slot, as /next could not run otherwise.
        exchange(request("/next"));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(service.lines(), testing::Not(testing::Contains("GET /waiting")));
}

TEST_F(TransportTest, AHandlerMayDestroyItsReceiverAndTheClient)
{
    service.on("/ok", {FakeService::data("1")});
    // One path succeeds and one gives a 404, so the handler is called from the success and from
    // the failure side. Both objects are built anew, as the round before destroyed them.
    for (const char* path : {"/ok", "/missing"}) {
        transport = std::make_unique<Transport>(1);
        receiver = std::make_unique<QObject>();
        transport->sendRequest(request(path), 0,
                               {receiver.get(), [this, path](const Request& request, const Response&) {
                                    receiver.reset();
                                    transport.reset();
                                    // Reads the request after the Transport is gone, so what the
                                    // handler is given must not live inside it.
                                    EXPECT_TRUE(request.url.endsWith(path));
                                }});
        ASSERT_TRUE(spinUntil([this] { return !transport; }));
    }
}

TEST_F(TransportTest, SendsHeadersAndBodyAsAsked)
{
    transport->setAuthentication("tenant", "sign", "token");
    // The doubled slash in the path arrives as a single one.
    Request put = request("/a//b", Method::Put);
    // A header of the request beats the Transport's own of the same name, whatever the case of its
    // letters.
    put.headers.insert("x-tenant-id", "own");
    put.body = "a=1&b=ä z";
    // Encodes the body as a whole but spares the equals signs: the & becomes %26, ä becomes %C3%A4
    // and the space %20.
    put.urlEncodeBody = true;
    exchange(put);
    // An empty sign removes the header instead of sending it without a value.
    transport->setUserSign({});
    exchange(request("/c", Method::Delete));

    ASSERT_THAT(service.lines(), ElementsAre("PUT /a/b", "DELETE /c"));
    const auto seen = service.requests();
    EXPECT_EQ(seen[0].body, "a=1%26b=%C3%A4%20z");
    EXPECT_EQ(seen[0].get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].get_header_value("X-Tenant-Id"), "own");
    EXPECT_EQ(seen[0].get_header_value("X-User-Sign"), "sign");
    EXPECT_EQ(seen[1].get_header_value("X-Tenant-Id"), "tenant");
    EXPECT_FALSE(seen[1].has_header("X-User-Sign"));
}

TEST_F(TransportTest, AReplysCookiesReplaceTheJar)
{
    // The two logins get different cookies. A jar that merged them would send a=1 along with b=2
    // afterwards; here the second reply pushes the first cookie out.
    service.on("/login",
               {FakeService::data("1", {{"Set-Cookie", "a=1"}}), FakeService::data("1", {{"Set-Cookie", "b=2"}})});
    for (const char* path : {"/login", "/login", "/next"})
        exchange(request(path));
    EXPECT_EQ(service.requests().at(2).get_header_value("Cookie"), "b=2");
}

TEST_F(TransportTest, OutsideTextCannotChangeAnAddress)
{
    service.on("/api/courseware_contents/7",
               {FakeService::text("", 200, {{"Last-Modified", "Tue, 01 Jun 2021 09:05:07 GMT"}})});
    transport->setTenantId("default");
    transport->getCoursewareLastModified("7", "own", {}, handler());
    // An empty key and a part of -1 are left out of the query.
    transport->getPlayerCourseware("7", {}, -1, handler());
    // The slash, question mark and hash must stay inside the one path segment, as %2F, %3F and
    // %23, or the request would leave the folder or gain a query.
    transport->getPlayerCourseware("../x?y#", "a+/=", 2, handler());
    // Text that looks half encoded is encoded from scratch: %3&a becomes %253%26a.
    transport->widgetKey("%3&a", "1 0", {}, handler());
    // The third argument is a finished piece of query and is appended as it stands, so its %2B is
    // not encoded again.
    transport->widgetKeyAuth("p", "%4", "x=%2B&y=//", handler());
    transport->widgetEntryPage("k&admin=1", handler());
    transport->getPronunciations({{"1-2", "Hi", "en-us"}}, handler());
    ASSERT_TRUE(spinUntil([this] { return responses.size() == 7; }));

    // The exact order can be expected because the Transport runs one request at a time.
    EXPECT_THAT(service.lines(),
                ElementsAre("HEAD /api/courseware_contents/7", "GET /api/courseware_contents/7",
                            "GET /api/courseware_contents/..%2Fx%3Fy%23?key=a%2B%2F%3D&part=2",
                            "GET /store/v1/meta/init?packageName=%253%26a&version=1%200",
                            "GET /store/v3/meta/init?packageName=p&version=%254&x=%2B&y=//",
                            "GET /store/v1/instance/entry_page?widgetKey=k%26admin%3D1", "POST /api/tts"));
    EXPECT_EQ(responses[0].lastModified, QDateTime({2021, 6, 1}, {9, 5, 7}, Qt::UTC));
    EXPECT_EQ(service.requests().front().get_header_value("X-Tenant-Id"), "own");
    EXPECT_EQ(service.requests().back().body, R"([{"key":"1-2","lang":"en-us","text":"Hi"}])");
}

TEST_F(TransportTest, SplitsALargeLimitOverTwoQueuesAndCancelsInEither)
{
    // Up to 5 the first queue takes the whole limit, with 0 raised to 1. Above that it gets half,
    // 3 of 6, but no more than 5, as 50 shows.
    for (const auto& [limit, firstQueue] : {std::pair{0, 1}, {5, 5}, {6, 3}, {50, 5}})
        EXPECT_EQ(Transport(limit).idleQueue()->maxRunning(), firstQueue);

    // Seven splits into queues of three and four. After four requests the larger one is the idle
    // queue, so the fifth request lands there and cancelRequest() has to look beyond the first
    // queue.
    Transport client(7);
    for (int i = 0; i < 4; ++i)
        client.sendRequest(request("/"), 0, {});
    RequestQueue* const second = client.idleQueue();
    EXPECT_EQ(second->maxRunning(), 4);
    const Request last = request("/");
    client.sendRequest(last, 0, {});
    ASSERT_TRUE(second->task(last.seq));
    client.cancelRequest(last.seq);
    EXPECT_FALSE(second->task(last.seq));
}

} // namespace
