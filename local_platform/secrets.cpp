/*
 * Draws random bytes from the system's generator, and writes tokens and digests as hexadecimal
 * text.
 */
#include "local_platform/secrets.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace platform {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    // Each draw gives 32 bits, of which the cast keeps the lowest 8.
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->generate());
    return bytes;
}

QString randomToken()
{
    return randomBytes(16).toHex();
}

QString digest(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace platform
