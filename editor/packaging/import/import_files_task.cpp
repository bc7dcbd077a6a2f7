/*
 * Runs an import on a worker thread and gives out the results keyed by the paths it was given.
 * Starting creates an ImportFilesThread whose importFinished signal ends the task, while an empty
 * list ends it at once without a thread. The result tables stay in the thread object and are read
 * only when the task is in its finished state. Termination and destruction share one stop routine,
 * which blocks until the thread has ended.
 */
#include "editor/packaging/import/import_files_task.h"

#include "base/util.h"
#include "editor/packaging/import/import_files_thread.h"
#include "editor/services/files/file_transport_worker.h"

#include <QFileInfo>

namespace {

// Fixed costs, in milliseconds, of converting a picture and of opening any other medium.
constexpr qint64 kPictureCost = 500;
constexpr qint64 kMediaCost = 5;

} // namespace

ImportFilesTask::ImportFilesTask(const QString& file, bool takeSnapshots, QObject* parent)
    : ImportFilesTask(QList<QString>{file}, takeSnapshots, parent)
{}

ImportFilesTask::ImportFilesTask(const QList<QString>& files, bool takeSnapshots, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_takeSnapshots(takeSnapshots)
{
    for (const QString& file : files)
        m_files.insert(file, file);
}

ImportFilesTask::~ImportFilesTask()
{
    stopThread();
}

QHash<QString, QString> ImportFilesTask::newFileNames() const
{
    // Only a reference to the table is passed on; nothing in it is read before resultsOf has
    // checked the state.
    return m_thread ? resultsOf(m_thread->newFileNames()) : QHash<QString, QString>();
}

QHash<QString, QString> ImportFilesTask::snapshots() const
{
    return m_thread ? resultsOf(m_thread->snapshots()) : QHash<QString, QString>();
}

QHash<QString, QString> ImportFilesTask::resultsOf(const QHash<QString, QString>& table) const
{
    // The thread writes its tables until it has announced the end of its run.
    if (state() != State::Finished)
        return {};
    QHash<QString, QString> results;
    // Going through the given paths, not the table, makes each of them a key: one the thread has
    // no entry for maps to an empty text.
    for (const QString& file : m_files.keys())
        results.insert(file, table.value(file));
    return results;
}

qint64 ImportFilesTask::evaluateTotalMSecs() const
{
    qint64 total = 0;
    for (const QString& file : m_files.keys()) {
        // A suffix of none of the three kinds adds nothing. A picture and an audio file with a
        // transfer cost of 20 each give 20 + 500 + 20 + 5 = 545.
        const QFileInfo info(file);
        const qint64 size = info.size();
        const qint64 transfer = FileTransportWorker::copyFileCost(size) + FileTransportWorker::calcFileIDCost(size);
        if (ztcb::util::isImageSuffix(info.suffix()))
            total += transfer + kPictureCost;
        else if (ztcb::util::isAudioSuffix(info.suffix()) || ztcb::util::isVideoSuffix(info.suffix()))
            total += transfer + kMediaCost;
    }
    return total;
}

void ImportFilesTask::startImpl()
{
    if (m_files.isEmpty()) {
        finish();
        return;
    }
    onCompressFinished();
}

void ImportFilesTask::terminateImpl()
{
    stopThread();
}

void ImportFilesTask::onCompressFinished()
{
    m_thread = new ImportFilesThread(m_files.values(), m_takeSnapshots, this);
    // The signal is emitted inside run(), on the worker thread, so it is queued to this task's
    // thread and arrives after the last write to the tables.
    connect(m_thread, &ImportFilesThread::importFinished, this, &ImportFilesTask::onCopyAndRenameFinished);
    m_thread->start(QThread::InheritPriority);
}

void ImportFilesTask::onCopyAndRenameFinished()
{
    finish();
}

void ImportFilesTask::stopThread()
{
    if (!m_thread || m_thread->isCancelled())
        return;
    // The wait has to be over before the thread object, a child of this task, is destroyed: Qt
    // aborts the program when a running QThread is deleted.
    m_thread->cancel();
    m_thread->wait();
    m_thread->quit();
}
