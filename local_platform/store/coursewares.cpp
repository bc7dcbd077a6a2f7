/*
 * Stores coursewares with their numbered versions, editing lock, player content and package in one
 * database. The row in coursewares holds the newest version number and the lock holder in
 * editorUser, where 0 means that nobody holds it. Operations that depend on the lock read it and
 * write inside one transaction, so no other thread can change it in between. Packaging marks the
 * row first and then stores a snapshot of it merged with the package record, which later edits of
 * the row leave alone.
 */
#include "local_platform/store/coursewares.h"

#include "base/json.h"
#include "local_platform/refusal.h"
#include "local_platform/store/database.h"

#include <QDateTime>
#include <QJsonDocument>

namespace platform {
namespace {

// UTC in one fixed format with whole seconds, so that comparing two such texts as strings also
// compares their times.
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

} // namespace

Coursewares::Coursewares(Database& database)
    : m_database(database)
{
    // Foreign keys are enforced and versions refer to users, so the table that Accounts creates
    // must exist before a version is saved. The editorUser of a courseware has no such reference,
    // since its 0 matches no user.
    m_database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS coursewares (coursewareId TEXT PRIMARY KEY, coursewareName TEXT NOT NULL,
            coursewareType INTEGER DEFAULT 0, description TEXT DEFAULT '', mediaType INTEGER DEFAULT 0,
            mediaTotalTime INTEGER DEFAULT 0, updateAt TEXT, publishAt TEXT DEFAULT '', publishState INTEGER DEFAULT 0,
            editorUser INTEGER DEFAULT 0, version INTEGER DEFAULT 0);
        CREATE TABLE IF NOT EXISTS versions (courseware TEXT REFERENCES coursewares, version INTEGER, saveMode TEXT,
            versionTag TEXT DEFAULT '', editorUser INTEGER REFERENCES users, updateAt TEXT, content TEXT,
            PRIMARY KEY (courseware, version));
        CREATE TABLE IF NOT EXISTS playerContents (courseware TEXT PRIMARY KEY REFERENCES coursewares, content TEXT);
        CREATE TABLE IF NOT EXISTS publications (courseware TEXT PRIMARY KEY REFERENCES coursewares, record TEXT);
        CREATE TABLE IF NOT EXISTS templateLinks (courseware TEXT PRIMARY KEY REFERENCES coursewares,
            template TEXT NOT NULL REFERENCES coursewares);
    )");
}

bool Coursewares::exists(const QString& id) const
{
    return m_database.queryOne("SELECT 1 FROM coursewares WHERE coursewareId = ?", {id}).has_value();
}

void Coursewares::create(const QString& id, const QString& name)
{
    // The defaults leave a new courseware at version 0 with a free lock. An id that exists already
    // breaks the primary key, and the query throws.
    m_database.query("INSERT INTO coursewares (coursewareId, coursewareName, updateAt) VALUES (?, ?, ?)",
                     {id, name, now()});
}

QJsonObject Coursewares::info(const QString& id) const
{
    // The left join keeps coursewares whose lock is free: they match no user and get an empty
    // editorUserName.
    const auto row = m_database.queryOne("SELECT coursewares.*, ifnull(name, '') AS editorUserName FROM coursewares "
                                         "LEFT JOIN users ON editorUser = id WHERE coursewareId = ?",
                                         {id});
    if (!row)
        throw Refusal(Status::NotFound, "There is no such courseware.");
    return *row;
}

void Coursewares::describe(const QString& id, const User& editor, const QJsonObject& info)
{
    m_database.transaction([&] {
        refuseWhenLockedByAnother(id, editor);
        // An empty or absent name keeps the old one: nullif turns '' into NULL, and ifnull then
        // falls back to the column. The other members have no such fallback, so one absent from
        // `info` is reset to 0 or to empty text.
        m_database.query(
            "UPDATE coursewares SET coursewareName = ifnull(nullif(?, ''), coursewareName), coursewareType = ?, "
            "description = ?, mediaType = ?, mediaTotalTime = ?, updateAt = ? WHERE coursewareId = ?",
            {info["coursewareName"].toString(), info["coursewareType"].toInt(), info["description"].toString(),
             info["mediaType"].toInt(), info["mediaTotalTime"].toInt(), now(), id});
    });
}

int Coursewares::save(const QString& id, const User& editor, const QByteArray& content, const QString& saveMode)
{
    int version = 0;
    // Asked before the transaction, so that a full disk refuses the save before anything is
    // written.
    m_database.requireRoomFor(content.size());
    m_database.transaction([&] {
        refuseWhenLockedByAnother(id, editor);
        // Read in the same transaction that stores it: if the newest is 4, this save becomes 5,
        // and a concurrent one has to wait and then gets 6.
        version = info(id).value("version").toInt() + 1;
        // The row is made with zeros in the full size of the content, because a blob that is
        // written in place cannot grow.
        m_database.query("INSERT INTO versions (courseware, version, saveMode, editorUser, updateAt, content) "
                         "VALUES (?, ?, ?, ?, ?, zeroblob(?))",
                         {id, version, saveMode, editor.id, now(), content.size()});
        // Must follow the insert directly, as it writes to the row that this connection inserted
        // last.
        m_database.writeIntoLastRow("versions", "content", content);
        m_database.query("UPDATE coursewares SET version = ?, editorUser = ?, updateAt = ? WHERE coursewareId = ?",
                         {version, editor.id, now(), id});
    });
    return version;
}

std::optional<QString> Coursewares::templateOf(const QString& id) const
{
    // The join looks at the type that the linked courseware has now, so a link to one that has
    // stopped being a template gives nothing.
    const auto row =
        m_database.queryOne("SELECT template FROM templateLinks JOIN coursewares ON template = coursewareId "
                            "WHERE courseware = ? AND coursewareType = ?",
                            {id, kTemplateType});
    if (!row)
        return std::nullopt;
    return row->value("template").toString();
}

QJsonObject Coursewares::content(const QString& id, std::optional<int> version) const
{
    // Without a version the newest number comes from the courseware's own row, which also refuses
    // an unknown id.
    const int wanted = version ? *version : info(id).value("version").toInt();
    if (wanted == 0)
        return {{"version", 0}, {"content", ""}, {"saveMode", ""}};
    if (const auto row = m_database.queryOne(
            "SELECT version, content, saveMode FROM versions WHERE courseware = ? AND version = ?", {id, wanted}))
        return *row;
    throw Refusal(Status::NotFound, "There is no such version.");
}

QJsonArray Coursewares::versions(const QString& id, const QString& saveMode, int limit) const
{
    QJsonArray list;
    // With an empty saveMode the test '' IN ('', saveMode) holds for each row; with any other
    // value only equal rows pass.
    for (const Database::Row& row :
         m_database.query("SELECT version, updateAt, versionTag, saveMode, editorUser, name AS editorUserName "
                          "FROM versions JOIN users ON editorUser = id WHERE courseware = ? AND ? IN ('', saveMode) "
                          "ORDER BY version DESC LIMIT ?",
                          {id, saveMode, limit}))
        list.append(row);
    return list;
}

void Coursewares::tag(const QString& id, int version, const QString& tag)
{
    // RETURNING yields a row only if one was updated, which tells a missing version from a
    // successful change.
    if (!m_database.queryOne("UPDATE versions SET versionTag = ? WHERE courseware = ? AND version = ? RETURNING 1",
                             {tag, id, version}))
        throw Refusal(Status::NotFound, "There is no such version.");
}

void Coursewares::setLockHolder(const QString& id, const std::optional<User>& holder)
{
    m_database.query("UPDATE coursewares SET editorUser = ? WHERE coursewareId = ?", {holder ? holder->id : 0, id});
}

void Coursewares::takeFreeLock(const QString& id, const User& editor)
{
    // The condition is part of the update, so testing the lock and taking it are one step and two
    // editors cannot both get it.
    m_database.query("UPDATE coursewares SET editorUser = ? WHERE coursewareId = ? AND editorUser = 0",
                     {editor.id, id});
}

bool Coursewares::takeLock(const QString& id, const User& editor)
{
    bool fromAnother = false;
    m_database.transaction([&] {
        // The holder has to be read before the next step overwrites it. Taking a free lock or
        // one's own again answers false.
        const int holder = info(id)["editorUser"].toInt();
        fromAnother = holder != 0 && holder != editor.id;
        setLockHolder(id, editor);
    });
    return fromAnother;
}

void Coursewares::refuseWhenLockedByAnother(const QString& id, const User& editor) const
{
    // This only reads the lock. A caller that goes on to write needs both in one transaction, or
    // the lock could change hands after the check.
    const QJsonObject record = info(id);
    if (const int holder = record["editorUser"].toInt(); holder != 0 && holder != editor.id)
        throw Refusal(Status::LockedByAnother, record["editorUserName"].toString() + " is editing this courseware.");
}

void Coursewares::setPlayerContent(const QString& id, const User& editor, const QByteArray& content)
{
    m_database.requireRoomFor(content.size());
    m_database.transaction([&] {
        // Unlike save(), this leaves a free lock free.
        refuseWhenLockedByAnother(id, editor);
        // Not REPLACE, which would copy the old content into a statement journal in memory first.
        m_database.query("DELETE FROM playerContents WHERE courseware = ?", {id});
        m_database.query("INSERT INTO playerContents VALUES (?, zeroblob(?))", {id, content.size()});
        m_database.writeIntoLastRow("playerContents", "content", content);
    });
}

QString Coursewares::playerContent(const QString& id) const
{
    // A courseware without player content gives a null string, not a refusal.
    const auto row = m_database.queryOne("SELECT content FROM playerContents WHERE courseware = ?", {id});
    return row ? row->value("content").toString() : QString();
}

void Coursewares::storePackage(const QString& id, const QJsonObject& record)
{
    m_database.transaction([&] {
        // Players tell packages apart by this time, which has whole seconds.
        const QDateTime previous = QDateTime::fromString(info(id).value("publishAt").toString(), Qt::ISODate);
        // If the previous package and this one both fall in second 10:00:05, this one gets
        // 10:00:06. The later of the two texts wins, so the time also moves forward after the
        // clock was set back.
        const QString publishAt =
            previous.isValid() ? std::max(now(), previous.addSecs(1).toString(Qt::ISODate)) : now();
        m_database.query("UPDATE coursewares SET publishState = ?, publishAt = ? WHERE coursewareId = ?",
                         {kPackaged, publishAt, id});
        // The info is read again after the update, so that the stored package has the new
        // publishAt and publishState.
        const QString text = QJsonDocument(merged(info(id), record)).toJson(QJsonDocument::Compact);
        m_database.query("REPLACE INTO publications VALUES (?, ?)", {id, text});
    });
}

QJsonObject Coursewares::package(const QString& id) const
{
    if (const auto row = m_database.queryOne("SELECT record FROM publications WHERE courseware = ?", {id}))
        return ztcb::readJson(row->value("record").toString().toUtf8()).object();
    throw Refusal(Status::NotFound, "This courseware has not been packaged yet.");
}

QJsonObject merged(QJsonObject object, const QJsonObject& more)
{
    // A key that both objects have ends with the value from `more`. `object` is a copy, so the
    // caller's own object stays as it was.
    for (auto member = more.begin(); member != more.end(); ++member)
        object.insert(member.key(), member.value());
    return object;
}

} // namespace platform
