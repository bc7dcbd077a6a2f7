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
/// The process's flag, in the system's list of it, from the moment it begins to end.
constexpr qulonglong kExiting = 0x4;

/// Whether the process has ended or is ending: a zombie that its parent has not reaped, as a program killed a moment
/// ago is, one that tears itself down, or one that the system no longer lists.
bool isEnding(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (name) state ppid pgrp session tty tpgid flags ...": the name may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
    constexpr int kFlags = 6;
    if (fields.size() <= kFlags)
        return false;
    const QByteArray& state = fields.front();
    bool isNumber = false;
    const qulonglong flags = fields.at(kFlags).toULongLong(&isNumber);
    return state == "Z" || state == "X" || state == "x" || (isNumber && (flags & kExiting));
}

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
    const bool mayBeAsked = ::kill(static_cast<pid_t>(pid), 0) == 0;
    if (!mayBeAsked && errno == ESRCH)
        return false;
    if (isEnding(pid))
        return false;
    QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // A process of another user does not show its program: it runs, and may be the holder. One of this user's shows it
    // until it has let go of its memory on the way out.
    if (running.isEmpty())
        return !mayBeAsked;
    if (running.endsWith(QLatin1String(kDeletedMark)))
        running.chop(int(qstrlen(kDeletedMark)));
    // Another program took the number of a holder that has gone.
    return QFileInfo(running).fileName() == QFileInfo(program).fileName();
}

bool tryLockUnlessHeld(QLockFile& lock, const QString& lockPath)
{
    // QLockFile also takes a running program's lock for stale once that program's file was replaced.
    if (isHeldByRunningProgram(lockPath))
        return false;
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError || isHeldByRunningProgram(lockPath))
        return false;
    QFile::remove(lockPath);
    return lock.tryLock(0);
}

} // namespace ztcb
