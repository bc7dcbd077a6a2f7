/*
 * Fetches one address through the Transport's network manager and lets a DownloadSink store it.
 * The sink's signals drive the task from there: progress adjusts the time limit, a stored file
 * finishes the task, and a failed reply is sent again while attempts are left. Calls without a
 * Transport, or with a file that cannot be opened, end as local errors before anything is sent.
 */
#include "webapi/download_resource_task.h"

#include "base/log_stream.h"
#include "webapi/transport.h"

#include <QDebug>
#include <QNetworkAccessManager>

namespace ztcb {

namespace {

// Holds until the first progress report brings a size to estimate from.
constexpr int kFirstProgressMSecs = 10000;
/// Allowed beyond the estimated duration.
constexpr int kGraceMSecs = 60000;

} // namespace

DownloadResourceTask::DownloadResourceTask(QObject* parent, Transport* transport, const QString& url, int bucketType,
                                           const QString& localName, Request::Method method, bool useTransportHeaders,
                                           const QString& contentType, int taskId, bool autoDelete, int timeout,
                                           int retries)
    : DownloadResourceTask(parent, transport, method, useTransportHeaders, taskId, autoDelete, timeout, retries)
{
    // Set here as well, because setUrl() is not called for an empty address and returns early
    // without a Transport.
    m_localName = localName;
    if (!url.isEmpty())
        setUrl(url, bucketType, localName, contentType);
}

DownloadResourceTask::DownloadResourceTask(QObject* parent, Transport* transport, Request::Method method,
                                           bool useTransportHeaders, int taskId, bool autoDelete, int timeout,
                                           int retries)
    : Task(taskId, autoDelete, timeout, parent)
    , m_transport(transport)
    , m_method(method)
    , m_useTransportHeaders(useTransportHeaders)
    , m_hasOwnTimeout(timeout > 0)
    , m_attemptsLeft(retries)
{
    connect(&m_sink, &DownloadSink::progress, this, &DownloadResourceTask::onDownloadProgress);
    connect(&m_sink, &DownloadSink::stored, this, &DownloadResourceTask::onRequestFinished);
    connect(&m_sink, &DownloadSink::replyFailed, this, &DownloadResourceTask::onRequestError);
    // Goes straight to fail() and past onRequestError(): a failure to store is not tried again.
    connect(&m_sink, &DownloadSink::storeFailed, this,
            [this](const QString& message) { fail(error_code::kLocalError, message); });
}

void DownloadResourceTask::setUrl(const QString& url, int bucketType, const QString& localName,
                                  const QString& contentType)
{
    // The pointer clears itself when the Transport is destroyed. The request then stays as it was,
    // and sendRequest() reports the missing Transport at the start.
    if (!m_transport)
        return;

    m_localName = localName;
    // Headers are taken over now, so a later change in the Transport does not reach this request.
    const auto headers = m_useTransportHeaders ? m_transport->headers() : QMap<QString, QString>();
    m_request = transfer_util::fileRequest(url, bucketType, headers, contentType);
}

qint64 DownloadResourceTask::evaluateTotalMSecs() const
{
    return Transport::downloadCostMSecs(m_totalSize);
}

void DownloadResourceTask::startImpl()
{
    sendRequest();
}

void DownloadResourceTask::terminateImpl()
{
    // Only stops the transfer. The failure itself is signalled by Task after this returns.
    m_sink.abort(false);
}

void DownloadResourceTask::onTimeout()
{
    // As any other transfer's failure (transfer_util), met in the normal course where the platform is away.
    qInfo() << "A resource download timed out:" << m_request.url();
    m_sink.abort(false);
}

void DownloadResourceTask::sendRequest()
{
    if (!m_transport) {
        fail(error_code::kLocalError, transfer_util::noTransportText());
        return;
    }
    if (!m_sink.open(m_localName)) {
        qWarning().noquote() << "A download cannot write" << m_localName;
        fail(error_code::kLocalError, tr("Can't open the local file."));
        return;
    }

    // Runs for each attempt, so a retry begins with the short limit again.
    if (!m_hasOwnTimeout)
        startTimeoutTimer(kFirstProgressMSecs);
    QNetworkAccessManager* const manager = m_transport->networkAccessManager();
    if (m_method == Request::Method::Post)
        m_sink.receive(manager->post(m_request, m_requestData));
    else
        m_sink.fetch(manager, m_request);
}

void DownloadResourceTask::onDownloadProgress(qint64 received, qint64 total)
{
    m_totalSize = total;
    // An estimate of 5000 ms, for example, hands 65000 to timerInterval().
    const int limit = transfer_util::timerInterval(evaluateTotalMSecs() + kGraceMSecs);
    // An unchanged limit leaves the timer alone; restarting it at each report would keep putting
    // off the end of a slow download.
    if (!m_hasOwnTimeout && limit != timeout())
        startTimeoutTimer(limit);

    // Skips the first instant, when no time has passed to divide by. The speed is set on the
    // class, not on one Transport, so it feeds later estimates of other downloads too.
    if (const qint64 elapsed = elapsedMSecs(); elapsed > 0)
        Transport::setDownloadSpeed(transfer_util::speed(received, elapsed));
    emit progress(received, total);
}

void DownloadResourceTask::onRequestFinished()
{
    logStream(LogLevel::Debug).debug() << "dozerovez: download, cost" << elapsedMSecs() << m_request.url();
    finish();
}

void DownloadResourceTask::onRequestError(const transfer_util::ReplyError& error)
{
    // Counts the attempt that has just failed. With 3, the first two failures send again and the
    // third ends the task; with 1 or 0 the first failure is final.
    if (--m_attemptsLeft > 0) {
        qDebug() << "dozerovez: try to download resource" << m_request.url();
        sendRequest();
        return;
    }

    logStream(LogLevel::Error).debug() << "dozerovez: download" << m_request.url() << error.name();
    fail(error_code::kRequestFailed, error.text);
}

} // namespace ztcb
