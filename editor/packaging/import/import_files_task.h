#pragma once

#include "webapi/task.h"

#include <QHash>
#include <QList>
#include <QString>

class ImportFilesThread;

/// Brings picture, audio and video files into the resource folder on a thread of its own (see ImportFilesThread) and
/// tells, for each path given, where its stored copy and its poster picture are. Single files that cannot be stored
/// get empty entries; the task fails only when it is cancelled.
class ImportFilesTask : public ztcb::Task
{
    Q_OBJECT

public:
    ImportFilesTask(const QString& file, bool takeSnapshots, QObject* parent = nullptr);
    ImportFilesTask(const QList<QString>& files, bool takeSnapshots, QObject* parent = nullptr);
    /// Waits for a file in progress.
    ~ImportFilesTask() override;

    /// For every path given, its stored copy, or an empty text; empty before the task has finished.
    QHash<QString, QString> newFileNames() const;
    /// For every path given, its stored poster picture, or an empty text.
    QHash<QString, QString> snapshots() const;

    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void onCompressFinished();
    void onCopyAndRenameFinished();
    QHash<QString, QString> resultsOf(const QHash<QString, QString>& table) const;
    void stopThread();

    /// Each path given maps to itself, so that a path given twice is imported once.
    QHash<QString, QString> m_files;
    const bool m_takeSnapshots;
    ImportFilesThread* m_thread = nullptr;
};
