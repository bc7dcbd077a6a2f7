#include "webapi/request_queue.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>

namespace ztcb {

RequestQueue::RequestQueue(int maxRunning, QObject* parent)
    : TaskManager(maxRunning, parent)
    , m_accessManager(new QNetworkAccessManager(this))
{
    m_accessManager->setProxy(QNetworkProxy::NoProxy);
}

QNetworkCookieJar* RequestQueue::cookieJar() const
{
    return m_accessManager->cookieJar();
}

void RequestQueue::setCookieJar(QNetworkCookieJar* jar)
{
    m_accessManager->setCookieJar(jar);
}

QList<QNetworkCookie> RequestQueue::cookiesForUrl(const QUrl& url) const
{
    return cookieJar()->cookiesForUrl(url);
}

} // namespace ztcb
