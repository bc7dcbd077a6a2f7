/*
 * Keeps texts under text keys in one table of an SQLite file. open() sets up a named Qt connection
 * and stores only its name; get() and insert() look the connection up by that name on each call,
 * and close() drops it. While m_open is false they return at once without touching the database.
 */
#include "editor/services/storage/local_storage.h"

#include "base/deployment.h"
#include "base/owner_files.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr char kTable[] = "velbor_local_storage";
constexpr char kCreateTable[] =
    "create table velbor_local_storage (id varchar(80) primary key,value varbinary(4194304))";
constexpr char kUserName[] = "velbor";

int connectionCounter = 0;

QString describe(const QSqlError& error)
{
    return QString::number(error.type()) + ' ' + error.text();
}

// Adding a connection under a name in use would replace that connection, so taken names are
// skipped. The counter only grows: the first name ends in 0, and the one after a close and a new
// open() in 1.
QString freeConnectionName()
{
    QString name;
    do
        name = QStringLiteral("lumolocalstoragedefaultconnection%1").arg(connectionCounter++);
    while (QSqlDatabase::contains(name));
    return name;
}

} // namespace

LocalStorage::LocalStorage(QObject* parent)
    : QObject(parent)
{
    instance_ = this;
}

LocalStorage::~LocalStorage()
{
    close();
    instance_ = nullptr;
}

bool LocalStorage::open(const QString& path)
{
    if (m_open)
        return false;
    // Its values are the user's, also in a file that an older editor made for all to read.
    if (!ztcb::keepFileToOwner(path)) {
        qWarning() << "velbor local storage: cannot keep the file to its owner";
        return false;
    }

    const QString name = freeConnectionName();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
        database.setDatabaseName(path);
        database.setUserName(kUserName);
        database.setPassword(ztcb::Deployment::current().editorStorePassword);
        if (!database.open()) {
            qWarning() << "velbor local storage: failed to open courseware database." << describe(database.lastError());
            return false;
        }
        // Both settings belong to the connection, not the file, hence at each open. Writes do not
        // wait for the disk, and the rollback journal stays in memory.
        QSqlQuery(database).exec("PRAGMA synchronous = OFF");
        QSqlQuery(database).exec("PRAGMA journal_mode = MEMORY");
        if (!database.tables(QSql::Tables).contains(kTable)) {
            QSqlQuery create(database);
            if (!create.exec(kCreateTable)) {
                qWarning() << "velbor local storage: failed to create table." << describe(create.lastError());
                // The query and the handle both hold on to the connection, so they are emptied
                // before removeDatabase(), which expects it to be out of use.
                create = QSqlQuery();
                database.close();
                database = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                return false;
            }
        }
    }
    m_open = true;
    m_connectionName = name;
    return true;
}

void LocalStorage::close()
{
    if (!m_open)
        return;
    // The temporary handle is gone at the end of this statement, before the connection is removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_open = false;
}

QString LocalStorage::get(const QString& key) const
{
    if (!m_open || key.isEmpty())
        return {};
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("select value from %1 where id = ?").arg(kTable));
    query.addBindValue(key);
    if (!query.exec() || !query.next()) {
        qWarning() << "velbor local storage: failed to get value." << key << describe(query.lastError());
        return {};
    }
    const QByteArray bytes = query.value(0).toByteArray();
    // Stops at the first zero byte or at the end of the data: the five bytes "ab\0cd" give "ab".
    return QString::fromUtf8(bytes.constData(), static_cast<int>(qstrnlen(bytes.constData(), bytes.size())));
}

bool LocalStorage::insert(const QString& key, const QString& value)
{
    if (!m_open || key.isEmpty())
        return false;
    const QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);

    QSqlQuery count(database);
    count.prepare(QStringLiteral("select count(*) from %1 where id = ?").arg(kTable));
    count.addBindValue(key);
    // A failed count reads as "no such key"; if the row exists after all, the primary key makes
    // the insert fail rather than double it.
    const bool exists = count.exec() && count.next() && count.value(0).toInt() > 0;

    QSqlQuery write(database);
    // Both statements take the value first and the key second, so the same two binds serve either.
    write.prepare(exists ? QStringLiteral("update %1 set value = ? where id = ?").arg(kTable)
                         : QStringLiteral("insert into %1 (value, id) values (?, ?)").arg(kTable));
    write.addBindValue(value.toUtf8());
    write.addBindValue(key);
    if (!write.exec()) {
        qWarning() << "velbor local storage: failed to insert value." << key << describe(write.lastError());
        return false;
    }
    return true;
}
