/*
 * Holds one blocking TCP connection to a server on this machine and gathers what it sends. The
 * reading methods all append to one buffer that is never emptied, so each answers everything since
 * the connection began, and they can be called in turn without losing bytes. answerWithin notes
 * the server's close, and later calls keep to that.
 */
#include "tests/support/platform/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace test_support {

RawClient::RawClient(int port, const char* from, int receiveBufferBytes)
    : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    // Before the connection, which agrees on the window's scale.
    if (receiveBufferBytes > 0)
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    // The source port stays 0, so the system picks a free one and only the address is fixed.
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    // connect() is tried only once bind() has succeeded, as it would otherwise go out from another
    // address.
    m_connected = ::bind(m_socket, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0
                  && ::connect(m_socket, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
}

RawClient::~RawClient()
{
    ::close(m_socket);
}

// MSG_NOSIGNAL turns a write to a connection that the server has closed into an error, where
// SIGPIPE would end the test's process.
void RawClient::send(const QByteArray& bytes)
{
    ::send(m_socket, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

// Returns as soon as something arrives, and takes at most 4096 bytes a call, so a longer answer
// needs several calls.
QByteArray RawClient::receivedWithin(std::chrono::milliseconds wait)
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

std::optional<QByteArray> RawClient::replyWithin(std::chrono::milliseconds wait)
{
    // Lower case lets the header match however the server spells it. With the head's end at 40 and
    // a length of 5, the reply is whole at 40 + 4 + 5 = 49 bytes. Without a length, it is whole at
    // the end of its head.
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
    // Checked once more, as the last read may have completed the reply just as the time ran out.
    // Bytes that came after the reply are answered with it.
    return whole() ? std::optional(m_received) : std::nullopt;
}

std::optional<QByteArray> RawClient::answerWithin(std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!m_closed) {
        // Never below 0, since poll() takes a negative time as no limit. At 0 it still takes in
        // what has already arrived, which lets isClosed() see a close behind unread bytes.
        const auto left = std::max(
            0ms, std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
        pollfd watched{m_socket, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char block[4096];
        const ssize_t count = ::recv(m_socket, block, sizeof block, 0);
        // A count of 0 is the server's orderly close; an error, such as a reset, counts as a close
        // too.
        if (count > 0)
            m_received.append(block, static_cast<int>(count));
        else
            m_closed = true;
    }
    return m_received;
}

} // namespace test_support
