#pragma once

#include "webapi/download_sink.h"
#include "webapi/task.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace ztcb {

class Transport;

/// One file to fetch.
struct DownloadResource
{
    /// Absolute, or relative to the task's base address.
    QString url;
    /// Absolute, or relative to the task's folder; an entry without one is skipped. It is not checked, so pass outside
    /// text through `ztc::util::IsPlainFileName()` first.
    QString fileName;
    /// 0 is not sent.
    int bucketType = 0;
    /// In bytes; 0 when unknown.
    qint64 size = 0;
};

/// Fetches a list of files, one after the other. An existing file is replaced only by a complete download. A request
/// that fails ends the task with its `QNetworkReply::NetworkError` as the code.
class DownloadResourcesTask : public Task
{
    Q_OBJECT

public:
    /// `retries` is the number of attempts for each file.
    DownloadResourcesTask(QObject* parent, Transport* transport, QString baseUrl, QList<DownloadResource> resources,
                          QString folder, bool useTransportHeaders, int taskId, bool autoDelete, int timeout,
                          int retries);

    /// When set, a file whose request fails or stalls is dropped without a retry and the task goes on.
    void ignoreFailure(bool ignore) { m_ignoreFailure = ignore; }
    /// Further headers for every later request.
    void setHeaders(const QMap<QString, QString>& headers) { m_headers = headers; }
    /// On a task that has ended, fetching resumes at once and ends with one more `finished()` or `failed()`, while
    /// `state()` stays as it was.
    void addTargetFile(const QString& url, const QString& fileName, int bucketType);

    /// The entry being fetched or, after a failure, the one that failed.
    const DownloadResource& currentDownloadResource() const { return m_current; }
    /// Closes the temporary file, if one is open.
    void closeFile(bool remove) { m_sink.closeFile(remove); }

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

signals:
    /// Over all files. Where their sizes were not given, the total grows with each file.
    void progress(qint64 bytes_received, qint64 bytes_total);

protected:
    void startImpl() override;
    void terminateImpl() override;
    void onTimeout() override;

private:
    void startNextRequest();
    void sendCurrentRequest();
    /// Reports a failure itself.
    bool openCurrentFile();
    void onDownloadProgress(qint64 received, qint64 total);
    void onRequestFinished();
    void onRequestError(const transfer_util::ReplyError& error);
    void onStoreFailed(const QString& message);
    void onSingleTimeout();
    void retryOrGiveUp(int error, const QString& message);
    /// Leaves a running countdown alone when its limit is within `tolerance` of `msecs`.
    void startSingleTimer(int msecs, int tolerance);
    void stopSingleTimer();
    void release();
    qint64 grandTotal() const;

    const QPointer<Transport> m_transport;
    const QString m_baseUrl;
    const QString m_folder;
    const bool m_useTransportHeaders;
    const int m_attemptsPerFile;
    bool m_ignoreFailure = false;
    QMap<QString, QString> m_headers;

    QList<DownloadResource> m_pending;
    DownloadResource m_current;
    int m_attemptsLeft = 0;

    /// The sum of the sizes that the entries came with.
    qint64 m_givenTotal = 0;
    qint64 m_doneBytes = 0;
    qint64 m_currentTotal = 0;

    DownloadSink m_sink;
    /// The time limit of the current file.
    QTimer m_singleTimer;
};

} // namespace ztcb
