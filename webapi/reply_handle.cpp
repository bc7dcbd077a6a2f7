#include "webapi/reply_handle.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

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
    m_received = 0;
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
            m_collected += countedRead();
    });
}

QByteArray ReplyHandle::readBody()
{
    const QByteArray collected = std::exchange(m_collected, {});
    if (!m_reply->isOpen())
        return {};
    return collected + countedRead();
}

QByteArray ReplyHandle::countedRead()
{
    const QByteArray bytes = m_reply->readAll();
    m_received += bytes.size();
    return bytes;
}

QNetworkReply::NetworkError ReplyHandle::error() const
{
    return endedEarly() ? QNetworkReply::RemoteHostClosedError : m_reply->error();
}

QString ReplyHandle::errorString() const
{
    // Qt's own words for the same end when it notices it.
    return endedEarly() ? QCoreApplication::translate("QHttp", "Connection closed") : m_reply->errorString();
}

bool ReplyHandle::endedEarly() const
{
    constexpr int kNoContent = 204;
    constexpr int kNotModified = 304;

    if (m_reply->error() != QNetworkReply::NoError || m_reply->operation() == QNetworkAccessManager::HeadOperation)
        return false;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Such replies announce a body that they do not send, and a compressed body is counted once Qt has inflated it.
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding");
    if (status == kNoContent || status == kNotModified || !(encoding.isEmpty() || encoding == "identity"))
        return false;

    bool known = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && m_received < announced;
}

} // namespace ztcb
