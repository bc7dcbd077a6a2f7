#pragma once

#include "webapi/task.h"

#include <QPointer>
#include <QString>

class Courseware;
class FileTransport;

/// Reads a folder that BackupCoursewareTask wrote: copies its resource files into the resource folder, then replaces
/// the content of the open courseware with its "editor.xml", whose resources are then uploaded by the next save. The
/// open courseware is changed only once everything has been read and copied. Deletes itself when it ends.
class RestoreCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    RestoreCoursewareTask(Courseware* courseware, const QString& folder, QObject* parent = nullptr);
    ~RestoreCoursewareTask() override;

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override { return m_estimate; }

protected:
    void startImpl() override;

private:
    void startNextCopy();
    void onCopyFinished(const QString& source, const QString& result);
    void replaceContent();

    Courseware* m_scratch;
    QString m_xml;
    QPointer<Courseware> m_courseware;
    const QString m_folder;
    FileTransport* m_transport;
    qint64 m_estimate = 0;
    int m_index = -1;
    QList<QString> m_fileNames;
};
