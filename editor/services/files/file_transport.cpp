#include "editor/services/files/file_transport.h"

FileTransport::FileTransport(QObject* parent)
    : QObject(parent)
    , m_worker(std::make_unique<FileTransportWorker>())
    , m_stored(this, [this](const Stored& stored) { emit finished(stored.source, stored.result); })
    , m_copies(m_worker.get(), [this](const Copy& copy) { m_worker->doWork(copy.source, copy.folder, copy.name); })
{
    // What `operate` and the worker's `finished` carry crosses the threads in mailboxes, which the thread sanitizer
    // sees, rather than inside Qt's events. Both are connected before the worker's thread starts.
    connect(
        this, &FileTransport::operate, this,
        [this](const QString& source, const QString& folder, const QString& name) {
            m_copies.post({source, folder, name});
        },
        Qt::DirectConnection);
    connect(
        m_worker.get(), &FileTransportWorker::finished, m_worker.get(),
        [this](const QString& source, const QString& result) {
            m_stored.post({source, result});
        },
        Qt::DirectConnection);
}

FileTransport::~FileTransport()
{
    // Before the mailboxes that its thread posts to.
    m_worker.stop();
}

void FileTransport::copy(const QString& source, const QString& folder, const QString& name)
{
    m_worker.start();
    emit operate(source, folder, name, QPrivateSignal());
}
