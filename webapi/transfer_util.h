#pragma once

#include "webapi/reply_handle.h"

#include <QMap>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

/// What the download and upload tasks share.
namespace ztcb::transfer_util {

/// What a transfer that has lost its network access manager fails with.
QString noTransportText();
/// What a user reads of a failed request: a sentence for the kind of failure, never the network library's own text.
QString networkFailureText(QNetworkReply::NetworkError code);

/// A request for a file of the storage. A `bucketType` of 0 is not sent; an empty `contentType` means plain bytes.
QNetworkRequest fileRequest(const QString& url, int bucketType, const QMap<QString, QString>& headers,
                            const QString& contentType = {});
/// Replaces headers of the same name, in whatever letter case.
void setRawHeaders(QNetworkRequest& request, const QMap<QString, QString>& headers);

/// Whether the HTTP status has arrived and is one of 200 to 299.
bool hasSuccessStatus(const QNetworkReply& reply);

/// Why a transfer failed, if it did.
struct ReplyError
{
    /// Reads a finished reply whose body has been read. Transfers follow no redirects, so any status but success is
    /// an error. The kind of error and the HTTP status go to the log.
    static ReplyError of(const ReplyHandle& reply);
    /// Of a transfer that ended with `code`, Qt's error, and the HTTP status `status`.
    static ReplyError of(QNetworkReply::NetworkError code, int status);

    explicit operator bool() const { return code != QNetworkReply::NoError; }
    /// The name of `code`, for the log.
    const char* name() const;

    QNetworkReply::NetworkError code = QNetworkReply::NoError;
    /// What a user reads (`networkFailureText`).
    QString text;
};

/// A time limit that fits a timer.
int timerInterval(qint64 msecs);
/// In bytes a second; `msecs` is greater than 0.
double speed(qint64 bytes, qint64 msecs);

} // namespace ztcb::transfer_util
