#pragma once

#include <QString>

#include <optional>

/// Seals the values that web pages store through the bridge, which may be saved passwords, with AES-GCM. The key is
/// random, made on first use and kept in a file of the data root that only its owner can read. Any thread.
class ValueCipher
{
public:
    /// The key file in `folder`, made there when missing.
    explicit ValueCipher(const QString& folder);

    /// Base64 text. Empty when there is no key.
    QString seal(const QString& value) const;
    /// Nothing for text that this key did not seal, or that was changed since.
    std::optional<QString> open(const QString& sealed) const;

    bool hasKey() const { return !m_key.isEmpty(); }

private:
    QByteArray m_key;
};
