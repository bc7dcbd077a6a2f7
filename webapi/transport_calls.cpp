/*
 * Builds the address, headers and body of each web API call and hands the request on for sending.
 * The base addresses come from m_settings and must end in a slash, since paths such as
 * "v1/meta/init" are joined straight onto them. Nearly every method goes through call(); only
 * widgetEntryPageAuth() picks a queue itself, because it needs that queue's cookies. The int that
 * comes back lets a caller such as WidgetTransport cancel the request later.
 */
#include "webapi/transport.h"

#include "webapi/network_cookie_jar.h"
#include "webapi/request_queue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace ztcb {

namespace {

Request get(const QString& url)
{
    return {Transport::getNextSeq(), Request::Method::Get, url};
}

Request post(const QString& url, const QJsonDocument& body)
{
    Request request(Transport::getNextSeq(), Request::Method::Post, url);
    // The body is kept as text, so the compact UTF-8 bytes of the JSON writer are decoded here.
    request.body = QString::fromUtf8(body.toJson(QJsonDocument::Compact));
    return request;
}

} // namespace

int Transport::widgetKey(const QString& packageName, const QString& version, const QString& extraQuery,
                         const ResponseHandler& handler)
{
    // One arg() call fills all the places in a single pass. Chained calls would search the
    // inserted texts again and take the "%2" of an escape such as "%2F" for a place marker.
    QString url = QStringLiteral("%1v1/meta/init?packageName=%2&version=%3")
                      .arg(m_settings.widgetStoreUrl, encoded(packageName), encoded(version));
    // The extra query goes in as it is, so it must be encoded already and have no leading "&".
    if (!extraQuery.isEmpty())
        url += '&' + extraQuery;
    return call(get(url), handler);
}

int Transport::widgetKeyAuth(const QString& packageName, const QString& version, const QString& query,
                             const ResponseHandler& handler)
{
    // Here the query is expected to be ready-made "name=value" pairs, already encoded, such as the
    // two that WidgetTransport joins. An empty one would leave the address ending in "&".
    return call(get(QStringLiteral("%1v3/meta/init?packageName=%2&version=%3&%4")
                        .arg(m_settings.widgetStoreUrl, encoded(packageName), encoded(version), query)),
                handler);
}

int Transport::widgetEntryPage(const QString& widgetKey, const ResponseHandler& handler)
{
    return call(get(m_settings.widgetStoreUrl + "v1/instance/entry_page?widgetKey=" + encoded(widgetKey)), handler);
}

int Transport::widgetEntryPageAuth(const QString& widgetKey, const QString& query, const ResponseHandler& handler)
{
    Request request = get(QStringLiteral("%1v3/instance/entry_page?widgetKey=%2&%3")
                              .arg(m_settings.widgetStoreUrl, encoded(widgetKey), query));
    // The queue is chosen before the request is complete, because the cookies must come from the
    // jar of the very queue that sends it.
    RequestQueue* const queue = idleQueue();
    // The store wants its authorisation cookies back whatever their domain and path.
    request.sendCookies = true;
    // With a jar of another class the request still goes out, but with no cookies filled in here.
    if (const auto* jar = qobject_cast<const NetworkCookieJar*>(queue->cookieJar()))
        request.cookies = jar->cookies();
    internalSendRequest(queue, request, kCallTimeout, handler);
    return request.seq;
}

int Transport::widgetAuthObj(const QString& userName, const QString& userDomain, int uid, qint64 expire,
                             const ResponseHandler& handler)
{
    const QJsonObject user{{"userName", userName}, {"userDomain", userDomain}, {"uid", uid}};
    // The user is nested under "authObj", while the end of the authorisation stands beside it at
    // the top level.
    const QJsonObject body{{"authObj", user}, {"expire", expire}};
    return call(post(m_settings.courseCenterUrl + "v1/auth/obj", QJsonDocument(body)), handler);
}

int Transport::widgetAuthCookie(const QString& query, const ResponseHandler& handler)
{
    // The query is not encoded here: WidgetTransport passes on the text that the answer to
    // widgetAuthObj() carried.
    return call(get(m_settings.widgetStoreUrl + "v3/auth/feauth?" + query), handler);
}

int Transport::getPlayerCourseware(const QString& coursewareId, const QString& key, int part, const QString& tenantId,
                                   const QString& userSign, const ResponseHandler& handler)
{
    // Collecting the parts first puts "?" and "&" only where they belong: key "k1" with part 2
    // gives "?key=k1&part=2", part 2 alone gives "?part=2", and an empty key with part 0 leaves
    // the address without a query.
    QStringList query;
    if (!key.isEmpty())
        query.append("key=" + encoded(key));
    if (part > 0)
        query.append("part=" + QString::number(part));

    Request request = contentRequest(Request::Method::Get, coursewareId, tenantId, userSign);
    if (!query.isEmpty())
        request.url += '?' + query.join('&');
    return call(request, handler);
}

int Transport::getPlayerCourseware(const QString& coursewareId, const QString& key, int part,
                                   const ResponseHandler& handler)
{
    // The empty tenant and sign make contentRequest() leave out both headers.
    return getPlayerCourseware(coursewareId, key, part, {}, {}, handler);
}

int Transport::getCoursewareLastModified(const QString& coursewareId, const QString& tenantId, const QString& userSign,
                                         const ResponseHandler& handler)
{
    // HEAD asks the address that getPlayerCourseware() reads, without key or part, and brings back
    // headers but no content.
    return call(contentRequest(Request::Method::Head, coursewareId, tenantId, userSign), handler);
}

int Transport::getPronunciations(const QList<OralPronunciation>& pronunciations, const ResponseHandler& handler)
{
    // The body is a bare array with one object per entry, in the order of the list; an empty list
    // sends "[]".
    QJsonArray body;
    for (const OralPronunciation& entry : pronunciations)
        body.append(QJsonObject{{"key", entry.key}, {"text", entry.text}, {"lang", entry.lang}});
    return call(post(m_settings.coursewareApiUrl + "tts", QJsonDocument(body)), handler);
}

Request Transport::contentRequest(Request::Method method, const QString& coursewareId, const QString& tenantId,
                                  const QString& userSign) const
{
    // The sequence number is taken as the request is built, so a request must be sent once and not
    // reused for a second call.
    Request request(getNextSeq(), method, m_settings.coursewareApiUrl + "courseware_contents/" + encoded(coursewareId));
    if (!tenantId.isEmpty())
        request.headers.insert(kTenantIdHeader, tenantId);
    if (!userSign.isEmpty())
        request.headers.insert(kUserSignHeader, userSign);
    return request;
}

} // namespace ztcb
