#pragma once

#include "local_platform/packaging/package_builder.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class Coursewares;
class Database;

struct PackagingTask
{
    qint64 id = 0;
    TaskStatus status = TaskStatus::Running;
    QString reason; ///< Why it failed.
};

/// Packages coursewares one after the other, on a thread of its own. The queue is in the database, so a
/// task that a shutdown interrupts runs again at the next start. Any thread.
class Packager
{
public:
    Packager(Database& database, Coursewares& coursewares, const FileStore& files);
    ~Packager();

    /// Queues a task, and answers it when it has ended or `patience` has run out.
    PackagingTask package(const QString& coursewareId, std::chrono::milliseconds patience);
    /// Refused when the courseware never had one.
    PackagingTask latestTask(const QString& coursewareId) const;

    /// Interrupts the work and releases whoever waits for it.
    void stop();

private:
    void work();
    PackagingTask run(const QString& coursewareId);

    Database& m_database;
    Coursewares& m_coursewares;
    const FileStore& m_files;
    std::atomic<bool> m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
};

} // namespace platform
