#pragma once

#include "local_platform/store/accounts.h"

#include <QJsonArray>

namespace platform {

/// The coursewares: their descriptions, saved versions, editing locks and packages. Records are in the form in
/// which replies carry them. An unknown id is refused. Any thread.
class Coursewares
{
public:
    static constexpr int kTemplateType = 101;
    /// The "publishState" of a courseware that has a package.
    static constexpr int kPackaged = 2;

    explicit Coursewares(Database& database);

    bool exists(const QString& id) const;
    void create(const QString& id, const QString& name);
    QJsonObject info(const QString& id) const;
    /// Takes the members of an info record that an editor may change.
    void describe(const QString& id, const User& editor, const QJsonObject& info);

    /// Stores a new version and answers its number. It takes a free lock, and is refused when another user has it.
    /// `content` is UTF-8, which is stored without another copy in memory.
    int save(const QString& id, const User& editor, const QByteArray& content, const QString& saveMode);
    int save(const QString& id, const User& editor, const QString& content, const QString& saveMode)
    {
        return save(id, editor, content.toUtf8(), saveMode);
    }
    /// The "version", "content" and "saveMode" of that version or the newest; version 0 when none was ever saved.
    QJsonObject content(const QString& id, std::optional<int> version) const;
    /// The template that the courseware was made from, while that is a template.
    std::optional<QString> templateOf(const QString& id) const;
    /// Newest first. An empty `saveMode` selects all.
    QJsonArray versions(const QString& id, const QString& saveMode, int limit) const;
    void tag(const QString& id, int version, const QString& tag);

    /// Gives the editing lock to a user, or to nobody.
    void setLockHolder(const QString& id, const std::optional<User>& holder);
    /// Gives a free editing lock to `editor`; a lock that someone holds stays theirs.
    void takeFreeLock(const QString& id, const User& editor);
    /// Gives the editing lock to `editor` whoever holds it, and answers whether that was another user, who is
    /// signed out of the courseware by it.
    bool takeLock(const QString& id, const User& editor);
    void refuseWhenLockedByAnother(const QString& id, const User& editor) const;

    /// The player XML that the next packaging takes. `content` is UTF-8, stored as `save()` stores it.
    void setPlayerContent(const QString& id, const User& editor, const QByteArray& content);
    void setPlayerContent(const QString& id, const User& editor, const QString& content)
    {
        setPlayerContent(id, editor, content.toUtf8());
    }
    QString playerContent(const QString& id) const;
    /// Makes `record` the package that players get, together with the info as it is now: its editors at once, and
    /// learners while its lesson is published.
    void storePackage(const QString& id, const QJsonObject& record);
    /// Refused until the courseware has been packaged.
    QJsonObject package(const QString& id) const;

private:
    Database& m_database;
};

/// `object` with the members of `more` added.
QJsonObject merged(QJsonObject object, const QJsonObject& more);

} // namespace platform
