#include "editor/mainview/zip_folder_task.h"

#include <QThread>

#include <JlCompress.h>

#include <atomic>
#include <memory>

ZipFolderTask::ZipFolderTask(const QString& folder, const QString& archive, const QString& failureMessage,
                             QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_folder(folder)
    , m_archive(archive)
    , m_failureMessage(failureMessage)
{}

void ZipFolderTask::startImpl()
{
    // The thread holds copies of what it needs, so the task may go while it runs; it deletes itself when done.
    auto packed = std::make_shared<std::atomic<bool>>(false);
    QThread* thread = QThread::create([folder = m_folder, archive = m_archive, packed] {
        packed->store(JlCompress::compressDir(archive, folder, true));
    });
    connect(thread, &QThread::finished, this, [this, packed] {
        if (!isRunning())
            return;
        if (packed->load())
            finish();
        else
            fail(ztcb::error_code::kLocalError, m_failureMessage);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
