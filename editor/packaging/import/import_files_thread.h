#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>

/// Stores files in the resource folder under their content names, pictures converted and compressed, and takes a
/// poster picture of each video when asked. Runs once; its tables are read after `importFinished` has arrived.
class ImportFilesThread : public QThread
{
    Q_OBJECT

public:
    ImportFilesThread(const QList<QString>& files, bool takeSnapshots, QObject* parent = nullptr);

    /// Stops the run before the next file; the file in progress is completed.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    /// Imported path to stored path.
    const QHash<QString, QString>& newFileNames() const { return m_newFileNames; }
    /// Imported video to its stored poster picture; empty when none could be stored.
    const QHash<QString, QString>& snapshots() const { return m_snapshots; }

signals:
    /// Once, at the end of a run that was not cancelled.
    void importFinished();

protected:
    void run() override;

private:
    void importPicture(const QString& path, const QString& folder);
    void importVideo(const QString& path, const QString& folder);
    QString storeSnapshot(const QString& video, const QString& folder) const;

    std::atomic<bool> m_cancelled{false};
    const QList<QString> m_files;
    const bool m_takeSnapshots;
    QHash<QString, QString> m_newFileNames;
    QHash<QString, QString> m_snapshots;
};
