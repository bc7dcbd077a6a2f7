#pragma once

#include <QString>

class QLockFile;

namespace ztcb {

/// Whether the lock file names a process that still runs the program that wrote it, or a process of another machine,
/// which cannot be asked. QLockFile takes a lock whose process runs on for stale once the file of that process's
/// program has been replaced, as an update or a build does while the program runs, and removes it; check this before
/// taking a lock that another process may hold. False without a lock file, where it names no process, and where the
/// process has ended or is ending, as one that was killed and that its parent has not reaped yet.
bool isHeldByRunningProgram(const QString& lockPath);

/// Takes `lock`, a QLockFile of `lockPath`, unless a running program holds it. A lock that no running program holds is
/// taken over also where QLockFile keeps it: while its holder has ended but is not yet reaped, or where it names no
/// process, as a kill in the middle of writing it leaves. QLockFile::error() tells why it is not taken.
bool tryLockUnlessHeld(QLockFile& lock, const QString& lockPath);

} // namespace ztcb
