/*
 * Wraps one SQLite connection that all threads share behind a mutex. Statements are prepared,
 * bound, stepped and finalised within one call, and rows come back as JSON objects keyed by column
 * name. A transaction keeps the mutex for all its steps, so statements of other threads cannot
 * slip in. Result codes pass through check(), which turns a full disk into a write failure and
 * other errors into exceptions.
 */
#include "local_platform/store/database.h"

#include "local_platform/refusal.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <sqlite3.h>

#include <cerrno>
#include <stdexcept>

namespace platform {
namespace {

int bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // Whatever is not a string is bound as an integer, so a bool is stored as 0 or 1.
    if (value.type() != QVariant::String)
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    const QByteArray text = value.toString().toUtf8();
    // SQLite has to make its own copy, because `text` is gone when this returns, before the
    // statement runs.
    return sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT);
}

QJsonValue readColumn(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64{sqlite3_column_int64(statement, column)};
    default:
        // Blobs land here too and are read as UTF-8 text. The text is fetched before its length,
        // since fetching may convert the value and change the length.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
}

} // namespace

Database::Database(const QString& path)
    : m_connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(path.toUtf8().constData(), &connection);
    // SQLite usually hands out a connection even when opening fails. Owning it before the check
    // gets it closed and lets check() read its message.
    m_connection.reset(connection);
    check(result);
    executeScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;"
                  "PRAGMA temp_store = MEMORY;");
}

void Database::executeScript(const char* sql)
{
    const std::lock_guard lock(m_mutex);
    check(sqlite3_exec(m_connection.get(), sql, nullptr, nullptr, nullptr));
}

std::vector<Database::Row> Database::query(const char* sql, const QVariantList& values)
{
    const std::lock_guard lock(m_mutex);
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(m_connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
    for (int i = 0; i < values.size(); ++i)
        check(bind(statement, i + 1, values[i]));

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.insert(sqlite3_column_name(statement, column), readColumn(statement, column));
    }
    // The loop also ends on an error, so rows read until then are dropped by the exception.
    check(result);
    return rows;
}

std::optional<Database::Row> Database::queryOne(const char* sql, const QVariantList& values)
{
    const std::vector<Row> rows = query(sql, values);
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

void Database::writeIntoLastRow(const char* table, const char* column, const QByteArray& bytes)
{
    const std::lock_guard lock(m_mutex);
    sqlite3_blob* opened = nullptr;
    // The 1 opens the blob for writing. The write cannot change its size, so the row must already
    // hold as many bytes.
    check(sqlite3_blob_open(m_connection.get(), "main", table, column, sqlite3_last_insert_rowid(m_connection.get()), 1,
                            &opened));
    const std::unique_ptr<sqlite3_blob, int (*)(sqlite3_blob*)> blob(opened, sqlite3_blob_close);
    check(sqlite3_blob_write(blob.get(), bytes.constData(), bytes.size(), 0));
}

void Database::transaction(const std::function<void()>& steps)
{
    // executeScript() and the steps lock this mutex again on the same thread, so it has to be
    // recursive.
    const std::lock_guard lock(m_mutex);
    // Savepoints nest, so steps may themselves call transaction(); a plain BEGIN would fail there.
    executeScript("SAVEPOINT steps");
    try {
        steps();
        executeScript("RELEASE steps");
    } catch (...) {
        // After some errors SQLite has rolled back already, and then this fails harmlessly.
        sqlite3_exec(m_connection.get(), "ROLLBACK TO steps; RELEASE steps", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::requireRoomFor(qint64 bytes) const
{
    // What the pages that hold them and the log's records of those pages take, on top of the bytes.
    constexpr qint64 kMarginBytes = 256 << 10;
    constexpr qint64 kOverheadDivisor = 16;
    const QStorageInfo disk(QFileInfo(QString::fromUtf8(sqlite3_db_filename(m_connection.get(), "main"))).path());
    // For 16 MiB this asks for 16 + 1 + 0.25 = 17.25 MiB. If the disk cannot be examined, the
    // write is simply tried.
    if (disk.isValid() && disk.bytesAvailable() < bytes + bytes / kOverheadDivisor + kMarginBytes)
        throw noSpaceRefusal();
}

void Database::check(int result) const
{
    if (result == SQLITE_OK || result == SQLITE_DONE)
        return;
    const QString path = QString::fromUtf8(sqlite3_db_filename(m_connection.get(), "main"));
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_connection.get()));
    const int systemError = sqlite3_system_errno(m_connection.get());
    // The low byte is the primary code of an extended result. A failed write can be reported as an
    // I/O error, 778 & 0xff = 10, so the system's error is examined as well.
    if ((result & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
        throwWriteFailure(path, message, ENOSPC);
    throw std::runtime_error("database: " + message.toStdString());
}

} // namespace platform
