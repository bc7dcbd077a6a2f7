#pragma once

#include <QString>

namespace ztcb {

/// Whether the lock file names a process that still runs the program that wrote it, or a process of another machine,
/// which cannot be asked. QLockFile takes a lock whose process runs on for stale once the file of that process's
/// program has been replaced, as an update or a build does while the program runs, and removes it; check this before
/// taking a lock that another process may hold. False without a lock file or where it names no process.
bool isHeldByRunningProgram(const QString& lockPath);

} // namespace ztcb
