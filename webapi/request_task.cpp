#include "webapi/request_task.h"

#include "base/json.h"
#include "base/util.h"
#include "webapi/network_cookie_jar.h"
#include "webapi/request_queue.h"
#include "webapi/transfer_util.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPointer>

#include <utility>

namespace ztcb {

RequestTask::RequestTask(Request request, ResponseHandler handler, RequestQueue* queue,
                         QMap<QString, QString> defaultHeaders, int timeout)
    : Task(request.seq, true, timeout, queue)
    , m_request(std::move(request))
    , m_handler(std::move(handler))
    , m_queue(queue)
    , m_defaultHeaders(std::move(defaultHeaders))
{}

RequestTask::~RequestTask()
{
    m_reply.reset();
    if (isRunning())
        respond({error_code::kCancelled, tr("User canceled.")});
}

void RequestTask::abortReply()
{
    m_reply.reset();
    m_responded = true;
}

void RequestTask::startImpl()
{
    // Cancelling a dying receiver's running request starts its waiting ones, which must not go out.
    if (m_handler.isReceiverGone()) {
        terminate();
        return;
    }

    m_reply.reset(send());
    m_reply.collectBody();
    connect(m_reply.get(), &QNetworkReply::finished, this, &RequestTask::onReplyFinished);
}

void RequestTask::terminateImpl()
{
    abortReply();
}

void RequestTask::onTimeout()
{
    m_reply.reset();
    respond({error_code::kTimeout, tr("Timeout")});
}

QNetworkRequest RequestTask::networkRequest() const
{
    QNetworkRequest request;
    util::setupRequest(request, m_request.url, m_defaultHeaders, m_request.contentType);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (m_request.sendCookies && !m_request.cookies.isEmpty())
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(m_request.cookies));
    transfer_util::setRawHeaders(request, m_request.headers);
    return request;
}

QNetworkReply* RequestTask::send() const
{
    QNetworkAccessManager* const manager = m_queue->networkAccessManager();
    const QNetworkRequest request = networkRequest();
    switch (m_request.method) {
    case Request::Method::Head:
        return manager->head(request);
    case Request::Method::Delete:
        return manager->deleteResource(request);
    case Request::Method::Get:
        return manager->get(request);
    case Request::Method::Put:
        return manager->put(request, m_request.encodedBody());
    case Request::Method::Post:
        break;
    }
    return manager->post(request, m_request.encodedBody());
}

void RequestTask::onReplyFinished()
{
    const QByteArray body = m_reply.readBody();
    if (const QNetworkReply::NetworkError code = m_reply.error(); code != QNetworkReply::NoError) {
        onReplyError(code, body);
        return;
    }

    keepCookies();
    Response response = Response::fromBody(body);
    response.lastModified = m_reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
    response.reply = m_reply.get();
    if (respond(response)) {
        m_reply.reset();
        finish();
    }
}

void RequestTask::onReplyError(QNetworkReply::NetworkError code, const QByteArray& body)
{
    m_reply.reset();

    // The platform's own status and message say more than the HTTP error, where it gives them.
    Response response = ztcb::readJson(body).isObject() ? Response::fromBody(body) : Response();
    if (response.status == 0)
        response.status = code;
    // A user reads what kind of failure it was. The library's text names the address, which may carry a secret.
    qInfo().noquote() << "A request failed:" << code;
    const QString text = transfer_util::networkFailureText(code);
    if (response.message.isEmpty())
        response.message = text;

    if (respond(response))
        fail(error_code::kRequestFailed, text);
}

void RequestTask::keepCookies()
{
    auto cookies = m_reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
    if (cookies.isEmpty())
        return;

    // A jar never sends a cookie that lacks its domain.
    for (QNetworkCookie& cookie : cookies)
        cookie.normalize(m_reply->url());
    auto* jar = new NetworkCookieJar(m_queue->networkAccessManager());
    jar->setCookies(cookies);
    m_queue->setCookieJar(jar);
}

bool RequestTask::respond(const Response& response)
{
    if (std::exchange(m_responded, true))
        return true;

    stopTimeoutTimer();
    const QPointer<RequestTask> alive(this);
    const ResponseHandler handler = m_handler;
    handler(Request(m_request), response);
    return !alive.isNull();
}

} // namespace ztcb
