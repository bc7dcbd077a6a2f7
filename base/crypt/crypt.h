#pragma once

#include <QByteArray>
#include <QString>

/// The player's two ciphers: the one in which content arrives, and the one in which it is cached. Any thread.
namespace ztcb::crypt {

/// Makes the key pair for one content request. On failure both arguments stay as they are.
bool genKeys(QString& publicKey, QString& privateKey);

/// The plaintext of Base64 content, or a null array when it cannot be decrypted. Content that comes without keys is
/// plain and is returned as it is. `timeStep` is in seconds; 0 means that the content is an envelope.
QByteArray decrypt(const QString& cipherKey, const QString& privateKey, const QByteArray& content, unsigned timeStep);

/// RC4 ciphertext as Base64, and its inverse. Both give an empty result for an empty key.
QByteArray cryptRC4(const QByteArray& data, const QByteArray& key);
QByteArray decryptRC4(const QByteArray& base64Text, const QByteArray& key);

} // namespace ztcb::crypt
