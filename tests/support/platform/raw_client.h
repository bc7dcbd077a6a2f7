#pragma once

#include <QByteArray>

#include <chrono>
#include <optional>

namespace test_support {

/// A client that speaks HTTP by hand, so that it can speak it slowly, and read slowly. Link the target
/// platform_fixture.
class RawClient
{
public:
    /// Connects from `from`: every address of 127/8 is this machine, and another one is another peer. A
    /// `receiveBufferBytes` other than 0 holds what the system takes in for the client before it reads to about that
    /// many bytes, so that a server that sends more has to wait for it.
    explicit RawClient(int port, const char* from = "127.0.0.1", int receiveBufferBytes = 0);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    void send(const QByteArray& bytes);

    /// What the server has sent, with a block more that arrives within `wait`, while the connection may stay open.
    QByteArray receivedWithin(std::chrono::milliseconds wait);

    /// The first reply, once it has come whole within `wait`, while the connection may stay open; nothing otherwise.
    std::optional<QByteArray> replyWithin(std::chrono::milliseconds wait);

    /// Whether the server has closed the connection, having sent whatever it sent. Does not wait.
    bool isClosed() { return answerWithin(std::chrono::milliseconds(0)).has_value(); }

    /// All that the server sent before it closed the connection, or nothing while it is still open after `wait`.
    std::optional<QByteArray> answerWithin(std::chrono::milliseconds wait);

private:
    int m_socket;
    bool m_connected = false;
    bool m_closed = false;
    QByteArray m_received;
};

} // namespace test_support
