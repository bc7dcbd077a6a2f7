#include "webapi/transfer_util.h"

#include "base/util.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaEnum>

#include <algorithm>
#include <limits>

namespace ztcb::transfer_util {

namespace {

int httpStatus(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

const char* errorName(QNetworkReply::NetworkError code)
{
    return QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
}

/// Takes its text through QT_TRANSLATE_NOOP, so that the wording tools find it in this context.
QString translated(const char* text)
{
    return QCoreApplication::translate("ztcb::transfer_util", text);
}

/// The library's own text of an error names the address, which may carry a secret, so the log has the kind and status.
/// Not a warning: the player meets an unreachable platform in the normal course, and plays what it has stored.
ReplyError logged(QNetworkReply::NetworkError code, int status)
{
    qInfo().noquote() << "A transfer failed:" << errorName(code) << "HTTP status" << status;
    return {code, networkFailureText(code)};
}

} // namespace

QString noTransportText()
{
    return translated(QT_TRANSLATE_NOOP("ztcb::transfer_util", "No network access manager object."));
}

QString networkFailureText(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::NoError:
        return {};
    case QNetworkReply::OperationCanceledError:
        return translated(QT_TRANSLATE_NOOP("ztcb::transfer_util", "The transfer was cancelled."));
    case QNetworkReply::RemoteHostClosedError:
        return translated(
            QT_TRANSLATE_NOOP("ztcb::transfer_util", "The connection to the server was lost. Try again."));
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return translated(QT_TRANSLATE_NOOP(
            "ztcb::transfer_util", "The connection to the server could not be made secure, so nothing was sent."));
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return translated(
            QT_TRANSLATE_NOOP("ztcb::transfer_util", "The server refused the request. Sign in again and try again."));
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return translated(QT_TRANSLATE_NOOP("ztcb::transfer_util", "The server does not have what was asked for."));
    default:
        break;
    }
    if (code < QNetworkReply::ContentAccessDenied)
        return translated(QT_TRANSLATE_NOOP(
            "ztcb::transfer_util", "The server could not be reached. Check the network connection and try again."));
    return translated(
        QT_TRANSLATE_NOOP("ztcb::transfer_util", "The server could not handle the request. Try again later."));
}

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
    return of(reply.error(), httpStatus(*reply.get()));
}

ReplyError ReplyError::of(QNetworkReply::NetworkError code, int status)
{
    if (code != QNetworkReply::NoError)
        return logged(code, status);
    if (status / 100 != 2)
        return logged(QNetworkReply::UnknownContentError, status);
    return {};
}

const char* ReplyError::name() const
{
    return errorName(code);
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
