#pragma once

#include "local_platform/http/answer_sender.h"

#include <QtGlobal>

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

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

    /// Reads the request's head, up to and including the empty line that ends it, and keeps it for the library to read
    /// again. Nothing when the client ends or stops before its head has come; a head longer than `maxBytes` comes cut
    /// to one byte more.
    std::optional<std::string_view> peekHead(size_t maxBytes);

    /// What the library has read, the head included.
    qint64 bytesRead() const { return m_bytesRead; }

    /// Whether the client has closed the connection, or ended what it sends: a connection carries one request, so
    /// nobody is left to hear its answer. Does not wait.
    bool clientHasGone() const;

    /// Ends the sending side, and passes over up to `unreadBytes` that the client still sends, until `until` or the
    /// request's deadline: a connection closed with unread bytes is reset, and the reset can overtake the reply, as it
    /// does to a client that sends its whole request before it reads.
    void finishSending(qint64 unreadBytes, Clock::time_point until);

    /// The address of the other end of `socket`, empty when it is gone.
    static std::string peerOf(socket_t socket);

    /// From here on, what the socket does not take at once goes to `sender` when it has a place for it, so that a
    /// client that reads slowly holds no thread. Before, and where it has none, a write waits for the socket.
    void handOverTo(AnswerSender& sender) { m_sender = &sender; }
    /// A place in the sender for an answer that it is to send; null when it has none or there is no sender.
    std::shared_ptr<AnswerSender::Place> takePlace() const
    {
        return m_sender ? m_sender->takePlace(peerOf(m_socket)) : nullptr;
    }
    /// Whether the socket has room for `bytes` more, so that they go at once, without a place.
    bool takesAtOnce(qint64 bytes) const;
    bool handsOver() const { return m_sender != nullptr; }
    /// Hands the rest of the answer, `file` after what is written, to the sender, which has given it `place`.
    void handOverFile(AnswerSender::FilePart file, std::shared_ptr<AnswerSender::Place> place);
    /// Once the answer is written: a connection closed while its client still sends is reset, and the reset drops what
    /// the socket holds of the answer, so one that holds some that the client has not acknowledged is left to the
    /// sender to close, when it has a place.
    void lingerWhileUnacknowledged();
    /// Whether the sender is to send the rest, or close the connection.
    bool hasRest() const { return m_place != nullptr; }
    /// What is left to send, as the sender takes it; what the request has of `requestBytes` beyond what was read is
    /// passed over.
    AnswerSender::Rest takeRest(qint64 requestBytes);

private:
    /// The time that a wait for the client may take, at most: to the deadline, and no longer than the timeout.
    int waitMilliseconds() const;
    bool waitFor(short events, int milliseconds) const;
    /// Appends what the client has sent, waiting for it no longer than the deadline allows. False when nothing came.
    bool receiveMore();

    socket_t m_socket;
    std::chrono::milliseconds m_timeout;
    Clock::time_point m_requestDeadline;
    /// Received and not yet read.
    std::string m_pending;
    size_t m_begin = 0;
    qint64 m_bytesRead = 0;
    AnswerSender* m_sender = nullptr;
    std::shared_ptr<AnswerSender::Place> m_place;
    std::string m_unsent;
    std::optional<AnswerSender::FilePart> m_file;
};

/// Counts the connections that each peer holds, so that neither one of them nor many together can keep every thread
/// waiting.
class PeerConnections
{
public:
    PeerConnections(int limitPerPeer, int limitInAll)
        : m_limit(limitPerPeer)
        , m_limitInAll(limitInAll)
    {}

    /// False when `peer`, or all peers together, hold as many as their limit; otherwise it holds one more until
    /// leave().
    bool enter(const std::string& peer);
    void leave(const std::string& peer);

private:
    const int m_limit;
    const int m_limitInAll;
    int m_heldInAll = 0;
    std::mutex m_mutex;
    std::map<std::string, int> m_held;
};

} // namespace platform
