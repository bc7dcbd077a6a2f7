#include "editor/packaging/import/convert_ppt_task.h"

#include "editor/services/settings/global_settings.h"
#include "editor/web/transport.h"
#include "webapi/transfer_util.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

// The conversion service's statuses.
constexpr int kRefused = 1;
constexpr int kFailed = 21;
constexpr int kDone = 30;

} // namespace

ConvertPPTTask::ConvertPPTTask(const QString& filePath, QObject* parent)
    : ztcb::Task(0, true, kUploadTimeout, parent)
    , m_filePath(filePath)
{}

ConvertPPTTask::~ConvertPPTTask()
{
    releaseReply();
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
    releaseReply();
    delete m_pollTimer;
    m_pollTimer = nullptr;
    closeFile();
}

void ConvertPPTTask::startRequest()
{
    if (!m_file) {
        m_file = std::make_unique<QFile>(m_filePath);
        if (!m_file->open(QIODevice::ReadOnly)) {
            m_file.reset();
            fail(ztcb::error_code::kLocalError, tr("Failed to convert ppt, can't open the local file."));
            return;
        }
    }
    const QFileInfo info(m_filePath);
    const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    // Exported pages arrive zipped; anything else is a presentation for the service to convert, named in the query.
    const QString url = info.suffix().compare("zip", Qt::CaseInsensitive) == 0
                            ? urls.convertUploadUrl
                            : urls.convertUrl.arg(QString::fromLatin1(QUrl::toPercentEncoding(info.fileName())));
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    m_file->seek(0);
    m_reply = Transport::singleton->networkAccessManager()->post(request, m_file.get());
    connect(m_reply, &QNetworkReply::finished, this, &ConvertPPTTask::onRequestFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &ConvertPPTTask::onRequestError);
}

void ConvertPPTTask::onRequestError()
{
    const QString error = m_reply->errorString();
    const QNetworkReply::NetworkError code = m_reply->error();
    releaseReply();
    stopTimeoutTimer();
    if (++m_errorCount < kUploadAttempts) {
        qWarning().noquote() << "Try to convert ppt, error:" << error;
        // Each attempt has the whole time again, so that a retry cannot hang for good.
        startTimeoutTimer(kUploadTimeout);
        startRequest();
        return;
    }
    qWarning().noquote() << "Can't convert ppt, error:" << error;
    fail(ztcb::error_code::kRequestFailed, ztcb::transfer_util::networkFailureText(code));
}

void ConvertPPTTask::onRequestFinished()
{
    const QByteArray body = m_reply->readAll();
    releaseReply();
    stopTimeoutTimer();
    closeFile();
    const QJsonDocument document = QJsonDocument::fromJson(body);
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
    m_pollTimer->start();
}

void ConvertPPTTask::queryProgress()
{
    Transport::singleton->queryConvertPPTProgress(m_pptId, {this, &ConvertPPTTask::onQueryProgress});
}

void ConvertPPTTask::onQueryProgress(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (!isRunning())
        return;
    if (response.status != 0) {
        qWarning() << "convert ppt status" << response.status;
        failConversion();
        return;
    }
    const QJsonObject record = response.data.toObject();
    const int status = record.isEmpty() ? -1 : record.value("status").toInt();
    if (status == kRefused || status == kFailed) {
        failConversion();
    } else if (status == kDone) {
        emit convertFinished(record.value("pptID").toString(), record.value("offlineFileUrl").toString(),
                             record.value("offlineFileMd5").toString());
        finish();
    }
}

void ConvertPPTTask::releaseReply()
{
    if (!m_reply)
        return;
    disconnect(m_reply, nullptr, this, nullptr);
    if (m_reply->isRunning())
        m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void ConvertPPTTask::closeFile()
{
    m_file.reset();
}

void ConvertPPTTask::failConversion(const QString& reason)
{
    // The service's reason follows on a line of its own, which a message box never takes for markup: it looks for a
    // tag only before the first line break.
    const QString failed = tr("Failed to convert ppt.");
    fail(ztcb::error_code::kLocalError, reason.isEmpty() ? failed : failed + '\n' + reason);
}
