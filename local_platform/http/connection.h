#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace platform {

/// One client's connection, read and written by the HTTP library. Its request must arrive whole by a deadline: a
/// client that sends a line now and then would otherwise hold one of the platform's threads for as long as it likes.
class Connection : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    Connection(socket_t socket, std::chrono::milliseconds timeout, Clock::time_point requestDeadline);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* bytes, size_t size) override;
    ssize_t write(const char* bytes, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_socket; }

    /// The address of the other end of `socket`, empty when it is gone.
    static std::string peerOf(socket_t socket);

private:
    /// The time that a wait for the client may take, at most: to the deadline, and no longer than the timeout.
    int waitMilliseconds() const;
    bool waitFor(short events, int milliseconds) const;

    socket_t m_socket;
    std::chrono::milliseconds m_timeout;
    Clock::time_point m_requestDeadline;
    char m_buffer[4096];
    size_t m_begin = 0;
    size_t m_end = 0;
};

/// Counts the connections that each peer holds, so that one of them cannot keep every thread waiting.
class PeerConnections
{
public:
    explicit PeerConnections(int limitPerPeer)
        : m_limit(limitPerPeer)
    {}

    /// False when `peer` holds as many as the limit; otherwise it holds one more until leave().
    bool enter(const std::string& peer);
    void leave(const std::string& peer);

private:
    const int m_limit;
    std::mutex m_mutex;
    std::map<std::string, int> m_held;
};

} // namespace platform
