#pragma once

#include <QJsonObject>
#include <QVariantList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct sqlite3;

namespace platform {

/// The platform's records, in one SQLite file that all threads share. A change is on disk when its call returns.
/// Failures throw std::runtime_error.
class Database
{
public:
    /// Its members are the columns' names, and integers, texts or null.
    using Row = QJsonObject;

    explicit Database(const QString& path);

    /// Runs statements that take no values.
    void executeScript(const char* sql);
    /// Runs one statement with `values` bound to its placeholders.
    std::vector<Row> query(const char* sql, const QVariantList& values = {});
    std::optional<Row> queryOne(const char* sql, const QVariantList& values = {});

    /// Writes `bytes` into a column of the row that the last INSERT made, in the same transaction, where that INSERT
    /// put as many zero bytes: unlike a bound value, they are not copied whole in memory on the way. The column reads
    /// back as a text.
    void writeIntoLastRow(const char* table, const char* column, const QByteArray& bytes);

    /// Runs `steps` with the database to itself, and undoes them when they throw. Transactions may nest.
    void transaction(const std::function<void()>& steps);
    /// Refuses, before anything is written, to write `bytes` that the disk has no room for: a write that fails for
    /// want of room leaves the log that the database writes ahead as long as it grew, with no room to move what it
    /// holds into the database, and the disk full.
    void requireRoomFor(qint64 bytes) const;

private:
    void check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
    std::recursive_mutex m_mutex;
};

} // namespace platform
