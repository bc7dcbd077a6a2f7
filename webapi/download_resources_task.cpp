/*
 * Downloads a queue of files one after the other through a single DownloadSink. startNextRequest()
 * takes an entry off m_pending, sendCurrentRequest() opens its temporary file and sends the GET,
 * and the sink's signals then lead to the next entry, another attempt or failed(). m_singleTimer
 * limits each attempt and is adjusted as progress arrives. It repeats until stopped, so whatever
 * ends an attempt has to stop it.
 */
#include "webapi/download_resources_task.h"

#include "base/log_stream.h"
#include "base/util.h"
#include "webapi/transport.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>

#include <algorithm>
#include <cstdlib>
#include <utility>

// This task emits finished() and failed() directly, because addTargetFile() makes it end again after it has ended.

namespace ztcb {

namespace {

// How long an attempt may wait for its first progress report; from then on onDownloadProgress()
// sets the limit.
constexpr int kFirstProgressMSecs = 20000;
/// Allowed beyond the estimated remaining time of a file.
constexpr int kGraceMSecs = 120000;
constexpr int kTimerToleranceMSecs = 5000;
/// Anything shorter says too little about the speed.
constexpr qint64 kMinMeasuringMSecs = 50;
// Returned by evaluateTotalMSecs() while no size was given and no byte has been counted.
constexpr qint64 kEstimateWithoutSizes = 100;

QString localPath(const QString& folder, const QString& fileName)
{
    // A colon anywhere makes the name absolute, as in a drive letter. Otherwise "/tmp/a/" and
    // "b.png" join to "/tmp/a//b.png", which the replacement turns into "/tmp/a/b.png".
    const bool absolute = fileName.startsWith('/') || fileName.contains(':') || fileName.startsWith('\\');
    QString path = absolute ? fileName : folder + '/' + fileName;
    return path.replace("//", "/").replace(R"(\\)", R"(\)");
}

} // namespace

DownloadResourcesTask::DownloadResourcesTask(QObject* parent, Transport* transport, QString baseUrl,
                                             QList<DownloadResource> resources, QString folder,
                                             bool useTransportHeaders, int taskId, bool autoDelete, int timeout,
                                             int retries)
    : Task(taskId, autoDelete, timeout, parent)
    , m_transport(transport)
    , m_baseUrl(std::move(baseUrl))
    , m_folder(std::move(folder))
    , m_useTransportHeaders(useTransportHeaders)
    , m_attemptsPerFile(retries)
    , m_pending(std::move(resources))
{
    for (const DownloadResource& resource : std::as_const(m_pending))
        m_givenTotal += resource.size;

    connect(&m_sink, &DownloadSink::progress, this, &DownloadResourcesTask::onDownloadProgress);
    connect(&m_sink, &DownloadSink::stored, this, &DownloadResourcesTask::onRequestFinished);
    connect(&m_sink, &DownloadSink::replyFailed, this, &DownloadResourcesTask::onRequestError);
    connect(&m_sink, &DownloadSink::storeFailed, this, &DownloadResourcesTask::onStoreFailed);
    connect(&m_singleTimer, &QTimer::timeout, this, &DownloadResourcesTask::onSingleTimeout);
}

void DownloadResourcesTask::addTargetFile(const QString& url, const QString& fileName, int bucketType)
{
    // With size 0 the new entry leaves m_givenTotal as it was.
    m_pending.append({url, fileName, bucketType, 0});
    const bool hasEnded = state() == State::Finished || state() == State::Failed;
    // Before the start, startImpl() will reach the entry, and during a run the chain of requests
    // will. Only an ended task needs a push, and only with an idle sink: a resumed download keeps
    // the ended state, and opening the next file would abort it.
    if (hasEnded && !m_sink.isReceiving())
        startNextRequest();
}

QString DownloadResourcesTask::statusMessage() const
{
    return tr("Downloading...");
}

qint64 DownloadResourcesTask::evaluateTotalMSecs() const
{
    return grandTotal() > 0 ? Transport::downloadCostMSecs(grandTotal()) : kEstimateWithoutSizes;
}

void DownloadResourcesTask::startImpl()
{
    if (!m_sink.isReceiving())
        startNextRequest();
}

void DownloadResourcesTask::terminateImpl()
{
    // The sink aborts without a signal, so no retry or next file follows.
    release();
}

void DownloadResourcesTask::onTimeout()
{
    release();
}

void DownloadResourcesTask::startNextRequest()
{
    // A list with nothing but nameless entries finishes at once, like an empty one.
    while (!m_pending.isEmpty() && m_pending.first().fileName.isEmpty())
        m_pending.removeFirst();
    if (m_pending.isEmpty()) {
        emit finished();
        return;
    }

    m_current = m_pending.takeFirst();
    m_attemptsLeft = m_attemptsPerFile;
    sendCurrentRequest();
}

void DownloadResourcesTask::sendCurrentRequest()
{
    // Bytes of a broken attempt must not count, so progress falls back to m_doneBytes.
    m_currentTotal = 0;
    if (!m_transport) {
        emit failed(error_code::kLocalError, transfer_util::noTransportText());
        return;
    }
    // Opening truncates the temporary file, so each attempt starts from its first byte. A local
    // failure here ends the task without a retry, even when failures are ignored.
    if (!openCurrentFile())
        return;

    QNetworkRequest request =
        transfer_util::fileRequest(util::spliceFullUrl(m_baseUrl, m_current.url), m_current.bucketType,
                                   m_useTransportHeaders ? m_transport->headers() : QMap<QString, QString>());
    transfer_util::setRawHeaders(request, m_headers);
    startSingleTimer(kFirstProgressMSecs, kTimerToleranceMSecs);
    m_sink.fetch(m_transport->networkAccessManager(), request);
}

bool DownloadResourcesTask::openCurrentFile()
{
    const QString path = localPath(m_folder, m_current.fileName);
    const QString directory = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(directory)) {
        logStream(LogLevel::Error).debug() << "dozerovez: can't mk dir " << directory;
        emit failed(error_code::kLocalError, tr("Can't mk dir."));
        return false;
    }
    if (!m_sink.open(path)) {
        logStream(LogLevel::Error).debug() << "dozerovez: can't open local file " << path;
        emit failed(error_code::kLocalError, tr("Can't open local file."));
        return false;
    }
    return true;
}

void DownloadResourcesTask::onDownloadProgress(qint64 received, qint64 total)
{
    // An unknown total arrives as -1: with 300 bytes received this gives 300, leaving 0 bytes to
    // estimate and little more than the grace time as the limit.
    m_currentTotal = std::max(total, received);
    const qint64 remainingMSecs = Transport::downloadCostMSecs(m_currentTotal - received);
    startSingleTimer(transfer_util::timerInterval(remainingMSecs + kGraceMSecs), kTimerToleranceMSecs);

    // The clock of a resumed task stands still.
    if (const qint64 elapsed = elapsedMSecs(); isRunning() && elapsed > kMinMeasuringMSecs)
        Transport::setDownloadSpeed(transfer_util::speed(m_doneBytes + received, elapsed));
    emit progress(m_doneBytes + received, grandTotal());
}

void DownloadResourcesTask::onRequestFinished()
{
    // Without this, a small file that ended before any progress report would leave its 20 second
    // countdown running, and startSingleTimer() would give the next file only the rest of it.
    stopSingleTimer();
    // Moves the file's bytes to the finished ones in one step, so that grandTotal() never counts
    // them twice.
    m_doneBytes += std::exchange(m_currentTotal, 0);
    startNextRequest();
}

void DownloadResourcesTask::onRequestError(const transfer_util::ReplyError& error)
{
    logStream(LogLevel::Error).debug() << "dozerovez: download" << util::spliceFullUrl(m_baseUrl, m_current.url)
                                       << error.name();
    retryOrGiveUp(error.code, error.text);
}

void DownloadResourcesTask::onStoreFailed(const QString& message)
{
    // A file that can't be stored is neither retried nor skipped, whatever m_ignoreFailure says.
    stopSingleTimer();
    emit failed(error_code::kLocalError, message);
}

void DownloadResourcesTask::onSingleTimeout()
{
    // As any other transfer's failure (transfer_util), met in the normal course where the platform is away.
    qInfo() << "A resource download timed out:" << m_current.url;
    // Removes the partial file and emits nothing, so the failure is handled once, by the next
    // line.
    m_sink.abort(true);
    retryOrGiveUp(error_code::kTimeout, tr("Timeout"));
}

void DownloadResourcesTask::retryOrGiveUp(int error, const QString& message)
{
    // m_attemptsPerFile of 3 gives three requests: the failures count 3 down to 2, 1 and 0, and
    // the last one emits failed(). Values of 0 and 1 both give a single request.
    stopSingleTimer();
    if (m_ignoreFailure) {
        startNextRequest();
    } else if (--m_attemptsLeft > 0) {
        qDebug() << "dozerovez: try to download resource" << m_current.url << m_attemptsLeft;
        sendCurrentRequest();
    } else {
        emit failed(error, message);
    }
}

void DownloadResourcesTask::startSingleTimer(int msecs, int tolerance)
{
    // interval() is the full limit, not the time left. With 130000 running, a new limit of 127000
    // changes nothing and the countdown goes on, while 124000 starts it afresh. Reports with a
    // level estimate therefore don't extend the time.
    if (!m_singleTimer.isActive() || std::abs(m_singleTimer.interval() - msecs) > tolerance)
        m_singleTimer.start(msecs);
}

void DownloadResourcesTask::stopSingleTimer()
{
    m_singleTimer.stop();
}

void DownloadResourcesTask::release()
{
    stopSingleTimer();
    m_sink.abort(false);
}

qint64 DownloadResourcesTask::grandTotal() const
{
    return m_givenTotal > 0 ? m_givenTotal : m_doneBytes + m_currentTotal;
}

} // namespace ztcb
