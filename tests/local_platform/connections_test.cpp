#include "local_platform/http/server.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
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

namespace {

/// A client that speaks HTTP by hand, so that it can speak it slowly.
class RawClient
{
public:
    explicit RawClient(int port, const char* from = "127.0.0.1")
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        // Every address of 127/8 is this machine; another one is another peer.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        m_connected = ::bind(m_socket, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0
                      && ::connect(m_socket, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
    }
    ~RawClient() { ::close(m_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    void send(const QByteArray& bytes)
    {
        ::send(m_socket, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    }

    /// What the server has sent within `wait`, while the connection may stay open.
    QByteArray receivedWithin(std::chrono::milliseconds wait)
    {
        pollfd watched{m_socket, POLLIN, 0};
        char block[4096];
        if (::poll(&watched, 1, static_cast<int>(wait.count())) > 0) {
            const ssize_t count = ::recv(m_socket, block, sizeof block, MSG_DONTWAIT);
            if (count > 0)
                m_received.append(block, static_cast<int>(count));
        }
        return m_received;
    }

    /// The first reply, once it has come whole within `wait`, while the connection may stay open; nothing otherwise.
    std::optional<QByteArray> replyWithin(std::chrono::milliseconds wait)
    {
        const auto whole = [this] {
            const int headEnd = m_received.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return false;
            const QByteArray head = m_received.left(headEnd).toLower();
            const int length = head.indexOf("content-length: ");
            const int bodyBytes = length < 0 ? 0 : head.mid(length + 16).split('\r').front().toInt();
            return m_received.size() >= headEnd + 4 + bodyBytes;
        };
        const auto end = std::chrono::steady_clock::now() + wait;
        while (!whole() && !m_closed && std::chrono::steady_clock::now() < end)
            receivedWithin(10ms);
        return whole() ? std::optional(m_received) : std::nullopt;
    }

    /// Whether the server has closed the connection, having sent whatever it sent. Does not wait.
    bool isClosed() { return answerWithin(0ms).has_value(); }

    /// All that the server sent before it closed the connection, or nothing while it is still open after `wait`.
    std::optional<QByteArray> answerWithin(std::chrono::milliseconds wait)
    {
        const auto end = std::chrono::steady_clock::now() + wait;
        while (!m_closed) {
            const auto left = std::max(
                0ms, std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
            pollfd watched{m_socket, POLLIN, 0};
            if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char block[4096];
            const ssize_t count = ::recv(m_socket, block, sizeof block, 0);
            if (count > 0)
                m_received.append(block, static_cast<int>(count));
            else
                m_closed = true;
        }
        return m_received;
    }

private:
    int m_socket;
    bool m_connected = false;
    bool m_closed = false;
    QByteArray m_received;
};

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
