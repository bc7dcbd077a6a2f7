#include "editor/packaging/media/save_media_task.h"

#include "base/util.h"
#include "editor/packaging/media/media_values.h"
#include "editor/services/files/file_transport.h"
#include "media/engine_backend/media_combiner.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <utility>

namespace {

// What an audio source is encoded at; a bit rate of 0 is the combiner's own.
constexpr int kAudioSampleRate = 44100;

} // namespace

SaveMediaTask::SaveMediaTask(const QString& source, qint64 totalDuration, const QString& destination, qint64 begin,
                             qint64 end, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_source(source)
    , m_sourceSuffix(QFileInfo(source).suffix())
    , m_sourceSize(QFileInfo(source).size())
    , m_totalDuration(totalDuration)
    , m_destination(destination)
    , m_begin(begin)
    , m_end(end)
{}

SaveMediaTask::~SaveMediaTask()
{
    release();
}

qint64 SaveMediaTask::evaluateTotalMSecs() const
{
    if (m_fileTransport)
        return FileTransportWorker::copyFileCost(m_sourceSize);
    return ztcm::MediaCombiner::costMSecs(m_end - m_begin);
}

void SaveMediaTask::startImpl()
{
    if (isPlainCopy())
        startCopy();
    else
        startCombiner();
}

void SaveMediaTask::terminateImpl()
{
    release();
}

bool SaveMediaTask::isPlainCopy() const
{
    return m_begin == 0 && m_end == m_totalDuration
           && QFileInfo(m_destination).suffix().compare(m_sourceSuffix, Qt::CaseInsensitive) == 0;
}

void SaveMediaTask::startCopy()
{
    const QString source = QFileInfo(m_source).canonicalFilePath();
    if (!source.isEmpty() && source == QFileInfo(m_destination).canonicalFilePath()) {
        finish();
        return;
    }
    if (!m_fileTransport) {
        m_fileTransport = new FileTransport(this);
        connect(m_fileTransport, &FileTransport::finished, this, &SaveMediaTask::onCopyFinished);
    }
    // The transport leaves an existing file alone, so the copy goes to a fresh folder beside the destination and
    // then takes the destination's place.
    const QFileInfo destination(m_destination);
    m_copyFolder = destination.absoluteDir().absoluteFilePath(
        QStringLiteral(".save_%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    if (!QDir().mkpath(m_copyFolder)) {
        fail(ztcb::error_code::kLocalError, tr("Failed to save as the file."));
        return;
    }
    m_fileTransport->copy(m_source, m_copyFolder, destination.fileName());
}

void SaveMediaTask::onCopyFinished(const QString& /*source*/, const QString& result)
{
    const QString folder = std::exchange(m_copyFolder, {});
    bool saved = !result.isEmpty();
    if (saved) {
        QFile::remove(m_destination);
        saved = QFile::rename(result, m_destination);
    }
    QDir(folder).removeRecursively();
    if (saved)
        finish();
    else
        fail(ztcb::error_code::kLocalError, tr("Failed to save as the file."));
}

void SaveMediaTask::startCombiner()
{
    MediaValues values;
    values.sampleRate = kAudioSampleRate;
    // A text search, as the filter lists are texts: an empty suffix is found in any of them.
    if (ztcb::util::videoSuffixJoinString().contains(m_sourceSuffix, Qt::CaseInsensitive)) {
        const std::optional<MediaValues> found = MediaValues::of(m_source);
        if (!found) {
            fail(ztcb::error_code::kLocalError, tr("Can't get media info."));
            return;
        }
        values = *found;
    }

    if (!m_combiner) {
        m_combiner = new ztcm::MediaCombiner(this);
        connect(m_combiner, &ztcm::MediaCombiner::finished, this, &SaveMediaTask::finish);
        connect(m_combiner, &ztcm::MediaCombiner::failed, this, &SaveMediaTask::onCombinerFailed);
    }
    m_combiner->stop();
    if (!m_combiner->addSlice(1, m_source, m_begin, m_end)
        || !m_combiner->start(m_destination, values.width, values.height, values.frameRate, values.videoBitRate,
                              values.audioBitRate, values.sampleRate)) {
        fail(ztcb::error_code::kLocalError, tr("Can't convert."));
    }
}

void SaveMediaTask::onCombinerFailed(int error, const QString& message)
{
    qDebug() << "failed to convert" << error << message;
    QFile::remove(m_destination);
    fail(ztcb::error_code::kLocalError, tr("Can't convert."));
}

void SaveMediaTask::release()
{
    delete m_fileTransport;
    m_fileTransport = nullptr;
    if (!m_copyFolder.isEmpty())
        QDir(std::exchange(m_copyFolder, {})).removeRecursively();
    if (m_combiner) {
        m_combiner->stop();
        m_combiner->deleteLater();
        m_combiner = nullptr;
    }
}
