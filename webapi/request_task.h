#pragma once

#include "webapi/reply_handle.h"
#include "webapi/response_handler.h"
#include "webapi/task.h"

#include <QMap>
#include <QString>

namespace ztcb {

class RequestQueue;

/// Sends one request and hands its outcome to the handler before the task ends. A cancelled request calls no
/// handler. The task is a child of its queue and deletes itself.
class RequestTask : public Task
{
    Q_OBJECT

public:
    RequestTask(Request request, ResponseHandler handler, RequestQueue* queue, QMap<QString, QString> defaultHeaders,
                int timeout);
    ~RequestTask() override;

    /// Stops the request without a response.
    void abortReply();

protected:
    void startImpl() override;
    void terminateImpl() override;
    void onTimeout() override;

private:
    QNetworkRequest networkRequest() const;
    QNetworkReply* send() const;
    void onReplyFinished();
    void onReplyError(QNetworkReply::NetworkError code, const QByteArray& body);
    void keepCookies();
    /// Tells whether the task has outlived the handler, which may delete the client or run an event loop.
    bool respond(const Response& response);

    const Request m_request;
    const ResponseHandler m_handler;
    RequestQueue* const m_queue;
    const QMap<QString, QString> m_defaultHeaders;
    ReplyHandle m_reply{this};
    bool m_responded = false;
};

} // namespace ztcb
