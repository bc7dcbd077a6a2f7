#include "editor/services/files/file_transport.h"

FileTransport::FileTransport(QObject* parent)
    : QObject(parent)
{
    m_worker.moveToThread(&m_thread);
    connect(this, &FileTransport::operate, &m_worker, &FileTransportWorker::doWork);
    connect(&m_worker, &FileTransportWorker::finished, this, &FileTransport::finished);
}

FileTransport::~FileTransport()
{
    m_thread.requestInterruption();
    m_thread.quit();
    m_thread.wait();
}

void FileTransport::copy(const QString& source, const QString& folder, const QString& name)
{
    m_thread.start();
    emit operate(source, folder, name, QPrivateSignal());
}
