#include "local_platform/refusal.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace platform {

Refusal noSpaceRefusal()
{
    return Refusal(Status::NoSpace, "The platform's disk is full.");
}

Refusal givenUpRefusal()
{
    return Refusal(Status::BadRequest, "The request was given up before its answer was made.");
}

void throwWriteFailure(const QString& path, const QString& reason, int error)
{
    // Qt tells a write that a full disk cut short without its cause, so the disk is asked, while what was written of
    // it is still there.
    QFileInfo folder(QFileInfo(path).absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder.setFile(folder.absolutePath());
    const QStorageInfo disk(folder.absoluteFilePath());
    if (error == ENOSPC || error == EDQUOT || (disk.isValid() && disk.bytesAvailable() < disk.blockSize()))
        throw noSpaceRefusal();
    throw std::runtime_error(QString("cannot write %1: %2").arg(path, reason).toStdString());
}

} // namespace platform
