#pragma once

#include "editor/services/files/file_transport_worker.h"
#include "media/mailbox.h"
#include "media/worker_thread.h"

#include <QObject>

/// Stores files one after another on a thread of its own.
class FileTransport : public QObject
{
    Q_OBJECT

public:
    explicit FileTransport(QObject* parent = nullptr);
    /// Stops the copy in progress at its next block, leaving no file of it, and drops those that have not begun.
    ~FileTransport() override;

    /// Queues a FileTransportWorker::copyTo().
    void copy(const QString& source, const QString& folder, const QString& name = {});

signals:
    /// One for each copy(), in order. `result` is the stored file, or empty on failure.
    void finished(const QString& source, const QString& result);
    void operate(const QString& source, const QString& folder, const QString& name, QPrivateSignal);

private:
    struct Copy
    {
        QString source;
        QString folder;
        QString name;
    };
    struct Stored
    {
        QString source;
        QString result;
    };

    ztcm::WorkerThread<FileTransportWorker> m_worker;
    ztcm::Mailbox<Stored> m_stored;
    ztcm::Mailbox<Copy> m_copies;
};
