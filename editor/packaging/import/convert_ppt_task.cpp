/*
 * Uploads a file to the conversion service by POST, then asks for the state of the conversion at a
 * fixed interval until it is done or has failed. The stages follow one another by callbacks:
 * startRequest() leads to onUploadEnded(), which retries a network error or passes the reply to
 * onRequestFinished(); that stores the conversion's id and starts the timer behind
 * queryProgress(). The upload is released before the poll timer is created, so the two never exist
 * together. The outcome is reported through fail() or finish() of the base class.
 */
#include "editor/packaging/import/convert_ppt_task.h"

#include "base/json.h"
#include "editor/services/settings/global_settings.h"
#include "editor/web/transport.h"
#include "webapi/file_transfer.h"
#include "webapi/transfer_util.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// The conversion service's statuses.
constexpr int kRefused = 1;
// Looked for only while polling, whereas kRefused also ends the task when it comes in the reply to
// the upload.
constexpr int kFailed = 21;
constexpr int kDone = 30;

} // namespace

ConvertPPTTask::ConvertPPTTask(const QString& filePath, QObject* parent)
    : ztcb::Task(0, true, kUploadTimeout, parent)
    , m_filePath(filePath)
{}

ConvertPPTTask::~ConvertPPTTask()
{
    releaseUpload();
}

QString ConvertPPTTask::statusMessage() const
{
    return tr("Converting ppt...");
}

void ConvertPPTTask::startImpl()
{
    startRequest();
}

void ConvertPPTTask::terminateImpl()
{
    releaseUpload();
    // A query already sent can still be answered after this; onQueryProgress() drops such an
    // answer.
    delete m_pollTimer;
    m_pollTimer = nullptr;
}

void ConvertPPTTask::startRequest()
{
    // Opened anew for each attempt, since the previous transfer owned its file. A failure here is
    // reported from within the task's start, before any event loop has run.
    auto file = std::make_unique<QFile>(m_filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        fail(ztcb::error_code::kLocalError, tr("Failed to convert ppt, can't open the local file."));
        return;
    }
    // The suffix is what follows the last dot, in any case: "Deck.ZIP" goes to convertUploadUrl,
    // while "my deck.pptx" is put into convertUrl as my%20deck.pptx, so that a space, & or # in
    // the name cannot break the query.
    const QFileInfo info(m_filePath);
    const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    // Exported pages arrive zipped; anything else is a presentation for the service to convert, named in the query.
    const QString url = info.suffix().compare("zip", Qt::CaseInsensitive) == 0
                            ? urls.convertUploadUrl
                            : urls.convertUrl.arg(QString::fromLatin1(QUrl::toPercentEncoding(info.fileName())));
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    m_upload = new ztcb::FileTransfer(ztcb::FileTransfer::Method::Post, request, std::move(file),
                                      Transport::singleton->networkAccessManager()->cookieJar(), this);
    connect(m_upload, &ztcb::FileTransfer::finished, this, &ConvertPPTTask::onUploadEnded);
}

void ConvertPPTTask::onUploadEnded()
{
    // The results are copied out first, as releaseUpload() sets m_upload to null.
    const QNetworkReply::NetworkError code = m_upload->error();
    const bool fileFailed = m_upload->fileFailed();
    const QByteArray body = m_upload->body();
    releaseUpload();
    // The time limit covers the upload alone: a retry starts it again, and polling goes on without
    // it.
    stopTimeoutTimer();
    // Checked before the network error, so that a file that cannot be read ends the task at once
    // instead of being uploaded again.
    if (fileFailed)
        fail(ztcb::error_code::kLocalError, tr("Failed to convert ppt, can't open the local file."));
    else if (code != QNetworkReply::NoError)
        onRequestError(code);
    else
        onRequestFinished(body);
}

void ConvertPPTTask::onRequestError(QNetworkReply::NetworkError code)
{
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    // Counted before the comparison: the first and second errors give 1 and 2 and lead to a retry,
    // the third gives 3 and ends the task.
    if (++m_errorCount < kUploadAttempts) {
        qWarning().noquote() << "Try to convert ppt, error:" << name;
        // Each attempt has the whole time again, so that a retry cannot hang for good.
        startTimeoutTimer(kUploadTimeout);
        startRequest();
        return;
    }
    qWarning().noquote() << "Can't convert ppt, error:" << name;
    fail(ztcb::error_code::kRequestFailed, ztcb::transfer_util::networkFailureText(code));
}

void ConvertPPTTask::onRequestFinished(const QByteArray& body)
{
    const QJsonDocument document = ztcb::readJson(body);
    // A reply that is not a JSON object gives -1 and an empty id, and so fails below. An object
    // without a status gives 0 and is accepted if it carries an id.
    const int status = document.isObject() ? document["status"].toInt() : -1;
    const QString pptId = document["data"]["pptID"].toString();
    if (status == kRefused || pptId.isEmpty()) {
        const QString reason = document["message"].toString();
        qWarning().noquote() << "convert ppt refused, status" << status << reason;
        failConversion(reason);
        return;
    }
    m_pptId = pptId;
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(pollIntervalMSecs);
    connect(m_pollTimer, &QTimer::timeout, this, &ConvertPPTTask::queryProgress);
    // The first query goes out after one full interval, not at once.
    m_pollTimer->start();
}

void ConvertPPTTask::queryProgress()
{
    Transport::singleton->queryConvertPPTProgress(m_pptId, {this, &ConvertPPTTask::onQueryProgress});
}

void ConvertPPTTask::onQueryProgress(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // Each tick sends a query without waiting for the previous answer, so answers can still arrive
    // once the task has ended.
    if (!isRunning())
        return;
    // Unlike a network error during the upload, a failed query is not retried.
    if (response.status != 0) {
        qWarning() << "convert ppt status" << response.status;
        failConversion();
        return;
    }
    const QJsonObject record = response.data.toObject();
    // An empty record (-1), a missing status (0) or any other number matches no branch below, and
    // polling simply goes on.
    const int status = record.isEmpty() ? -1 : record.value("status").toInt();
    if (status == kRefused || status == kFailed) {
        failConversion();
    } else if (status == kDone) {
        emit convertFinished(record.value("pptID").toString(), record.value("offlineFileUrl").toString(),
                             record.value("offlineFileMd5").toString());
        finish();
    }
}

void ConvertPPTTask::releaseUpload()
{
    if (ztcb::FileTransfer* upload = m_upload.data()) {
        // Disconnected before cancel(), so that a signal sent while cancelling cannot enter
        // onUploadEnded(). The deletion is deferred because that slot calls this while the upload
        // is still emitting its own signal.
        upload->disconnect(this);
        upload->cancel();
        upload->deleteLater();
    }
    m_upload = nullptr;
}

void ConvertPPTTask::failConversion(const QString& reason)
{
    // The service's reason follows on a line of its own, which a message box never takes for markup: it looks for a
    // tag only before the first line break.
    const QString failed = tr("Failed to convert ppt.");
    fail(ztcb::error_code::kLocalError, reason.isEmpty() ? failed : failed + '\n' + reason);
}
