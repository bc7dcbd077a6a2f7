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
