/*
 * Makes RSA key pairs as Base64 text and encrypts or decrypts short texts with them. An operation
 * decodes, loads and checks its key text anew, so an object keeps nothing between calls but its
 * random pool. Crypto++ reports trouble by throwing; the operations catch its exceptions and
 * return a code instead, so a caller has to look at the code before using a buffer.
 */
#include "base/crypt/rsa_util.h"

#include "base/crypt/encoding.h"
#include "base/crypt/result.h"

#include <cryptopp/filters.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

namespace ZTTYVCrypt {

namespace {

constexpr unsigned kModulusBits = 1024;
constexpr long kPublicExponent = 17;

int writeKey(const CryptoPP::CryptoMaterial& key, char* outBuf, unsigned outSize, unsigned& outLen)
{
    std::string der;
    CryptoPP::StringSink sink(der);
    key.Save(sink);

    std::string text = toBase64(der);
    // The line feeds still count here although they are not written, so the buffer needs room for
    // them too.
    if (text.size() > outSize)
        return kBufferTooSmall;
    return copyToBuffer(RSAUtil::replace_all(text, "\n", ""), outBuf, outSize, outLen);
}

/// Throws unless the text is a key whose numbers are in range.
template <class Key>
Key readKey(const char* text, CryptoPP::RandomNumberGenerator& random)
{
    // With true, the source pumps everything into its own queue while it is constructed, before
    // the temporary string dies.
    CryptoPP::StringSource der(fromBase64(text), true);
    Key key;
    key.Load(der);
    key.ThrowIfInvalid(random, 0);
    return key;
}

/// Crypto++ makes its padding scheme on first use and publishes it with its release fence after the store, so a thread
/// that meets it while another makes it can see it half made. Made here under the guard of a static, it is made once
/// before any use.
void makePaddingScheme()
{
    [[maybe_unused]] static const auto& scheme = CryptoPP::Singleton<CryptoPP::PKCS_EncryptionPaddingScheme>().Ref();
}

} // namespace

RSAUtil::RSAUtil()
    : m_random(std::make_unique<CryptoPP::AutoSeededRandomPool>())
{
    makePaddingScheme();
}

// Defined here because the header only declares the pool's class, and unique_ptr needs the
// complete type to delete it.
RSAUtil::~RSAUtil() = default;

int RSAUtil::generate_key(char* pubKeyBuf, unsigned pubKeySize, unsigned& pubKeyLen, char* privKeyBuf,
                          unsigned privKeySize, unsigned& privKeyLen)
{
    if (!pubKeyBuf || !privKeyBuf)
        return kInvalidArgument;

    try {
        CryptoPP::RSA::PrivateKey privateKey;
        privateKey.Initialize(*m_random, kModulusBits, CryptoPP::Integer(kPublicExponent));
        if (const int result = writeKey(privateKey, privKeyBuf, privKeySize, privKeyLen); result != kOk)
            return result;
        // The copy takes the modulus and the public exponent alone out of the private key.
        return writeKey(CryptoPP::RSA::PublicKey(privateKey), pubKeyBuf, pubKeySize, pubKeyLen);
    } catch (const CryptoPP::Exception&) {
        return kKeyGenerationFailed;
    }
}

int RSAUtil::pkcs_encrypt(const char* pubKey, const char* plainText, char* outBuf, unsigned outSize, unsigned& outLen)
{
    if (!pubKey || !plainText || !outBuf)
        return kInvalidArgument;

    try {
        const CryptoPP::RSAES_PKCS1v15_Encryptor encryptor(readKey<CryptoPP::RSA::PublicKey>(pubKey, *m_random));
        std::string cipher;
        // The whole pipeline runs inside the constructor, so cipher is complete on the next line.
        // Each stage owns the one attached to it. A text too long for the key throws in the filter
        // and ends as kRsaFailed.
        const CryptoPP::StringSource pipeline(
            plainText, true, new CryptoPP::PK_EncryptorFilter(*m_random, encryptor, new CryptoPP::StringSink(cipher)));
        return copyToBuffer(toBase64(cipher), outBuf, outSize, outLen);
    } catch (const CryptoPP::Exception&) {
        return kRsaFailed;
    }
}

int RSAUtil::pkcs_decrypt(const char* privKey, const char* cipherText, char* outBuf, unsigned outSize)
{
    if (!privKey || !cipherText || !outBuf)
        return kInvalidArgument;

    try {
        const CryptoPP::RSAES_PKCS1v15_Decryptor decryptor(readKey<CryptoPP::RSA::PrivateKey>(privKey, *m_random));
        std::string plain;
        const CryptoPP::StringSource pipeline(
            fromBase64(cipherText), true,
            new CryptoPP::PK_DecryptorFilter(*m_random, decryptor, new CryptoPP::StringSink(plain)));
        // The length is not handed out. A caller that zeroes its buffer first finds the end of a
        // shorter text at the first zero byte.
        unsigned length = 0;
        return copyToBuffer(plain, outBuf, outSize, length);
    } catch (const CryptoPP::Exception&) {
        return kRsaFailed;
    }
}

std::string& RSAUtil::replace_all(std::string& text, const std::string& from, const std::string& to)
{
    // Each search starts at the front again, so it also finds a match that a replacement has just
    // formed: removing "ab" from "aabb" leaves "ab", and then nothing.
    for (auto position = text.find(from); position != std::string::npos; position = text.find(from))
        text.replace(position, from.size(), to);
    return text;
}

} // namespace ZTTYVCrypt
