#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

namespace ztcb {

/// The outcome of a `Request`.
struct Response
{
    Response() = default;
    /// An outcome that no reply stands behind.
    Response(int status, QString message);

    /// Reads the platform's envelope of "status", "message" and "data". A JSON array becomes `data` as a whole; any
    /// other body is only kept as `rawData`.
    static Response fromBody(const QByteArray& body);

    /// 0 for success; otherwise the platform's status, an `error_code` or a `QNetworkReply::NetworkError`.
    int status = 0;
    QString message;
    QByteArray rawData;
    QJsonValue data;
    QDateTime lastModified;
    /// For further headers, while the handler runs. Null unless the reply completed without a network error.
    QPointer<QNetworkReply> reply;
};

} // namespace ztcb
