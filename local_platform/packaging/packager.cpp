/*
 * Runs packaging tasks from a database table on one worker thread. package() inserts a row and
 * waits; work() takes the oldest unfinished row, has run() build and store the package, and writes
 * the outcome back to the row, where the waiting caller reads it. One mutex and one condition
 * variable serve both directions, and stop() wakes both sides.
 */
#include "local_platform/packaging/packager.h"

#include "local_platform/refusal.h"
#include "local_platform/store/coursewares.h"
#include "local_platform/store/database.h"

#include <QDebug>

namespace platform {
namespace {

// Queued tasks bear this status as well as the one at work, so it is also what the worker looks
// for.
constexpr int kRunning = static_cast<int>(TaskStatus::Running);

PackagingTask toTask(const Database::Row& row)
{
    return {row["id"].toInt(), static_cast<TaskStatus>(row["status"].toInt()), row["reason"].toString()};
}

} // namespace

Packager::Packager(Database& database, Coursewares& coursewares, const FileStore& files)
    : m_database(database)
    , m_coursewares(coursewares)
    , m_files(files)
{
    m_database.executeScript("CREATE TABLE IF NOT EXISTS tasks (id INTEGER PRIMARY KEY, "
                             "courseware TEXT NOT NULL REFERENCES coursewares, status INTEGER NOT NULL, reason TEXT)");
    m_thread = std::thread([this] {
        try {
            work();
        } catch (const std::exception& error) {
            qCritical() << "Packaging has stopped until the next start:" << error.what();
        }
    });
}

Packager::~Packager()
{
    stop();
    m_thread.join();
}

void Packager::stop()
{
    // The builder reads the atomic flag without the mutex. The waiters need it set under the
    // mutex, or they could miss the wake-up between their check and their wait.
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_changed.notify_all();
}

PackagingTask Packager::package(const QString& coursewareId, std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    PackagingTask task = toTask(
        m_database
            .queryOne("INSERT INTO tasks (courseware, status) VALUES (?, ?) RETURNING *", {coursewareId, kRunning})
            .value());
    m_changed.notify_all();
    // The row is read again at each wake-up and once more when patience runs out, so a task that
    // is unfinished by then is answered as Running.
    m_changed.wait_for(lock, patience, [&] {
        task = toTask(m_database.queryOne("SELECT * FROM tasks WHERE id = ?", {task.id}).value());
        return task.status != TaskStatus::Running || m_stopping;
    });
    return task;
}

PackagingTask Packager::latestTask(const QString& coursewareId) const
{
    if (const auto row =
            m_database.queryOne("SELECT * FROM tasks WHERE courseware = ? ORDER BY id DESC LIMIT 1", {coursewareId}))
        return toTask(*row);
    throw Refusal(Status::NotFound, "This courseware has no packaging task.");
}

void Packager::work()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        const auto next = m_database.queryOne("SELECT * FROM tasks WHERE status = ? ORDER BY id LIMIT 1", {kRunning});
        if (!next) {
            m_changed.wait(lock);
            continue;
        }

        // Callers need the mutex to queue tasks and to return when their patience ends, so it is
        // free during the long work.
        lock.unlock();
        const PackagingTask outcome = run(next->value("courseware").toString());
        lock.lock();
        // A failure during a stop may be just the interruption, so its row stays Running and is
        // taken up at the next start. A package that was finished is stored already, and is
        // recorded.
        if (outcome.status == TaskStatus::Done || !m_stopping) {
            m_database.query("UPDATE tasks SET status = ?, reason = ? WHERE id = ?",
                             {static_cast<int>(outcome.status), outcome.reason, toTask(*next).id});
        }
        m_changed.notify_all();
    }
}

PackagingTask Packager::run(const QString& coursewareId)
{
    try {
        const QString playerXml = m_coursewares.playerContent(coursewareId);
        m_coursewares.storePackage(coursewareId, PackageBuilder(m_files, m_stopping).build(playerXml));
        return {0, TaskStatus::Done, {}};
    } catch (const PackagingFailure& failure) {
        return {0, failure.status, failure.what()};
    } catch (const std::exception& error) {
        return {0, TaskStatus::Failed, error.what()};
    }
}

} // namespace platform
