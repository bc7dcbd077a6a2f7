/*
 * Produces the destination file by one of two routes, chosen when the task starts: a plain copy
 * through FileTransport or an encode through MediaCombiner. Both write into a private work folder
 * and meet again in replaceDestination(), which renames the result over the destination and drops
 * the folder. The folder's path doubles as state: while it is non-empty there is a folder left to
 * remove, and release() clears it on termination or destruction.
 */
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

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // The transport is created by startCopy(), so the estimate follows the file size from then on.
    // Otherwise it follows the length of the cut: 2000 to 5000 is costed as 3000 ms.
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
    // For a 60000 ms source "a.MP4", saving 0 to 60000 as "b.mp4" is a copy. An end of 59999 or a
    // destination "b.mov" means encoding.
    return m_begin == 0 && m_end == m_totalDuration
           && QFileInfo(m_destination).suffix().compare(m_sourceSuffix, Qt::CaseInsensitive) == 0;
}

bool SaveMediaTask::makeWorkFolder()
{
    // The work goes to a fresh folder beside the destination, on the same file system, so that the destination is
    // replaced in one step by a whole file and keeps what it held when anything fails.
    m_workFolder = QFileInfo(m_destination)
                       .absoluteDir()
                       .absoluteFilePath(QStringLiteral(".save_%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    if (QDir().mkpath(m_workFolder))
        return true;
    // Cleared so that release() does not try to remove a folder that was not made.
    m_workFolder.clear();
    fail(ztcb::error_code::kLocalError, tr("Failed to save as the file."));
    return false;
}

QString SaveMediaTask::workFile() const
{
    // Keeps the destination's full name, so the encoder's output path carries the extension the
    // user chose.
    return QDir(m_workFolder).filePath(QFileInfo(m_destination).fileName());
}

// Call it while the work folder is set. An empty result counts as a failure, and the folder goes
// in either case, taking an unmoved result with it.
bool SaveMediaTask::replaceDestination(const QString& result)
{
    // rename() takes the destination's place at once; QFile::rename() would first remove what is there.
    const bool replaced =
        !result.isEmpty() && std::rename(QFile::encodeName(result).constData(), QFile::encodeName(m_destination)) == 0;
    if (!replaced)
        qWarning() << "SaveMediaTask: cannot replace" << m_destination << std::strerror(errno);
    QDir(std::exchange(m_workFolder, {})).removeRecursively();
    return replaced;
}

void SaveMediaTask::startCopy()
{
    // Canonical paths resolve links and are empty for a file that does not exist, hence the check
    // before comparing. Saving a file onto itself succeeds without writing anything.
    const QString source = QFileInfo(m_source).canonicalFilePath();
    if (!source.isEmpty() && source == QFileInfo(m_destination).canonicalFilePath()) {
        finish();
        return;
    }
    if (!makeWorkFolder())
        return;
    // Created and connected once, so that a further start does not deliver the finished signal
    // twice.
    if (!m_fileTransport) {
        m_fileTransport = new FileTransport(this);
        connect(m_fileTransport, &FileTransport::finished, this, &SaveMediaTask::onCopyFinished);
    }
    m_fileTransport->copy(m_source, m_workFolder, QFileInfo(m_destination).fileName());
}

void SaveMediaTask::onCopyFinished(const QString& /*source*/, const QString& result)
{
    if (replaceDestination(result))
        finish();
    else
        fail(ztcb::error_code::kLocalError, tr("Failed to save as the file."));
}

void SaveMediaTask::startCombiner()
{
    // A source without a video suffix keeps the default values apart from the sample rate. For a
    // video, the values read from the source replace them all, sample rate included.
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
    // Made after the source has been examined, so that a failure there leaves no folder behind.
    if (!makeWorkFolder())
        return;

    if (!m_combiner) {
        m_combiner = new ztcm::MediaCombiner(this);
        connect(m_combiner, &ztcm::MediaCombiner::finished, this, &SaveMediaTask::onCombinerFinished);
        connect(m_combiner, &ztcm::MediaCombiner::failed, this, &SaveMediaTask::onCombinerFailed);
    }
    m_combiner->stop();
    if (!m_combiner->addSlice(1, m_source, m_begin, m_end)
        || !m_combiner->start(workFile(), values.width, values.height, values.frameRate, values.videoBitRate,
                              values.audioBitRate, values.sampleRate)) {
        QDir(std::exchange(m_workFolder, {})).removeRecursively();
        fail(ztcb::error_code::kLocalError, tr("Can't convert."));
    }
}

void SaveMediaTask::onCombinerFinished()
{
    if (replaceDestination(workFile()))
        finish();
    else
        fail(ztcb::error_code::kLocalError, tr("Failed to save as the file."));
}

void SaveMediaTask::onCombinerFailed(int error, const QString& message)
{
    qWarning() << "SaveMediaTask: failed to convert" << error << message;
    // An empty path would make QDir stand for the current directory, and the recursive removal
    // would hit that, so the check must stay.
    if (!m_workFolder.isEmpty())
        QDir(std::exchange(m_workFolder, {})).removeRecursively();
    fail(ztcb::error_code::kLocalError, tr("Can't convert."));
}

void SaveMediaTask::release()
{
    // Both writers are let go before the folder is removed. The combiner is stopped at once but
    // destroyed from the event loop, so it outlives any signal it is still delivering. Members are
    // reset, so the destructor can follow terminateImpl() and find nothing left to do.
    delete m_fileTransport;
    m_fileTransport = nullptr;
    if (m_combiner) {
        m_combiner->stop();
        m_combiner->deleteLater();
        m_combiner = nullptr;
    }
    if (!m_workFolder.isEmpty())
        QDir(std::exchange(m_workFolder, {})).removeRecursively();
}
