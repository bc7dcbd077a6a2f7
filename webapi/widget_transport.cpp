/*
 * Runs a chain of requests in which each answer's handler starts the next: authorisation object,
 * cookie, widget key, entry page. m_authCookie and m_widgetKey carry results from one step to the
 * later ones, and m_request follows the step under way. Every step checks the transport before
 * asking and the status before using an answer; a failed check emits loadError() and ends the
 * pass.
 */
#include "webapi/widget_transport.h"

#include "webapi/transport.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>

#include <utility>

namespace ztcb {

// An empty widgetKey makes the pass ask the store for one; any other skips that step.
WidgetTransport::WidgetTransport(Transport* transport, QString userName, QString userDomain, QString widgetKey, int uid,
                                 qint64 expire, QObject* parent)
    : QObject(parent)
    , m_transport(transport)
    , m_userName(std::move(userName))
    , m_userDomain(std::move(userDomain))
    , m_uid(uid)
    , m_expire(expire)
    , m_widgetKey(std::move(widgetKey))
{}

// Without a widget key this must be called before getEntryPage(), since addWidgetPage() sends
// whatever is stored by then.
void WidgetTransport::setInfomation(const QString& packageName, const QString& version, const QString& /*extra*/)
{
    m_packageName = packageName;
    m_version = version;
}

void WidgetTransport::getEntryPage()
{
    if (!checkTransport("auth obj"))
        return;

    // Cancelling the latest request breaks off an earlier chain, so that two passes do not run
    // side by side.
    m_transport->cancelRequest(m_request);
    m_request = m_transport->widgetAuthObj(m_userName, m_userDomain, m_uid, m_expire,
                                           {this, &WidgetTransport::onWidgetAuthObj});
}

void WidgetTransport::onWidgetAuthObj(const Request&, const Response& response)
{
    // The answers' bodies hold secrets (authorisations, the widget key, the page's address) and stay out of the log.
    qDebug() << "onWidgetAuthObj:" << response.status;
    // The order keeps a failure to a single loadError(): each check emits its own, and a bad
    // status stops the second from running. The transport is checked again because it may have
    // been destroyed since the last request.
    if (checkStatus(response, "get widget auth obj err:") && checkTransport("auth cookie"))
        m_request =
            m_transport->widgetAuthCookie(response.data.toString(), {this, &WidgetTransport::onWidgetAuthCookie});
}

void WidgetTransport::onWidgetAuthCookie(const Request&, const Response& response)
{
    qDebug() << "onWidgetAuthCookie:" << response.status;
    if (!checkStatus(response, "get widget auth cookie err:"))
        return;

    // Both values are encoded because the result goes into the addresses of the next two requests
    // unchanged; a "&" within a value would otherwise split it.
    m_authCookie = "X-Keys-Encrypt=" + Transport::encoded(response.data["X-Keys-Encrypt"].toString())
                   + "&X-FE-Auth=" + Transport::encoded(response.data["X-FE-Auth"].toString());
    // The key outlives the pass, so once one has been received, a further getEntryPage() goes from
    // here straight to the entry page.
    if (m_widgetKey.isEmpty())
        addWidgetPage();
    else
        requestEntryPage();
}

void WidgetTransport::addWidgetPage()
{
    if (!checkTransport("widget key"))
        return;

    qDebug() << "start widget key:" << QDateTime::currentDateTime();
    m_request = m_transport->widgetKeyAuth(m_packageName, m_version, m_authCookie,
                                           {this, &WidgetTransport::onWidgetKeyResponse});
}

void WidgetTransport::onWidgetKeyResponse(const Request&, const Response& response)
{
    qDebug() << "onWidgetKeyResponse:" << response.status;
    if (!checkStatus(response, "get widget key err:"))
        return;

    m_widgetKey = response.data["widgetKey"].toString();
    // An answer can report success and still hold no key; without one there is no page to ask for.
    if (m_widgetKey.isEmpty()) {
        emit loadError();
        return;
    }

    qDebug() << "start widget key to page:" << QDateTime::currentDateTime();
    emit widgetKeyResponse(m_widgetKey);
    requestEntryPage();
}

void WidgetTransport::requestEntryPage()
{
    if (!checkTransport("Entry Page"))
        return;

    qDebug() << "start EntryPage:" << QDateTime::currentDateTime();
    m_request =
        m_transport->widgetEntryPageAuth(m_widgetKey, m_authCookie, {this, &WidgetTransport::onEntryPageResponse});
}

void WidgetTransport::onEntryPageResponse(const Request&, const Response& response)
{
    qDebug() << "onEntryPageResponse:" << response.status;
    if (!checkStatus(response, "get entry page err:"))
        return;

    const QJsonArray size = response.data["container_minimum_size"].toArray();
    // An answer of [320, 240] reports width 320 and height 240. A missing or shorter array reports
    // nothing, and entries past the second are ignored.
    if (size.size() >= 2)
        emit widgetMinsizeResponse(size[0].toInt(), size[1].toInt());
    emit entryPageResponse(response.data["entry_page"].toString());
}

bool WidgetTransport::checkTransport(const char* wanted)
{
    // The guarded pointer turns null when the transport is destroyed, so this also covers a client
    // that went away in the middle of a pass.
    if (m_transport)
        return true;

    qWarning() << "A widget's" << wanted << "cannot be asked for without a web client";
    emit loadError();
    return false;
}

bool WidgetTransport::checkStatus(const Response& response, const char* errorPrefix)
{
    // Zero is the one status that counts as success.
    if (response.status == 0)
        return true;

    // Qt's error texts quote the address, whose query holds the authorisation.
    qWarning() << errorPrefix << response.status << ",msg:" << response.message.section('?', 0, 0);
    emit loadError();
    return false;
}

} // namespace ztcb
