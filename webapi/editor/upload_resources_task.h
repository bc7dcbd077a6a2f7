#pragma once

#include "webapi/file_transfer.h"
#include "webapi/task.h"
#include "webapi/transfer_util.h"

#include <QDir>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <optional>

namespace ztcb {

class Transport;

/// One file to upload. `tag`, `size` and `url` are the caller's own; the task does not read them.
struct UploadResource
{
    QString id;
    /// Relative to the task's folder, and the last part of the address.
    QString fileName;
    QString tag;
    int size = 0;
    QString url;
    /// Goes before `fileName` in the address; may be empty.
    QString remoteDir;
    /// 0 is not sent.
    int bucketType = 0;
};

/// What the storage answered for the `UploadResource` with this `id`.
struct UploadedResource
{
    QString id;
    QString eTag;
    QString filePath;
};

/// Streams a list of files to the platform's storage, one PUT after the other, each from a worker thread
/// (`FileTransfer`). It stops at the first file that is not stored; a refusal by the storage fails it with the
/// storage's status.
class UploadResourcesTask : public Task
{
    Q_OBJECT

public:
    /// With a `timeout` of 0 each file has a time limit that follows its size. `retries` is the number of attempts for
    /// each file.
    UploadResourcesTask(QObject* parent, Transport* transport, const QString& baseUrl, const QString& path,
                        const QString& folder, QList<UploadResource> resources, int taskId, bool autoDelete,
                        int timeout, int retries);

    /// Further headers for every later request.
    void setHeaders(const QMap<QString, QString>& headers) { m_headers = headers; }
    /// The files stored so far, in list order.
    const QList<UploadedResource>& uploadedResources() const { return m_uploaded; }

    qint64 evaluateTotalMSecs() const override;

signals:
    void progress(qint64 bytes_sent, qint64 bytes_total);

protected:
    void startImpl() override;
    void terminateImpl() override;
    void onTimeout() override;

private:
    const UploadResource& current() const { return m_resources.at(m_uploaded.size()); }
    qint64 grandTotal() const;
    void startNextRequest();
    void sendCurrentFile();
    void onUploadProgress(qint64 sent);
    void onRequestFinished();
    /// Lets go of the upload under way, if any, which reports nothing more.
    void dropUpload();
    void onRequestError(const transfer_util::ReplyError& error);
    void onAnswer(const QByteArray& body);

    const QPointer<Transport> m_transport;
    const QString m_targetUrl;
    const QDir m_folder;
    const QList<UploadResource> m_resources;
    const bool m_hasOwnTimeout;
    const int m_attemptsPerFile;
    QMap<QString, QString> m_headers;

    QList<UploadedResource> m_uploaded;
    int m_attemptsLeft = 0;
    qint64 m_completedBytes = 0;
    qint64 m_currentSize = 0;
    /// Cached, since progress dialogs keep asking for the estimate.
    mutable std::optional<qint64> m_grandTotal;
    /// Owns the file that it sends.
    QPointer<FileTransfer> m_upload;
};

} // namespace ztcb
