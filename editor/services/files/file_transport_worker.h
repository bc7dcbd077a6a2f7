#pragma once

#include <QObject>
#include <QString>

#include <atomic>

/// Hashes and copies files block by block. A file's id is the MD5 of its bytes, so equal files are stored once.
/// The static functions may run on any thread; with `yield` they give way to other threads now and then.
class FileTransportWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kBlockSize = 1024 * 1024;

    /// 32 lower-case hexadecimal digits; null when the file cannot be read to its end.
    static QString calcFileID(const QString& path, bool yield = false);
    /// A copy that fails leaves what it wrote.
    static bool copy(const QString& source, const QString& destination, bool yield = false);
    /// Stores the file in `folder`, whole or not at all, under a plain file name or else as "<id>.<suffix>". A file of
    /// that name is left as it is. Returns its absolute path, or an empty text on failure.
    static QString copyTo(const QString& source, const QString& folder, const QString& name = {});

    /// The milliseconds that a file of this size will take, by the speed last measured.
    static qint64 calcFileIDCost(qint64 size);
    static qint64 copyFileCost(qint64 size);

    /// In bytes per millisecond.
    static inline std::atomic<qint64> calc_id_speed{kBlockSize};
    static inline std::atomic<qint64> copy_speed{kBlockSize};

public slots:
    void doWork(const QString& source, const QString& folder, const QString& name);

signals:
    void finished(const QString& source, const QString& result);
};
