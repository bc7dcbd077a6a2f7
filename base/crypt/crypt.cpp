#include "base/crypt/crypt.h"

#include "base/crypt/rc4.h"
#include "base/crypt/tyv_crypt.h"

#include <QDateTime>
#include <QDebug>

namespace ztcb::crypt {

namespace {

constexpr unsigned kKeyBufferSize = 1024;

QByteArray applyRC4(QByteArray data, const QByteArray& key)
{
    if (key.isEmpty())
        return {};

    unsigned char state[rc4::kStateSize];
    rc4::init(state, reinterpret_cast<const unsigned char*>(key.constData()), key.size());
    rc4::encrypt(state, reinterpret_cast<unsigned char*>(data.data()), data.size());
    return data;
}

} // namespace

bool genKeys(QString& publicKey, QString& privateKey)
{
    char publicText[kKeyBufferSize];
    char privateText[kKeyBufferSize];
    unsigned publicLength = 0;
    unsigned privateLength = 0;
    const int result = ZTTYVCrypt::TYVCrypt::GenerateKey(publicText, kKeyBufferSize, publicLength, privateText,
                                                         kKeyBufferSize, privateLength);
    if (result != ZTTYVCrypt::kOk) {
        qCritical() << "dozerovez: generate crypt key error: " << result;
        return false;
    }
    publicKey = QString::fromLatin1(publicText, static_cast<int>(publicLength));
    privateKey = QString::fromLatin1(privateText, static_cast<int>(privateLength));
    return true;
}

QByteArray decrypt(const QString& cipherKey, const QString& privateKey, const QByteArray& content, unsigned timeStep)
{
    return decrypt(cipherKey, privateKey, content, timeStep, QDateTime::currentSecsSinceEpoch());
}

QByteArray decrypt(const QString& cipherKey, const QString& privateKey, const QByteArray& content, unsigned timeStep,
                   qint64 now)
{
    if (cipherKey.isEmpty() || privateKey.isEmpty())
        return content;

    // A plaintext is never longer than the Base64 text of its ciphertext.
    QByteArray plainText(content.size(), Qt::Uninitialized);
    unsigned length = 0;
    const int result = ZTTYVCrypt::TYVCrypt::Decrypt(
        privateKey.toLatin1().constData(), cipherKey.toLatin1().constData(), content.constData(), plainText.data(),
        static_cast<unsigned>(plainText.size()), length, timeStep, static_cast<long>(now));
    if (result != ZTTYVCrypt::kOk)
        return {};
    plainText.truncate(static_cast<int>(length));
    return plainText;
}

QByteArray cryptRC4(const QByteArray& data, const QByteArray& key)
{
    return applyRC4(data, key).toBase64();
}

QByteArray decryptRC4(const QByteArray& base64Text, const QByteArray& key)
{
    return applyRC4(QByteArray::fromBase64(base64Text), key);
}

} // namespace ztcb::crypt
