#include "webapi/reply_handle.h"

#include <utility>

namespace ztcb {

namespace {

// Without a bound, Qt takes in all that a fast server sends and holds back readyRead() until there is a pause.
constexpr qint64 kReadBufferSize = 1024 * 1024;

} // namespace

ReplyHandle::ReplyHandle(const QObject* listener)
    : m_listener(listener)
{}

ReplyHandle::~ReplyHandle()
{
    reset();
}

void ReplyHandle::reset(QNetworkReply* reply)
{
    QNetworkReply* const previous = m_reply;
    m_reply = reply;
    m_collected.clear();
    if (reply)
        reply->setReadBufferSize(kReadBufferSize);
    if (!previous)
        return;

    previous->disconnect(m_listener);
    if (previous->isRunning())
        previous->abort();
    previous->deleteLater();
}

void ReplyHandle::collectBody()
{
    QObject::connect(m_reply, &QNetworkReply::readyRead, m_listener, [this] {
        if (m_collected.size() + m_reply->bytesAvailable() > kMaxReplySize)
            m_reply->abort();
        else
            m_collected += m_reply->readAll();
    });
}

QByteArray ReplyHandle::readBody()
{
    const QByteArray collected = std::exchange(m_collected, {});
    return m_reply->isOpen() ? collected + m_reply->readAll() : QByteArray();
}

} // namespace ztcb
