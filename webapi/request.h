#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QNetworkCookie>
#include <QString>

namespace ztcb {

/// One call of the platform's web API.
struct Request
{
    enum class Method { Post = 0, Get = 1, Put = 2, Delete = 3, Head = 4 };

    /// `seq` comes from `Transport::getNextSeq()`.
    Request(int seq, Method method, QString url);

    QString methodName() const;
    /// The bytes that a POST or PUT sends.
    QByteArray encodedBody() const;

    int seq;
    Method method;
    /// These win over the client's default headers of the same name.
    QMap<QString, QString> headers;
    QString url;
    QString body;
    /// Percent-encodes everything in the body but the unreserved characters and "=".
    bool urlEncodeBody = false;
    /// Sends `cookies` in place of those that the queue's jar would choose.
    bool sendCookies = false;
    QString contentType = QStringLiteral("application/json");
    QList<QNetworkCookie> cookies;
};

} // namespace ztcb
