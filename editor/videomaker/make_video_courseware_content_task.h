#pragma once

#include "webapi/task.h"

#include <QPointer>

class Courseware;
class FileTransport;
class TranscodeMediaTask;

/// Brings one video into the open courseware's resources, compressed first when it is larger than the user's
/// compression limit, and appends the story of a video courseware around it. The courseware is borrowed. Cancelling
/// adds nothing. Deletes itself when it ends.
class MakeVideoCoursewareContentTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// What the task adds besides the compression, in milliseconds.
    static constexpr qint64 kOwnEstimateMs = 5000;

    MakeVideoCoursewareContentTask(Courseware* courseware, const QString& videoPath, QObject* parent = nullptr);

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void copyAndRenameMediaFile();
    void onCopyAndRenameFinished(const QString& source, const QString& target);

    QPointer<Courseware> m_courseware;
    const QString m_sourcePath;
    QString m_workPath;
    QString m_copiedPath;
    QPointer<TranscodeMediaTask> m_transcodeTask;
    QPointer<FileTransport> m_fileTransport;
};
