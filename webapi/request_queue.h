#pragma once

#include "webapi/task_manager.h"

#include <QList>
#include <QNetworkCookie>

class QNetworkAccessManager;
class QNetworkCookieJar;
class QUrl;

namespace ztcb {

/// A queue of request tasks with its own connections and cookies. It never goes through a proxy.
class RequestQueue : public TaskManager
{
    Q_OBJECT

public:
    explicit RequestQueue(int maxRunning, QObject* parent = nullptr);

    QNetworkAccessManager* networkAccessManager() const { return m_accessManager; }

    QNetworkCookieJar* cookieJar() const;
    /// Takes ownership of `jar` and deletes the previous one.
    void setCookieJar(QNetworkCookieJar* jar);
    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const;

private:
    QNetworkAccessManager* const m_accessManager;
};

} // namespace ztcb
