#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace ztcb {

/// A cookie jar whose whole content can be read and replaced.
class NetworkCookieJar : public QNetworkCookieJar
{
    Q_OBJECT

public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookies() const { return allCookies(); }
    void setCookies(const QList<QNetworkCookie>& cookies) { setAllCookies(cookies); }
};

} // namespace ztcb
