#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace platform {

class Database;

/// The one school that the platform has.
constexpr char kTenant[] = "local";

struct User
{
    int id = 0;
    QString name;
};

enum class Scope { Play, Edit };

/// What a user sign allows. An editing sign may play too.
struct Grant
{
    User user;
    QString tenant;
    QString coursewareId;
    Scope scope = Scope::Play;
    qint64 expiresAtMs = 0;

    /// The "userSign" of a content reply.
    QJsonObject toJson() const;
};

/// Users, their access tokens and their signs. Any thread.
class Accounts
{
public:
    explicit Accounts(Database& database);

    /// The user who is there from the first start.
    User defaultUser() const;
    /// The user of that name, who is created when there is none. Refuses an empty name.
    User signIn(const QString& name);
    /// Refuses an unknown id.
    User user(int id) const;
    /// The user whose id is exactly this text, as replies write it: "01", " 1" or "" name nobody.
    User user(const QString& id) const;

    QString issueToken(const User& user);
    std::optional<User> userOfToken(const QString& token) const;

    QString issueSign(const User& user, const QString& tenant, const QString& coursewareId, Scope scope);
    /// Refuses a sign that is unknown, stale or for another tenant. An empty tenant stands for the sign's own.
    Grant grantOfSign(const QString& sign, const QString& tenant) const;

private:
    Database& m_database;
};

} // namespace platform
