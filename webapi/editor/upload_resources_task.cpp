#include "webapi/editor/upload_resources_task.h"

#include "base/json.h"
#include "base/log_stream.h"
#include "base/util.h"
#include "webapi/transport.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

#include <memory>
#include <utility>

namespace ztcb {

namespace {

/// A file may take this long, and one more millisecond for each of its bytes.
constexpr qint64 kBaseLimitMSecs = 600000;

} // namespace

UploadResourcesTask::UploadResourcesTask(QObject* parent, Transport* transport, const QString& baseUrl,
                                         const QString& path, const QString& folder, QList<UploadResource> resources,
                                         int taskId, bool autoDelete, int timeout, int retries)
    : Task(taskId, autoDelete, timeout, parent)
    , m_transport(transport)
    , m_targetUrl(util::spliceFullUrl(baseUrl, path))
    , m_folder(folder)
    , m_resources(std::move(resources))
    , m_hasOwnTimeout(timeout > 0)
    , m_attemptsPerFile(retries)
{}

qint64 UploadResourcesTask::evaluateTotalMSecs() const
{
    return Transport::uploadCostMSecs(grandTotal());
}

void UploadResourcesTask::startImpl()
{
    logStream(LogLevel::Debug).debug() << "dozerovez: begin to upload resources...";
    // Earlier steps of a group may have made the files since the first estimate.
    m_grandTotal.reset();
    startNextRequest();
}

void UploadResourcesTask::terminateImpl()
{
    dropUpload();
}

void UploadResourcesTask::onTimeout()
{
    dropUpload();
}

void UploadResourcesTask::dropUpload()
{
    if (FileTransfer* upload = m_upload.data()) {
        upload->disconnect(this);
        upload->cancel();
        upload->deleteLater();
    }
    m_upload = nullptr;
}

qint64 UploadResourcesTask::grandTotal() const
{
    if (!m_grandTotal) {
        m_grandTotal = 0;
        for (const UploadResource& resource : m_resources)
            *m_grandTotal += QFileInfo(m_folder, resource.fileName).size();
    }
    return *m_grandTotal;
}

void UploadResourcesTask::startNextRequest()
{
    if (m_uploaded.size() == m_resources.size()) {
        logStream(LogLevel::Debug).debug() << "dozerovez: upload: finish uploading resources, cost:" << elapsedMSecs();
        finish();
        return;
    }

    m_attemptsLeft = m_attemptsPerFile;
    sendCurrentFile();
}

void UploadResourcesTask::sendCurrentFile()
{
    if (!m_transport) {
        logStream(LogLevel::Error).debug() << "dozerovez: Invalid transport object.";
        fail(error_code::kLocalError, transfer_util::noTransportText());
        return;
    }

    const UploadResource& resource = current();
    auto file = std::make_unique<QFile>(m_folder.absoluteFilePath(resource.fileName));
    if (!file->open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "An upload cannot read" << file->fileName() << file->errorString();
        fail(error_code::kLocalError, tr("dozerovez: can't open the local file. ") + resource.fileName);
        return;
    }

    m_currentSize = file->size();
    if (!m_hasOwnTimeout)
        startTimeoutTimer(transfer_util::timerInterval(kBaseLimitMSecs + m_currentSize));

    const QString url = util::spliceFullUrl(m_targetUrl, util::spliceFullUrl(resource.remoteDir, resource.fileName));
    QNetworkRequest request = transfer_util::fileRequest(url, resource.bucketType, m_transport->headers());
    transfer_util::setRawHeaders(request, m_headers);
    logStream(LogLevel::Debug).debug() << "dozerovez upload:" << request.url();

    dropUpload();
    m_upload = new FileTransfer(FileTransfer::Method::Put, request, std::move(file),
                                m_transport->networkAccessManager()->cookieJar(), this);
    connect(m_upload, &FileTransfer::progress, this, &UploadResourcesTask::onUploadProgress);
    connect(m_upload, &FileTransfer::finished, this, &UploadResourcesTask::onRequestFinished);
}

void UploadResourcesTask::onUploadProgress(qint64 sent)
{
    // Qt may end a file with a report of 0 of 0 bytes.
    if (sent == 0)
        return;

    if (const qint64 elapsed = elapsedMSecs(); elapsed > 0)
        Transport::setUploadSpeed(transfer_util::speed(m_completedBytes + sent, elapsed));
    emit progress(m_completedBytes + sent, grandTotal());
}

void UploadResourcesTask::onRequestFinished()
{
    const QByteArray body = m_upload->body();
    const bool fileFailed = m_upload->fileFailed();
    const auto error = transfer_util::ReplyError::of(m_upload->error(), m_upload->httpStatus());
    dropUpload();

    if (fileFailed) {
        qWarning().noquote() << "An upload could not read" << current().fileName;
        fail(error_code::kLocalError, tr("dozerovez: can't open the local file. ") + current().fileName);
    } else if (error) {
        onRequestError(error);
    } else {
        onAnswer(body);
    }
}

void UploadResourcesTask::onRequestError(const transfer_util::ReplyError& error)
{
    logStream(LogLevel::Error).debug() << "dozerovez: upload" << error.name();
    if (--m_attemptsLeft > 0) {
        qDebug() << "dozerovez try to upload resource" << current().fileName;
        sendCurrentFile();
    } else {
        fail(error_code::kRequestFailed, error.text);
    }
}

void UploadResourcesTask::onAnswer(const QByteArray& body)
{
    if (!ztcb::readJson(body).isObject()) {
        fail(error_code::kRequestFailed, tr("The storage did not confirm the upload."));
        return;
    }
    const Response answer = Response::fromBody(body);
    if (answer.status != 0) {
        fail(answer.status, answer.message);
        return;
    }

    m_uploaded.append({current().id, answer.data["eTag"].toString(), answer.data["filePath"].toString()});
    m_completedBytes += m_currentSize;

    const QPointer<Task> alive(this);
    emit progress(m_completedBytes, grandTotal());
    if (alive && isRunning())
        startNextRequest();
}

} // namespace ztcb
