#pragma once

#include "webapi/download_sink.h"
#include "webapi/request.h"
#include "webapi/task.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>

namespace ztcb {

class Transport;

/// Fetches one address into a file, or into memory when `localName` is empty. An existing file is replaced only by a
/// complete download. Without `autoDelete` the task can be run again after `setUrl()`.
class DownloadResourceTask : public Task
{
    Q_OBJECT

public:
    /// Any `method` but `Post` sends a GET. With a `timeout` of 0 the time limit follows the size of the file.
    /// `retries` is the number of attempts in all. `localName` is not checked: it must not be outside text.
    DownloadResourceTask(QObject* parent, Transport* transport, const QString& url, int bucketType,
                         const QString& localName, Request::Method method, bool useTransportHeaders,
                         const QString& contentType, int taskId, bool autoDelete, int timeout, int retries);
    DownloadResourceTask(QObject* parent, Transport* transport, Request::Method method, bool useTransportHeaders,
                         int taskId, bool autoDelete, int timeout, int retries);

    void setUrl(const QString& url, int bucketType, const QString& localName, const QString& contentType);
    /// The body of a `Post`.
    void setRequestData(const QByteArray& data) { m_requestData = data; }

    const QString& localName() const { return m_localName; }
    const QByteArray& buffer() const { return m_sink.buffer(); }
    /// Closes the temporary file, if one is open.
    void closeFile(bool remove) { m_sink.closeFile(remove); }

    qint64 evaluateTotalMSecs() const override;

signals:
    void progress(qint64 bytes_received, qint64 bytes_total);

protected:
    void startImpl() override;
    void terminateImpl() override;
    void onTimeout() override;

private:
    void sendRequest();
    void onDownloadProgress(qint64 received, qint64 total);
    void onRequestFinished();
    void onRequestError(const transfer_util::ReplyError& error);

    const QPointer<Transport> m_transport;
    const Request::Method m_method;
    const bool m_useTransportHeaders;
    const bool m_hasOwnTimeout;
    int m_attemptsLeft;
    QNetworkRequest m_request;
    QByteArray m_requestData;
    QString m_localName;
    qint64 m_totalSize = 0;
    DownloadSink m_sink;
};

} // namespace ztcb
