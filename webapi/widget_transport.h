#pragma once

#include "webapi/request.h"
#include "webapi/response.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace ztcb {

class Transport;

/// Gets the entry page of a web widget that needs a signed-in user. It asks in turn for an authorisation object, the
/// store's cookie for it, the widget key unless one is known, and the entry page.
class WidgetTransport : public QObject
{
    Q_OBJECT

public:
    /// `expire` is the end of the authorisation in milliseconds since the epoch.
    WidgetTransport(Transport* transport, QString userName, QString userDomain, QString widgetKey, int uid,
                    qint64 expire, QObject* parent = nullptr);

    /// Names the package to ask a key for. `extra` is not sent.
    void setInfomation(const QString& packageName, const QString& version, const QString& extra = {});
    /// Starts a pass, in place of any that is under way. It ends with `entryPageResponse()` or `loadError()`.
    void getEntryPage();

signals:
    void widgetKeyResponse(const QString& widget_key);
    void loadError();
    void entryPageResponse(const QString& entry_page);
    /// The smallest container that the widget asks for; comes before the entry page, if at all.
    void widgetMinsizeResponse(int w, int h);

private:
    void onWidgetAuthObj(const Request& request, const Response& response);
    void onWidgetAuthCookie(const Request& request, const Response& response);
    void addWidgetPage();
    void onWidgetKeyResponse(const Request& request, const Response& response);
    void requestEntryPage();
    void onEntryPageResponse(const Request& request, const Response& response);

    /// These log what is wrong and emit `loadError()` when they answer false.
    bool checkTransport(const char* wanted);
    bool checkStatus(const Response& response, const char* errorPrefix);

    const QPointer<Transport> m_transport;
    const QString m_userName;
    const QString m_userDomain;
    const int m_uid;
    const qint64 m_expire;
    QString m_widgetKey;
    QString m_packageName;
    QString m_version;
    /// The query that authorises requests to the store. A secret.
    QString m_authCookie;
    /// The sequence number of the latest request.
    int m_request = 0;
};

} // namespace ztcb
