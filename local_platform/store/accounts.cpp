/*
 * Keeps users, access tokens and user signs in three tables of the shared database. Signing in
 * finds or creates a user, who can then be issued a token or a sign; later requests present these
 * and are led back to the user by a join. Tokens and signs are stored only as digests, so the
 * plain value exists just in the answer of the issuing call, and a lookup digests what it is given
 * first. Tokens carry no expiry, while signs do.
 */
#include "local_platform/store/accounts.h"

#include "base/deployment.h"
#include "local_platform/refusal.h"
#include "local_platform/secrets.h"
#include "local_platform/store/database.h"

#include <QDateTime>

namespace platform {
namespace {

constexpr int kSignLifeDays = 90;
constexpr int kMaxNameLength = 64;

User toUser(const Database::Row& row)
{
    return {row["id"].toInt(), row["name"].toString()};
}

} // namespace

QJsonObject Grant::toJson() const
{
    // "userID" is written as text in the form that the textual user lookup accepts. "expired"
    // carries a time in milliseconds and is not a flag.
    return {{"tenantID", tenant},
            {"orgID", tenant},
            {"userID", QString::number(user.id)},
            {"userName", user.name},
            {"scope", scope == Scope::Edit ? "EDIT" : "PLAY"},
            {"encrypt", false},
            {"expired", expiresAtMs},
            {"offlineExpired", expiresAtMs}};
}

Accounts::Accounts(Database& database)
    : m_database(database)
{
    m_database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE);
        CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, user INTEGER NOT NULL REFERENCES users);
        CREATE TABLE IF NOT EXISTS signs (digest TEXT PRIMARY KEY, user INTEGER NOT NULL REFERENCES users,
            tenant TEXT NOT NULL, courseware TEXT NOT NULL, canEdit INTEGER NOT NULL, expiresAtMs INTEGER NOT NULL);
    )");
    // The fixed id makes this a no-op on later starts, so the user and any tokens that refer to it
    // stay.
    m_database.query("INSERT OR IGNORE INTO users VALUES (?, 'Teacher')", {ztcb::Deployment::kLocalDefaultUserId});
    // Stale signs are cleared only here; those that run out later stay in the table, and so
    // grantOfSign() compares the time itself.
    m_database.query("DELETE FROM signs WHERE expiresAtMs < ?", {QDateTime::currentMSecsSinceEpoch()});
}

User Accounts::defaultUser() const
{
    return user(ztcb::Deployment::kLocalDefaultUserId);
}

User Accounts::signIn(const QString& name)
{
    // Outer spaces go and inner runs shrink to one, so "  Ann   Lee " becomes "Ann Lee" before its
    // length is checked.
    const QString plain = name.simplified();
    if (plain.isEmpty() || plain.size() > kMaxNameLength)
        throw Refusal(Status::BadRequest, QString("A name has 1 to %1 characters.").arg(kMaxNameLength));
    // The name column ignores ASCII case, so "ANN" finds an existing "Ann", whose spelling is
    // kept. Either way a row exists for the query below.
    m_database.query("INSERT OR IGNORE INTO users (name) VALUES (?)", {plain});
    return toUser(m_database.queryOne("SELECT * FROM users WHERE name = ?", {plain}).value());
}

User Accounts::user(int id) const
{
    if (const auto row = m_database.queryOne("SELECT * FROM users WHERE id = ?", {id}))
        return toUser(*row);
    throw Refusal(Status::NotFound, "There is no such user.");
}

User Accounts::user(const QString& id) const
{
    bool isNumber = false;
    const int number = id.toInt(&isNumber);
    // Writing the number back catches texts that toInt() accepts but replies never contain: "+5"
    // parses as 5, which is written "5" and differs.
    if (!isNumber || QString::number(number) != id)
        throw Refusal(Status::NotFound, "There is no such user.");
    return user(number);
}

QString Accounts::issueToken(const User& user)
{
    const QString token = randomToken();
    m_database.query("INSERT INTO tokens VALUES (?, ?)", {digest(token), user.id});
    return token;
}

std::optional<User> Accounts::userOfToken(const QString& token) const
{
    const auto row =
        m_database.queryOne("SELECT id, name FROM tokens JOIN users ON user = id WHERE digest = ?", {digest(token)});
    return row ? std::optional(toUser(*row)) : std::nullopt;
}

QString Accounts::issueSign(const User& user, const QString& tenant, const QString& coursewareId, Scope scope)
{
    const QString sign = randomToken();
    const qint64 expiresAtMs = QDateTime::currentDateTimeUtc().addDays(kSignLifeDays).toMSecsSinceEpoch();
    m_database.query("INSERT INTO signs VALUES (?, ?, ?, ?, ?, ?)",
                     {digest(sign), user.id, tenant, coursewareId, scope == Scope::Edit, expiresAtMs});
    return sign;
}

Grant Accounts::grantOfSign(const QString& sign, const QString& tenant) const
{
    const auto row =
        m_database.queryOne("SELECT * FROM signs JOIN users ON user = id WHERE digest = ? AND expiresAtMs >= ?",
                            {digest(sign), QDateTime::currentMSecsSinceEpoch()});
    // An unknown or stale sign gives no row, and a wrong tenant ends in the same refusal.
    if (!row || (!tenant.isEmpty() && (*row)["tenant"] != tenant))
        throw Refusal(Status::BadSign, "The user sign is not valid.");
    // The expiry goes through a 64-bit conversion because milliseconds since 1970 do not fit an
    // int.
    return {toUser(*row), (*row)["tenant"].toString(), (*row)["courseware"].toString(),
            (*row)["canEdit"].toInt() ? Scope::Edit : Scope::Play, (*row)["expiresAtMs"].toVariant().toLongLong()};
}

} // namespace platform
