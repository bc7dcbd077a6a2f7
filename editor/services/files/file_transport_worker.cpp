#include "editor/services/files/file_transport_worker.h"

#include "model/util.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <unistd.h>

namespace {

constexpr qint64 kBytesBetweenYields = 50 * FileTransportWorker::kBlockSize;

/// Runs `step` until it has moved everything: each call answers the bytes it moved, 0 at the end and less on failure.
/// True when it reached the end. A thread that is asked to stop stops at the next block, and so never holds up the
/// thread that waits for it by more than one block.
template <typename Step>
bool pump(bool yield, std::atomic<qint64>& speed, Step step)
{
    QElapsedTimer clock;
    clock.start();
    qint64 total = 0;
    qint64 totalAtYield = 0;
    QThread* const thread = QThread::currentThread();
    for (;;) {
        if (thread->isInterruptionRequested())
            return false;
        const qint64 size = step();
        if (size <= 0)
            return size == 0;

        total += size;
        if (yield && total - totalAtYield >= kBytesBetweenYields) {
            QThread::yieldCurrentThread();
            totalAtYield = total;
        }
        if (const qint64 elapsed = clock.elapsed(); elapsed > 0)
            speed.store(total / elapsed, std::memory_order_relaxed);
    }
}

/// Hands the file to `consume(data, size)` block by block. True when all of it was read and taken.
template <typename Consumer>
bool stream(QFile& file, bool yield, std::atomic<qint64>& speed, Consumer consume)
{
    QByteArray block(FileTransportWorker::kBlockSize, Qt::Uninitialized);
    return pump(yield, speed, [&]() -> qint64 {
        const qint64 size = file.read(block.data(), block.size());
        return size > 0 && !consume(block.constData(), size) ? -1 : size;
    });
}

/// Copies block by block within the system, where both files allow it, so that no byte passes through this process.
/// Nothing when the system cannot, before anything was copied.
std::optional<bool> copyWithinSystem(QFile& source, QFile& target, bool yield)
{
    bool started = false;
    bool unsupported = false;
    const bool copied = pump(yield, FileTransportWorker::copy_speed, [&]() -> qint64 {
        const ssize_t size =
            ::copy_file_range(source.handle(), nullptr, target.handle(), nullptr, FileTransportWorker::kBlockSize, 0);
        unsupported =
            size < 0 && !started && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP);
        started = true;
        return size;
    });
    if (unsupported)
        return std::nullopt;
    return copied;
}

bool copyInto(QFile& target, const QString& source, bool yield)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    if (const std::optional<bool> copied = copyWithinSystem(file, target, yield))
        return *copied;
    const auto write = [&](const char* data, qint64 size) { return target.write(data, size) == size; };
    return stream(file, yield, FileTransportWorker::copy_speed, write) && target.flush();
}

qint64 cost(qint64 size, const std::atomic<qint64>& speed)
{
    return size / std::max<qint64>(speed.load(std::memory_order_relaxed), 1);
}

} // namespace

QString FileTransportWorker::calcFileID(const QString& path, bool yield)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    const auto add = [&](const char* data, qint64 size) {
        hash.addData(data, static_cast<int>(size));
        return true;
    };
    if (!file.open(QIODevice::ReadOnly) || !stream(file, yield, calc_id_speed, add))
        return {};
    return hash.result().toHex();
}

bool FileTransportWorker::copy(const QString& source, const QString& destination, bool yield)
{
    // Opening the destination would empty the source.
    if (QFileInfo::exists(source) && QFileInfo(source) == QFileInfo(destination))
        return true;
    QFile target(destination);
    return copyInto(target, source, yield);
}

QString FileTransportWorker::copyTo(const QString& source, const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};

    QString storedName = name;
    if (storedName.isEmpty()) {
        const QString id = calcFileID(source, true);
        if (id.isEmpty())
            return {};
        storedName = id + '.' + QFileInfo(source).suffix();
    }
    if (!ztc::util::IsPlainFileName(storedName.toStdString()))
        return {};

    const QString path = QDir(folder).absoluteFilePath(storedName);
    if (QFileInfo(path).isFile())
        return path;
    // Whole or not at all, through a file of its own that takes the name last. Unlike QSaveFile it waits for no disk:
    // a stored file is a copy of one that stays where it came from.
    // A temporary file is its owner's alone, as a stored one stays.
    QTemporaryFile target(QDir(folder).absoluteFilePath(QStringLiteral(".%1.XXXXXX").arg(storedName)));
    if (!copyInto(target, source, true))
        return {};
    if (!target.rename(path)) {
        // Another copy of the same file may have taken the name meanwhile; the stored file is left as it is.
        return QFileInfo(path).isFile() ? path : QString();
    }
    target.setAutoRemove(false);
    return path;
}

qint64 FileTransportWorker::calcFileIDCost(qint64 size)
{
    return cost(size, calc_id_speed);
}

qint64 FileTransportWorker::copyFileCost(qint64 size)
{
    return cost(size, copy_speed);
}

void FileTransportWorker::doWork(const QString& source, const QString& folder, const QString& name)
{
    // A thread that is told to quit still delivers the requests that are waiting.
    if (!QThread::currentThread()->isInterruptionRequested())
        emit finished(source, copyTo(source, folder, name));
}
