#include "base/held_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>

namespace ztcb {

namespace {

/// What Linux adds to the program of a process once the program's file is gone.
constexpr char kDeletedMark[] = " (deleted)";

} // namespace

bool isHeldByRunningProgram(const QString& lockPath)
{
    qint64 pid = 0;
    QString hostName;
    QString program;
    if (!QLockFile(lockPath).getLockInfo(&pid, &hostName, &program) || pid <= 0)
        return false;
    if (!hostName.isEmpty() && hostName != QSysInfo::machineHostName())
        return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // A process of another user does not show its program: it runs, and may be the holder.
    if (running.isEmpty())
        return true;
    if (running.endsWith(QLatin1String(kDeletedMark)))
        running.chop(int(qstrlen(kDeletedMark)));
    // Another program took the number of a holder that has gone.
    return QFileInfo(running).fileName() == QFileInfo(program).fileName();
}

} // namespace ztcb
