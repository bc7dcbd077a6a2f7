#pragma once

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

    /// Disconnects the held reply from the listener, aborts it and deletes it later; then holds `reply`.
    void reset(QNetworkReply* reply = nullptr);
    /// For a reply that is read only at its end: aborts it, with `finished()`, once it outgrows `kMaxReplySize`.
    void limitSize();
    /// What has arrived and not been read; nothing once the reply is aborted.
    QByteArray readBody();

private:
    const QObject* const m_listener;
    QPointer<QNetworkReply> m_reply;
};

} // namespace ztcb
