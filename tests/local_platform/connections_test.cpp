#include "local_platform/http/server.h"
#include "tests/support/platform/raw_client.h"
#include "tests/support/wait.h"

#include <QScopeGuard>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::Server;
using test_support::RawClient;

namespace {

QByteArray wholeRequest(int port)
{
    return "GET /hello HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n";
}

std::unique_ptr<Server> helloServer(const Server::Limits& limits, int& port)
{
    auto server = std::make_unique<Server>(limits);
    server->addResource(Server::Method::Get, "/hello",
                        [](platform::Exchange& exchange) { exchange.replyText("hello", "text/plain"); });
    port = server->start(0);
    return server;
}

} // namespace

TEST(Connections, ARequestThatTricklesInIsDroppedAtItsDeadlineWhileWholeOnesAreServed)
{
    Server::Limits limits;
    limits.threads = 4;
    limits.requestDeadline = 800ms;
    int port = 0;
    const auto server = helloServer(limits, port);

    const auto start = std::chrono::steady_clock::now();
    RawClient slow(port);
    ASSERT_TRUE(slow.connected());
    slow.send("GET /hello HTTP/1.1\r\n");
    // A header line well within every wait for a read, again and again.
    std::optional<QByteArray> answer;
    while (!answer && std::chrono::steady_clock::now() - start < 20s) {
        slow.send("X-Still-Typing: yes\r\n");
        answer = slow.answerWithin(150ms);
    }
    ASSERT_TRUE(answer) << "the trickling request still holds its connection";
    // Not a moment before the deadline, which began after `start`.
    using std::chrono::microseconds;
    EXPECT_GE(std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start).count(),
              microseconds(limits.requestDeadline).count());
    // Refused as unfinished, or closed before its first line was read.
    EXPECT_THAT(answer->toStdString(), testing::AnyOf(testing::IsEmpty(), testing::StartsWith("HTTP/1.1 400 ")));

    RawClient whole(port);
    whole.send(wholeRequest(port));
    EXPECT_THAT(whole.answerWithin(10s).value_or("").toStdString(),
                testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith("hello")));
}

TEST(Connections, OnePeerCannotKeepEveryThreadWaiting)
{
    Server::Limits limits;
    limits.threads = 4;
    limits.connectionsPerPeer = 2;
    limits.graceBeyondPeerLimit = 300ms;
    int port = 0;
    const auto server = helloServer(limits, port);

    // Six connections from one peer that never finish their request, against four threads.
    const QByteArray head = "GET /hello HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int client = 0; client < 6; ++client) {
        slow.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send(head);
    }
    // Those beyond the limit are dropped at their grace, however long the machine takes to get there; the two within
    // it still wait well after that.
    const auto droppedOnes = [&] {
        return std::count_if(slow.begin(), slow.end(), [](const auto& client) { return client->isClosed(); });
    };
    EXPECT_TRUE(test_support::waitUntil([&] { return droppedOnes() >= 4; }, 15s));
    std::this_thread::sleep_for(3 * limits.graceBeyondPeerLimit);
    EXPECT_EQ(droppedOnes(), 4) << "only two may wait for as long as the deadline";

    // A whole request is served, from another peer and from the same one.
    for (const char* from : {"127.0.0.1", "127.0.0.2"}) {
        RawClient whole(port, from);
        whole.send(wholeRequest(port));
        EXPECT_THAT(whole.answerWithin(10s).value_or("").toStdString(), testing::EndsWith("hello")) << from;
    }
    // The slow ones go first, so that the server's threads are free to end.
    slow.clear();
}

// A handler that makes a long answer can stop once nobody is left to hear it.
TEST(Connections, AHandlerSeesItsClientGo)
{
    Server server;
    std::atomic<bool> thereAtFirst = false;
    std::atomic<bool> asked = false;
    std::atomic<bool> sawItGo = false;
    std::atomic<bool> ended = false;
    server.addResource(Server::Method::Get, "/long", [&](platform::Exchange& exchange) {
        thereAtFirst = !exchange.clientHasGone();
        asked = true;
        sawItGo = test_support::waitUntil([&] { return exchange.clientHasGone(); });
        exchange.replyText("too late", "text/plain");
        ended = true;
    });
    const int port = server.start(0);

    auto client = std::make_unique<RawClient>(port);
    client->send("GET /long HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
    ASSERT_TRUE(test_support::waitUntil([&] { return asked.load(); }));
    EXPECT_TRUE(thereAtFirst) << "a client that waits for its answer is there";
    client.reset();
    ASSERT_TRUE(test_support::waitUntil([&] { return ended.load(); }));
    EXPECT_TRUE(sawItGo);
}

namespace {

/// Answers the length of what was sent, read as the routes read a JSON request.
std::unique_ptr<Server> echoServer(const Server::Limits& limits, int& port,
                                   const std::function<void()>& whileHoldingATurn = {})
{
    auto server = std::make_unique<Server>(limits);
    server->addResource(Server::Method::Get, "/hello",
                        [](platform::Exchange& exchange) { exchange.replyText("hello", "text/plain"); });
    server->addCall(
        Server::Method::Post, "/echo",
        [whileHoldingATurn](platform::Exchange& exchange) {
            const QByteArray body = exchange.body();
            if (whileHoldingATurn)
                whileHoldingATurn();
            return QJsonValue(body.size());
        },
        platform::Exchange::kMaxBodyBytes);
    server->addCall(
        Server::Method::Put, "/upload", [](platform::Exchange& exchange) { return QJsonValue(exchange.body().size()); },
        128 << 20);
    server->addCall(Server::Method::Post, "/names",
                    [](platform::Exchange& exchange) { return QJsonValue(exchange.body().size()); });
    port = server->start(0);
    return server;
}

QByteArray post(int port, const QByteArray& headers, const QByteArray& body = {}, const char* path = "/echo")
{
    return QByteArray("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + headers
           + "\r\n" + body;
}

std::string answerTo(int port, const QByteArray& request)
{
    RawClient client(port);
    client.send(request);
    return client.answerWithin(10s).value_or("no answer").toStdString();
}

} // namespace

/// Whether the server logged a cut answer, as seen from any thread.
std::atomic<bool> gCutShortLogged = false;

// A client tells a cut answer by its length, and the platform's log tells it too.
TEST(Connections, AnAnswerMadeIntoAFileIsSentWholeOrLoggedAsCutShort)
{
    constexpr qint64 kAnswerBytes = 8 << 20;
    Server server;
    server.addResource(Server::Method::Get, "/made", [](platform::Exchange& exchange) {
        std::unique_ptr<QTemporaryFile> file = exchange.makeFile();
        ASSERT_EQ(file->write(QByteArray(kAnswerBytes, 'm')), kAnswerBytes);
        file->seek(0);
        exchange.replyFile(std::move(file), "text/plain");
    });
    const int port = server.start(0);
    const QByteArray request = "GET /made HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n";

    const std::string whole = answerTo(port, request);
    EXPECT_THAT(whole,
                testing::AllOf(testing::StartsWith("HTTP/1.1 200 "), testing::HasSubstr("Content-Length: 8388608"),
                               testing::EndsWith("\r\n\r\n" + std::string(kAnswerBytes, 'm'))));

    // The log's lines come from the server's threads, which a QMutex would not order for the thread sanitizer.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& line) {
            if (type == QtWarningMsg && line.startsWith("GET /made was cut short after"))
                gCutShortLogged = true;
        });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    auto client = std::make_unique<RawClient>(port, "127.0.0.1", 16 << 10);
    client->send(request);
    ASSERT_TRUE(test_support::waitUntil([&] { return client->receivedWithin(10ms).contains("\r\n\r\n"); }));
    EXPECT_FALSE(gCutShortLogged);
    client.reset();
    EXPECT_TRUE(test_support::waitUntil([] { return gCutShortLogged.load(); }));
}

TEST(Connections, AHeadThatTwoReadersCouldTakeDifferentlyIsRefused)
{
    int port = 0;
    const auto server = echoServer({}, port);
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    const QByteArray manyLines = QByteArray("X: y\r\n").repeated(5000);
    const QByteArray longLine = "X-Long: " + QByteArray(70 << 10, 'y') + "\r\n";

    const std::pair<const char*, QByteArray> refused[] = {
        {"letters", "Content-Length: abc\r\n"},
        {"a list", "Content-Length: 1, 2\r\n"},
        {"hexadecimal", "Content-Length: 0x10\r\n"},
        {"a sign", "Content-Length: +5\r\n"},
        {"a second blank", "Content-Length:  5\r\n"},
        {"empty", "Content-Length:\r\n"},
        {"two that differ", "Content-Length: 5\r\nContent-Length: 6\r\n"},
        {"a length and chunks", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n"},
        // The library would read such a body to the connection's end, and refuse it only at the request's deadline.
        {"gzip", "Transfer-Encoding: gzip\r\n"},
        {"gzip in chunks", "Transfer-Encoding: gzip, chunked\r\n"},
        {"chunks twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"},
        {"a second host", host},
        {"a folded line", "X-Folded: a\r\n b\r\n"},
        {"no colon", "Content-Length 5\r\n"},
        {"5,000 lines", manyLines},
        {"a head of 70 KiB", longLine},
    };
    for (const auto& [what, headers] : refused) {
        EXPECT_THAT(answerTo(port, post(port, headers, "hello")), testing::StartsWith("HTTP/1.1 400 ")) << what;
    }
    EXPECT_THAT(answerTo(port, "POST /echo HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello"),
                testing::StartsWith("HTTP/1.1 400 "))
        << "no host";

    // What every client writes is taken, and a length given twice alike.
    for (const QByteArray& headers :
         {QByteArray("Content-Length: 5\r\n"), QByteArray("Content-Length:5\r\n"), QByteArray("content-length: 5 \r\n"),
          QByteArray("Content-Length: 5\r\nContent-Length: 5\r\n")}) {
        EXPECT_THAT(answerTo(port, post(port, headers, "hello")),
                    testing::AllOf(testing::StartsWith("HTTP/1.1 200 "), testing::HasSubstr(R"("data":5)")))
            << headers.toStdString();
    }
    for (const QByteArray& encoding : {QByteArray("chunked"), QByteArray("Chunked")}) {
        EXPECT_THAT(answerTo(port, post(port, "Transfer-Encoding: " + encoding + "\r\n", "5\r\nhello\r\n0\r\n\r\n")),
                    testing::AllOf(testing::StartsWith("HTTP/1.1 200 "), testing::HasSubstr(R"("data":5)")))
            << encoding.toStdString();
    }
}

// As a client that announces a large body and then sends it slowly, or never, or sends it all before it reads.
TEST(Connections, ABodyLongerThanItsCallTakesIsRefusedAtItsHeadInOneFormWhetherOrNotItIsSent)
{
    int port = 0;
    const auto server = echoServer({}, port);
    constexpr int kNamesBound = platform::Exchange::kMaxSmallBodyBytes;
    const QByteArray tooLong = "Content-Length: " + QByteArray::number(kNamesBound + 1) + "\r\n";

    // Well before the request's deadline, at which an unfinished request is dropped.
    RawClient headOnly(port);
    headOnly.send(post(port, tooLong, {}, "/names"));
    const std::string refusal = headOnly.replyWithin(10s).value_or("no reply").toStdString();
    EXPECT_THAT(refusal, testing::AllOf(testing::StartsWith("HTTP/1.1 200 "), testing::HasSubstr(R"("status":41300)")));

    EXPECT_EQ(answerTo(port, post(port, tooLong, QByteArray(kNamesBound + 1, 'x'), "/names")), refusal)
        << "sent whole before the reply is read";
    RawClient waiting(port);
    waiting.send(post(port, "Expect: 100-continue\r\n" + tooLong, {}, "/names"));
    EXPECT_EQ(waiting.answerWithin(10s).value_or("no answer").toStdString(), refusal) << "waiting to send";

    // A body of chunks is refused as it grows past the bound, not at its end.
    RawClient chunks(port);
    chunks.send(post(port, "Transfer-Encoding: chunked\r\n", {}, "/names"));
    const QByteArray chunk = QByteArray::number(64 << 10, 16) + "\r\n" + QByteArray(64 << 10, 'x') + "\r\n";
    for (int sent = 0; sent <= kNamesBound; sent += 64 << 10)
        chunks.send(chunk);
    EXPECT_EQ(chunks.replyWithin(10s).value_or("no reply").toStdString(), refusal) << "in chunks";

    // What a page or a file refuses is an HTTP error, so that nobody stores it as the file.
    RawClient toAFile(port);
    toAFile.send(post(port, tooLong, {}, "/file"));
    EXPECT_THAT(toAFile.replyWithin(10s).value_or("no reply").toStdString(), testing::StartsWith("HTTP/1.1 413 "));
}

TEST(Connections, AClientThatWaitsToSendTooLargeABodyIsToldBeforeItSends)
{
    int port = 0;
    const auto server = echoServer({}, port);
    const QByteArray expect = "Expect: 100-continue\r\nContent-Length: ";

    RawClient tooLarge(port);
    tooLarge.send(post(port, expect + QByteArray::number((64 << 20) + 1) + "\r\n"));
    EXPECT_THAT(tooLarge.answerWithin(10s).value_or("no answer").toStdString(),
                testing::AllOf(testing::StartsWith("HTTP/1.1 200 "), testing::HasSubstr(R"("status":41300)")));

    // Within the route's own limit, which may be more than the usual one, it goes on.
    for (const char* path : {"/echo", "/upload"}) {
        RawClient within(port);
        const qint64 length = path == std::string("/echo") ? 5 : (100 << 20);
        within.send(
            post(port, expect + QByteArray::number(length) + "\r\n", {}, path).replace("POST /upload", "PUT /upload"));
        EXPECT_THAT(within.receivedWithin(10s).toStdString(), testing::StartsWith("HTTP/1.1 100 ")) << path;
    }
}

TEST(Connections, ClientsThatTrickleLargeBodiesLeaveRoomForOthersAndOneWithoutATurnHearsSo)
{
    Server::Limits limits;
    limits.threads = 8;
    limits.connectionsPerPeer = 2;
    limits.connectionsInAll = 4;
    limits.graceBeyondPeerLimit = 300ms;
    limits.largeBodiesAtOnce = 1;
    limits.largeBodyPatience = 500ms;
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    std::atomic<int> holding = 0;
    int port = 0;
    const auto server = echoServer(limits, port, [&] {
        ++holding;
        release.wait();
    });

    // Far more slow clients than threads, each announcing a large body and sending it a little at a time, from one
    // address and from many.
    const QByteArray announce = "Content-Length: 60000000\r\n";
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int client = 0; client < 24; ++client) {
        const QByteArray from = client % 2 ? "127.0.0.1" : "127.0.1." + QByteArray::number(client);
        slow.push_back(std::make_unique<RawClient>(port, from.constData()));
        slow.back()->send(post(port, announce, QByteArray(1000, 'x')));
    }
    for (int round = 0; round < 3; ++round) {
        for (const auto& client : slow)
            client->send(QByteArray(1000, 'x'));
        RawClient probe(port);
        probe.send(wholeRequest(port));
        EXPECT_THAT(probe.answerWithin(5s).value_or("no answer").toStdString(), testing::EndsWith("hello"))
            << "round " << round;
    }
    slow.clear();

    // One large body holds the only turn; the next one that has come whole waits for it, within the patience.
    const QByteArray large(5 << 20, 'x');
    const QByteArray whole = post(port, "Content-Length: " + QByteArray::number(large.size()) + "\r\n", large);
    RawClient first(port);
    first.send(whole);
    ASSERT_TRUE(test_support::waitUntil([&] { return holding == 1; }, 10s));
    EXPECT_THAT(answerTo(port, whole), testing::AllOf(testing::StartsWith("HTTP/1.1 200 "),
                                                      testing::HasSubstr("Retry-After"), testing::HasSubstr("50300")));
    released.set_value();
    EXPECT_THAT(first.answerWithin(10s).value_or("").toStdString(), testing::HasSubstr(R"("data":5242880)"));
}
