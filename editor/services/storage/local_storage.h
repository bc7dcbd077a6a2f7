#pragma once

#include <QObject>
#include <QString>

/// The small key-value store in which the editor's web pages keep values between runs: one SQLite table.
/// Every failure is logged and answered as false or an empty text; the store stays usable. GUI thread.
class LocalStorage : public QObject
{
    Q_OBJECT

public:
    explicit LocalStorage(QObject* parent = nullptr);
    ~LocalStorage() override;

    /// Null while there is none.
    static inline LocalStorage* instance_ = nullptr;

    /// Opens or creates the database file. False when the store is open already, or on failure.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_open; }

    /// Empty when there is no such key. A value ends at its first zero character.
    QString get(const QString& key) const;
    /// Replaces an earlier value. False for an empty key, a closed store or a failed query.
    bool insert(const QString& key, const QString& value);

private:
    bool m_open = false;
    QString m_connectionName;
};
