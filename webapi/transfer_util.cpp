#include "webapi/transfer_util.h"

#include "base/util.h"

#include <QMetaEnum>

#include <algorithm>
#include <limits>

namespace ztcb::transfer_util {

namespace {

int httpStatus(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

QNetworkRequest fileRequest(const QString& url, int bucketType, const QMap<QString, QString>& headers,
                            const QString& contentType)
{
    QString address = url;
    if (bucketType != 0)
        address += (url.contains('?') ? "&bucketType=" : "?bucketType=") + QString::number(bucketType);

    QNetworkRequest request;
    util::setupRequest(request, address, headers,
                       contentType.isEmpty() ? QStringLiteral("application/octet-stream") : contentType);
    return request;
}

void setRawHeaders(QNetworkRequest& request, const QMap<QString, QString>& headers)
{
    for (auto header = headers.cbegin(); header != headers.cend(); ++header)
        util::setRawHeader(request, header.key(), header.value());
}

bool hasSuccessStatus(const QNetworkReply& reply)
{
    return httpStatus(reply) / 100 == 2;
}

ReplyError ReplyError::of(const ReplyHandle& reply)
{
    if (reply.error() != QNetworkReply::NoError)
        return {reply.error(), reply.errorString()};
    if (!hasSuccessStatus(*reply.get()))
        return {QNetworkReply::UnknownContentError,
                QStringLiteral("Unexpected HTTP status %1").arg(httpStatus(*reply.get()))};
    return {};
}

const char* ReplyError::name() const
{
    return QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
}

int timerInterval(qint64 msecs)
{
    return static_cast<int>(std::min<qint64>(msecs, std::numeric_limits<int>::max()));
}

double speed(qint64 bytes, qint64 msecs)
{
    return static_cast<double>(bytes) * 1000 / static_cast<double>(msecs);
}

} // namespace ztcb::transfer_util
