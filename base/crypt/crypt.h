#pragma once

#include <QByteArray>
#include <QString>

/// The player's two ciphers: the one in which content arrives, and the one in which it is cached. Any thread.
namespace ztcb::crypt {

/// Makes the key pair for one content request. On failure both arguments stay as they are.
bool genKeys(QString& publicKey, QString& privateKey);

/// The plaintext of Base64 content, or a null array when it cannot be decrypted. Content that comes without keys is
/// plain and is returned as it is. `timeStep` is in seconds; 0 means that the content is an envelope. The password is
/// that of this moment's window or of the one before it.
QByteArray decrypt(const QString& cipherKey, const QString& privateKey, const QByteArray& content, unsigned timeStep);
/// The same with the windows of the moment `now`, in seconds since the Unix epoch, for content encrypted then.
QByteArray decrypt(const QString& cipherKey, const QString& privateKey, const QByteArray& content, unsigned timeStep,
                   qint64 now);

/// RC4 ciphertext as Base64, and its inverse. Both give an empty result for an empty key.
QByteArray cryptRC4(const QByteArray& data, const QByteArray& key);
QByteArray decryptRC4(const QByteArray& base64Text, const QByteArray& key);

} // namespace ztcb::crypt
