/*
 * Carries one request and its answer over a socket for the HTTP library. Incoming bytes pass
 * through one buffer: receiveMore() fills m_pending, peekHead() looks at it without consuming, and
 * read() copies out of it and moves m_begin on. Outgoing bytes go straight to the socket until a
 * place in the sender is taken; from then on they gather in m_unsent, and takeRest() moves them
 * out with the file and the place. Waits for reading are bounded by the request's deadline, waits
 * for writing by the timeout alone. Nothing in a connection is locked, while the counts per peer,
 * which are shared, are kept under a mutex.
 */
#include "local_platform/http/connection.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// For a family other than IPv4 and IPv6, `ip` becomes empty and `port` keeps the caller's value.
void describe(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

Connection::Connection(socket_t socket, std::chrono::milliseconds timeout, Clock::time_point requestDeadline)
    : m_socket(socket)
    , m_timeout(timeout)
    , m_requestDeadline(requestDeadline)
{}

// Rounded up, so that a request is never given up before its deadline.
int Connection::waitMilliseconds() const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_requestDeadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, std::min(left, m_timeout).count()));
}

bool Connection::waitFor(short events, int milliseconds) const
{
    pollfd watched{m_socket, events, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    // A hang-up or an error also counts as ready, so the recv() or send() that follows is what
    // reports it.
    return ready > 0;
}

bool Connection::is_readable() const
{
    return m_begin < m_pending.size() || waitFor(POLLIN, waitMilliseconds());
}

bool Connection::is_writable() const
{
    // With a place taken, write() only appends to memory, so there is no socket to wait for.
    return m_place != nullptr || waitFor(POLLOUT, static_cast<int>(m_timeout.count()));
}

bool Connection::clientHasGone() const
{
    // Bytes that the client sends on say nothing either way, and are left for the library to read.
    pollfd watched{m_socket, POLLRDHUP, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool Connection::receiveMore()
{
    constexpr size_t kBlockBytes = 4096;
    // Past the deadline nothing more is read, so the library gives the request up and the connection closes.
    const int wait = waitMilliseconds();
    if (wait == 0 || !waitFor(POLLIN, wait))
        return false;
    // The buffer restarts only once all of it has been read; otherwise new bytes go behind the
    // unread ones, as peekHead() needs.
    if (m_begin == m_pending.size()) {
        m_pending.clear();
        m_begin = 0;
    }
    const size_t held = m_pending.size();
    m_pending.resize(held + kBlockBytes);
    ssize_t received;
    do
        received = ::recv(m_socket, m_pending.data() + held, kBlockBytes, 0);
    while (received < 0 && errno == EINTR);
    // Cuts off the room that was not filled; after an end or an error the buffer is as long as
    // before.
    m_pending.resize(held + static_cast<size_t>(std::max<ssize_t>(received, 0)));
    return received > 0;
}

std::optional<std::string_view> Connection::peekHead(size_t maxBytes)
{
    constexpr size_t kLongestEnd = 3;
    for (size_t searched = 0;;) {
        // Taken anew in each round, since receiveMore() may move the buffer. For the same reason
        // the returned view holds only until the next receive.
        const std::string_view held = std::string_view(m_pending).substr(m_begin);
        // The empty line may end with a line feed alone, as the library also reads it.
        const size_t from = searched < kLongestEnd ? 0 : searched - kLongestEnd;
        // The search steps back a little, as an ending may be split between two receives: with 100
        // bytes searched, it resumes at 97.
        const size_t end = held.find("\n\r\n", from);
        const size_t bare = held.find("\n\n", from);
        // npos is the largest value, so the minimum picks whichever ending was found, or the
        // earlier of two. In "GET / HTTP/1.1\r\nA: b\r\n\r\n" the first pattern lies at 21, which
        // makes a head of 24 bytes.
        const size_t found =
            std::min(end == std::string_view::npos ? end : end + 3, bare == std::string_view::npos ? bare : bare + 2);
        if (found != std::string_view::npos && found <= maxBytes)
            return held.substr(0, found);
        if (held.size() > maxBytes)
            return held.substr(0, maxBytes + 1);
        if (!receiveMore())
            return std::nullopt;
        searched = held.size();
    }
}

void Connection::finishSending(qint64 unreadBytes, Clock::time_point until)
{
    ::shutdown(m_socket, SHUT_WR);
    m_requestDeadline = std::min(m_requestDeadline, until);
    // Bytes already received count as passed over: of 10000 unread with 3000 held, 7000 are still
    // awaited.
    qint64 left = unreadBytes - qint64(m_pending.size() - m_begin);
    m_pending.clear();
    m_begin = 0;
    while (left > 0 && receiveMore()) {
        left -= qint64(m_pending.size());
        m_pending.clear();
    }
}

ssize_t Connection::read(char* bytes, size_t size)
{
    if (m_begin == m_pending.size() && !receiveMore())
        return -1;
    const size_t count = std::min(size, m_pending.size() - m_begin);
    std::memcpy(bytes, m_pending.data() + m_begin, count);
    m_begin += count;
    // Counts what was handed out, not what was merely received or peeked at; takeRest() relies on
    // the difference.
    m_bytesRead += static_cast<qint64>(count);
    return static_cast<ssize_t>(count);
}

ssize_t Connection::write(const char* bytes, size_t size)
{
    // Once anything waits in m_unsent, later bytes must queue behind it, or they would overtake
    // it.
    if (m_place) {
        m_unsent.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    if (m_sender) {
        ssize_t sent;
        do
            sent = ::send(m_socket, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        while (sent < 0 && errno == EINTR);
        if (sent == static_cast<ssize_t>(size) || (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return sent;
        const size_t taken = static_cast<size_t>(std::max<ssize_t>(sent, 0));
        // If the socket takes 6000 of 10000 bytes, the other 4000 are kept and all 10000 are
        // reported as written, so the library does not send them again.
        if ((m_place = takePlace())) {
            m_unsent.assign(bytes + taken, size - taken);
            return static_cast<ssize_t>(size);
        }
        // Without a place, a partial count leaves the remainder to the caller; only when nothing
        // was taken does the write wait below.
        if (taken > 0)
            return sent;
    }
    if (!is_writable())
        return -1;
    ssize_t sent;
    do
        sent = ::send(m_socket, bytes, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

void Connection::handOverFile(AnswerSender::FilePart file, std::shared_ptr<AnswerSender::Place> place)
{
    m_file = std::move(file);
    m_place = std::move(place);
}

void Connection::lingerWhileUnacknowledged()
{
    int unacknowledged = 0;
    if (!m_place && m_sender && ::ioctl(m_socket, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0)
        m_place = takePlace();
}

// With a buffer of 200000 and 20000 queued, up to 90000 bytes fit. A failed query counts as no
// room.
bool Connection::takesAtOnce(qint64 bytes) const
{
    int buffer = 0;
    socklen_t length = sizeof buffer;
    int queued = 0;
    if (::getsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &buffer, &length) != 0
        || ::ioctl(m_socket, SIOCOUTQ, &queued) != 0)
        return false;
    // The system counts its own bookkeeping against the buffer too, about as much again as the bytes.
    return bytes <= (qint64(buffer) - queued) / 2;
}

AnswerSender::Rest Connection::takeRest(qint64 requestBytes)
{
    AnswerSender::Rest rest;
    rest.socket = m_socket;
    rest.bytes = std::exchange(m_unsent, {});
    rest.file = std::exchange(m_file, std::nullopt);
    // For a request of 5000 bytes with 3000 read and 500 pending, 1500 are left. The pending bytes
    // may exceed the request, hence the floor of zero.
    rest.unreadBytes = std::max<qint64>(0, requestBytes - m_bytesRead - qint64(m_pending.size() - m_begin));
    rest.readDeadline = m_requestDeadline;
    rest.place = std::exchange(m_place, nullptr);
    return rest;
}

void Connection::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

void Connection::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

std::string Connection::peerOf(socket_t socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::string ip;
    int port = 0;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
    return ip;
}

bool PeerConnections::enter(const std::string& peer)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    int& held = m_held[peer];
    if (held >= m_limit || m_heldInAll >= m_limitInAll) {
        // The lookup above created an entry for a new peer; it is removed so that refused peers do
        // not pile up in the map.
        if (held == 0)
            m_held.erase(peer);
        return false;
    }
    ++held;
    ++m_heldInAll;
    return true;
}

void PeerConnections::leave(const std::string& peer)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_held.find(peer);
    // A peer without an entry changes neither count, so the total stays the sum of the entries.
    if (found == m_held.end())
        return;
    --m_heldInAll;
    if (--found->second <= 0)
        m_held.erase(found);
}

} // namespace platform
