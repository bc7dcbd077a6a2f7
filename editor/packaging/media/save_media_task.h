#pragma once

#include "webapi/task.h"

#include <QPointer>
#include <QString>

class FileTransport;

namespace ztcm {
class MediaCombiner;
}

/// Saves a cut of a media file to a file that the user chose. The whole file in the same format is copied; anything
/// else is encoded. The finished file replaces what the destination held in one step, so a failure leaves that as it
/// was. Deletes itself when it ends.
class SaveMediaTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// Times in milliseconds; `totalDuration` is the length of the whole source.
    SaveMediaTask(const QString& source, qint64 totalDuration, const QString& destination, qint64 begin, qint64 end,
                  QObject* parent = nullptr);
    ~SaveMediaTask() override;

    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    bool isPlainCopy() const;
    bool makeWorkFolder();
    QString workFile() const;
    /// Moves the finished file over the destination and removes the work folder.
    bool replaceDestination(const QString& result);
    void startCopy();
    void onCopyFinished(const QString& source, const QString& result);
    void startCombiner();
    void onCombinerFinished();
    void onCombinerFailed(int error, const QString& message);
    void release();

    const QString m_source;
    const QString m_sourceSuffix;
    const qint64 m_sourceSize;
    const qint64 m_totalDuration;
    const QString m_destination;
    const qint64 m_begin;
    const qint64 m_end;
    QPointer<ztcm::MediaCombiner> m_combiner;
    FileTransport* m_fileTransport = nullptr;
    /// Where the file is made first, so that the destination is replaced only by a whole file.
    QString m_workFolder;
};
