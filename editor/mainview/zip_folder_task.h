#pragma once

#include "webapi/task.h"

#include <QString>

/// Packs a folder, with everything below it, into a zip archive on a thread of its own, so that a large folder never
/// holds the window. Fails with the message given at construction when the archive cannot be made. A cancelled task
/// lets the thread finish the archive and reports nothing more. Deletes itself when it ends.
class ZipFolderTask : public ztcb::Task
{
    Q_OBJECT

public:
    ZipFolderTask(const QString& folder, const QString& archive, const QString& failureMessage,
                  QObject* parent = nullptr);

    QString archive() const { return m_archive; }

protected:
    void startImpl() override;

private:
    const QString m_folder;
    const QString m_archive;
    const QString m_failureMessage;
};
