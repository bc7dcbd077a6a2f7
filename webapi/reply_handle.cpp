#include "webapi/reply_handle.h"

namespace ztcb {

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
    if (!previous)
        return;

    previous->disconnect(m_listener);
    if (previous->isRunning())
        previous->abort();
    previous->deleteLater();
}

void ReplyHandle::limitSize()
{
    QNetworkReply* const reply = m_reply;
    QObject::connect(reply, &QNetworkReply::readyRead, m_listener, [reply] {
        if (reply->bytesAvailable() > kMaxReplySize)
            reply->abort();
    });
}

QByteArray ReplyHandle::readBody()
{
    return m_reply->isOpen() ? m_reply->readAll() : QByteArray();
}

} // namespace ztcb
