#pragma once

#include "webapi/task.h"

#include <QPointer>
#include <QString>

#include <memory>

class Courseware;
class FileTransport;

namespace ztc {
class Courseware;
}

/// Writes the open courseware into a local folder: each resource file that it still uses, named as in the resource
/// folder, and "editor.xml" without addresses, tags or primary media. Files already in the folder are kept. The
/// copies are queued at once and run on a worker thread, one at a time. Deletes itself when it ends.
class BackupCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    static constexpr char kContentFileName[] = "editor.xml";

    BackupCoursewareTask(Courseware* courseware, const QString& folder, QObject* parent = nullptr);
    ~BackupCoursewareTask() override;

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override { return m_estimate; }

protected:
    void startImpl() override;

private:
    void onCopyFinished(const QString& source, const QString& result);
    void writeContent();

    QPointer<Courseware> m_courseware;
    std::unique_ptr<ztc::Courseware> m_workingCopy;
    const QString m_folder;
    FileTransport* m_transport;
    qint64 m_estimate = 0;
    int m_pendingCopies = 0;
};
