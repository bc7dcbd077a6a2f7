#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>

namespace ztcb {

/// The most that a reply may put into memory. Anything larger is given up as an error.
constexpr qint64 kMaxReplySize = 256 * 1024 * 1024;

/// Holds the one reply that an object waits for. Letting go of it is safe from within its own signals.
class ReplyHandle
{
public:
    /// `listener` is the context object of the connections to the reply.
    explicit ReplyHandle(const QObject* listener);
    ~ReplyHandle();
    Q_DISABLE_COPY_MOVE(ReplyHandle)

    /// Null also when the reply went down with its access manager.
    QNetworkReply* get() const { return m_reply; }
    QNetworkReply* operator->() const { return m_reply; }

    /// Disconnects the held reply from the listener, aborts it and deletes it later; then holds `reply`, which stalls
    /// unless it is read as it arrives or `collectBody()` is called.
    void reset(QNetworkReply* reply = nullptr);
    /// Gathers the body in memory. A reply that outgrows `kMaxReplySize` is aborted, which ends it with an error.
    void collectBody();
    /// What has arrived since the last call; nothing once the reply is aborted.
    QByteArray readBody();

    /// The reply's error, once its body has been read. A reply that ended before the length that it announced is a
    /// `RemoteHostClosedError`, also where Qt reports it as complete: it can, when the connection drops while the reply
    /// waits for its reader.
    QNetworkReply::NetworkError error() const;
    QString errorString() const;

private:
    QByteArray countedRead();
    bool endedEarly() const;

    const QObject* const m_listener;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_collected;
    /// What has been read of the body, to hold it against its announced length.
    qint64 m_received = 0;
};

} // namespace ztcb
