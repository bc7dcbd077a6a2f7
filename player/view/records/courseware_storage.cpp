#include "player/view/records/courseware_storage.h"

#include "base/crypt/crypt.h"
#include "base/deployment.h"
#include "base/log_stream.h"
#include "base/owner_files.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace ztcp {

namespace {

/// Both tables map an id to a blob.
struct Table
{
    const char* name;
    int idLength;
    const char* subject; ///< What a row is called in the log.
};

constexpr Table kContents = {"coursewares", 40, "courseware content"};
constexpr Table kRecords = {"learningRecords", 80, "learning records"};

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

void logFailure(const QString& action, const QString& id, const QSqlError& error)
{
    ztcb::LogStream stream = ztcb::logStream(ztcb::LogLevel::Warning);
    QDebug line = stream.debug().noquote();
    line << QStringLiteral("dozerovez: failed to %1.").arg(action);
    if (!id.isEmpty())
        line << id;
    line << int(error.type()) << error.text();
}

bool run(QSqlQuery& query, const char* statement, const Table& table, const QVariantList& values)
{
    if (!query.prepare(QString::fromLatin1(statement).arg(table.name)))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

QVariant readRow(const QString& connection, const Table& table, const QString& id)
{
    const QSqlDatabase database = QSqlDatabase::database(connection);
    QSqlQuery query(database);
    if (run(query, "select content from %1 where id = ?", table, {id}) && query.next())
        return query.value(0);
    // A table is made with its first row, so a store without it simply holds none yet.
    if (!database.tables().contains(table.name))
        return {};
    logFailure(QStringLiteral("get %1").arg(table.subject), id, query.lastError());
    return {};
}

bool writeRow(const QString& connection, const Table& table, const QString& id, const QByteArray& content)
{
    QSqlQuery query(QSqlDatabase::database(connection));
    if (!query.exec(
            QStringLiteral("create table if not exists %1 (id varchar(%2) primary key, content varbinary(4194304))")
                .arg(table.name)
                .arg(table.idLength))) {
        logFailure(QStringLiteral("create %1 table").arg(table.name), {}, query.lastError());
        return false;
    }
    // One statement is one transaction: whenever the process dies, the old row or the new one is there.
    if (run(query, "insert or replace into %1 (id, content) values (?, ?)", table, {id, content}))
        return true;
    logFailure(QStringLiteral("insert %1").arg(table.subject), id, query.lastError());
    return false;
}

QByteArray contentKey(const QString& id, const QString& userId)
{
    return QString(id + userId + ztcb::Deployment::current().cacheKeySuffix).toLatin1();
}

QString nextConnectionName()
{
    static quint64 counter = 1;
    QString name;
    do
        name = QStringLiteral("tyvplayerdefaultconnection%1").arg(counter++);
    while (QSqlDatabase::contains(name));
    return name;
}

bool isDamaged(const QSqlDatabase& database)
{
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("select count(*) from sqlite_master")))
        return false;
    const int code = query.lastError().nativeErrorCode().toInt();
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

bool openToOwner(QSqlDatabase& database)
{
    // Learning records and contents are for the user alone, also in a store that an older player made for all to read.
    if (!ztcb::keepFileToOwner(database.databaseName())) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug()
            << "dozerovez: cannot keep the courseware database to its owner:" << database.databaseName();
        return false;
    }
    return database.open();
}

/// SQLite opens any file, but nothing could ever be stored in a damaged one.
bool openSound(QSqlDatabase& database)
{
    if (!openToOwner(database))
        return false;
    if (!isDamaged(database))
        return true;

    const QString path = database.databaseName();
    const QString aside = path + QStringLiteral(".damaged");
    ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: damaged courseware database, moved to" << aside;
    database.close();
    QFile::remove(aside);
    return QFile::rename(path, aside) && openToOwner(database);
}

bool addConnection(const QString& name, const QString& filePath)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(filePath);
    database.setUserName(QStringLiteral("zt"));
    database.setPassword(ztcb::Deployment::current().playerStorePassword);
    if (!openSound(database)) {
        const QSqlError error = database.lastError();
        ztcb::logStream(ztcb::LogLevel::Warning).debug()
            << "dozerovez: failed to open courseware database." << int(error.type()) << error.text() << filePath;
        return false;
    }
    // Records are saved at every page turn, which must not wait for the disk.
    database.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    return true;
}

} // namespace

CoursewareStorage::~CoursewareStorage()
{
    close();
}

bool CoursewareStorage::open(const QString& filePath)
{
    if (isOpen())
        return false;
    m_connectionName = nextConnectionName();
    if (!addConnection(m_connectionName, filePath))
        close();
    return isOpen();
}

void CoursewareStorage::close()
{
    if (isOpen())
        QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

QString CoursewareStorage::getContent(const QString& id, const QString& userId) const
{
    if (!isOpen())
        return {};
    const QByteArray stored = readRow(m_connectionName, kContents, id).toByteArray();
    const QByteArray key = contentKey(id, userId);
    if (!stored.startsWith('{') || !stored.endsWith('}'))
        return QString::fromUtf8(ztcb::crypt::decryptRC4(stored, key));

    // Older players stored contents in the clear.
    writeRow(m_connectionName, kContents, id, ztcb::crypt::cryptRC4(stored, key));
    return QString::fromUtf8(stored);
}

bool CoursewareStorage::insertContent(const QString& id, const QString& content, const QString& userId)
{
    return isOpen()
           && writeRow(m_connectionName, kContents, id,
                       ztcb::crypt::cryptRC4(content.toUtf8(), contentKey(id, userId)));
}

bool CoursewareStorage::delContent(const QString& id)
{
    if (!isOpen())
        return true;
    const QSqlDatabase database = QSqlDatabase::database(m_connectionName);
    QSqlQuery query(database);
    if (run(query, "delete from %1 where id = ?", kContents, {id}) || !database.tables().contains(kContents.name))
        return true;
    logFailure(QStringLiteral("delete courseware content"), id, query.lastError());
    return false;
}

QString CoursewareStorage::getLearningRecords(const QString& id) const
{
    if (!isOpen())
        return {};
    const QVariant stored = readRow(m_connectionName, kRecords, id);
    const QString text = stored.type() == QVariant::ByteArray ? QString::fromUtf8(stored.toByteArray()) : QString();
    return text.contains('{') ? text : QString();
}

bool CoursewareStorage::insertLearningRecords(const QString& id, const QString& content)
{
    return isOpen() && writeRow(m_connectionName, kRecords, id, content.toUtf8());
}

} // namespace ztcp
