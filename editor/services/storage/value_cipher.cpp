/*
 * Encrypts texts with AES-GCM under a key that is read from its file, or made there, once at
 * construction. seal() packs a new nonce, the ciphertext and the authentication tag into one
 * Base64 text; open() splits that text at the nonce's fixed length and checks the tag while
 * decrypting. The key does not change afterwards, and the calls share no other state.
 */
#include "editor/services/storage/value_cipher.h"

#include "base/owner_files.h"
#include "editor/services/util/files.h"

#include <QDir>
#include <QFile>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>

namespace {

constexpr char kKeyFile[] = "local_storage.key";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;

const CryptoPP::byte* bytes(const QByteArray& data)
{
    return reinterpret_cast<const CryptoPP::byte*>(data.constData());
}

QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    CryptoPP::AutoSeededRandomPool random;
    random.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(data.data()), static_cast<size_t>(size));
    return data;
}

// A file that cannot be read, or whose size is not 32 bytes, leads to a new key, under which
// values sealed earlier no longer open. A new key counts only once it is on disk: otherwise the
// next run could not open what this one sealed.
QByteArray readOrMakeKey(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        // An older editor made the key readable to all. Tightened or not, it is kept: the stored values need it.
        if (key.size() == kKeySize) {
            ztcb::keepFileToOwner(path);
            return key;
        }
    }
    const QByteArray key = randomBytes(kKeySize);
    return util::writePrivateFile(path, key) ? key : QByteArray();
}

} // namespace

ValueCipher::ValueCipher(const QString& folder)
    : m_key(readOrMakeKey(QDir(folder).absoluteFilePath(kKeyFile)))
{}

QString ValueCipher::seal(const QString& value) const
{
    if (!hasKey())
        return {};
    // GCM must not meet the same nonce twice under one key, so each call draws its own, even for
    // an equal value.
    const QByteArray nonce = randomBytes(kNonceSize);
    const QByteArray plain = value.toUtf8();
    std::string sealed;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Encryption encryption;
        encryption.SetKeyWithIV(bytes(m_key), kKeySize, bytes(nonce), kNonceSize);
        // The source pumps all its data in the constructor and owns the filter, which owns the
        // sink; `sealed` is complete after this statement.
        CryptoPP::StringSource(
            bytes(plain), static_cast<size_t>(plain.size()), true,
            new CryptoPP::AuthenticatedEncryptionFilter(encryption, new CryptoPP::StringSink(sealed)));
    } catch (const CryptoPP::Exception&) {
        return {};
    }
    // For "abc" that is 12 + 3 + 16 = 31 bytes, or 44 characters. Even an empty value gives 40, so
    // an empty result can only mean failure.
    return QString::fromLatin1((nonce + QByteArray::fromStdString(sealed)).toBase64());
}

std::optional<QString> ValueCipher::open(const QString& sealed) const
{
    const QByteArray data = QByteArray::fromBase64(sealed.toLatin1());
    if (!hasKey() || data.size() < kNonceSize)
        return std::nullopt;
    const QByteArray nonce = data.left(kNonceSize);
    const QByteArray cipher = data.mid(kNonceSize);
    std::string plain;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption decryption;
        decryption.SetKeyWithIV(bytes(m_key), kKeySize, bytes(nonce), kNonceSize);
        CryptoPP::StringSource(
            bytes(cipher), static_cast<size_t>(cipher.size()), true,
            new CryptoPP::AuthenticatedDecryptionFilter(decryption, new CryptoPP::StringSink(plain)));
    } catch (const CryptoPP::Exception&) {
        return std::nullopt;
    }
    // Whole: a value may hold U+0000, where a byte array's conversion would end it.
    return QString::fromUtf8(plain.data(), static_cast<int>(plain.size()));
}
