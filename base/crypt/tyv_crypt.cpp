/*
 * Encrypts a text with DES and its salt with RSA, and undoes both to decrypt. The Decrypt
 * overloads form a chain: the one for Base64 content either decodes it or passes it on as an
 * envelope, the envelope one unpacks ciphertext, time step and secret, and both ways end in the
 * overload for raw ciphertext. That one recovers the salt first, because the DES step needs it.
 * Nothing is kept between calls, and each RSA step makes its own RSAUtil.
 */
#include "base/crypt/tyv_crypt.h"

#include "base/crypt/des_util.h"
#include "base/crypt/encoding.h"
#include "base/crypt/rsa_util.h"
#include "base/deployment.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace ZTTYVCrypt {

namespace {

constexpr unsigned kSaltBufferSize = 1024;
constexpr int kSecondsPerDay = 86'400;

// An envelope is: the ciphertext's length, its first 256 bytes, the time step in days, and then the rest of the
// ciphertext with the secret spliced in at a place that the first 256 bytes choose.
constexpr std::size_t kHeadOffset = 4;
constexpr std::size_t kHeadLength = 256;
constexpr std::size_t kTimeStepOffset = kHeadOffset + kHeadLength;
constexpr std::size_t kTailOffset = kTimeStepOffset + 1;
constexpr std::size_t kSecretLength = 32;
// 4 + 256 + 1 + 32 = 293 bytes: an envelope whose ciphertext ends with the head.
constexpr std::size_t kFixedLength = kTailOffset + kSecretLength;
// 37 bytes, the part of an envelope that is not ciphertext.
constexpr std::size_t kOverhead = kFixedLength - kHeadLength;

struct Envelope
{
    std::string cipher;
    std::string secret;
    unsigned timeStep = 0;
};

std::optional<Envelope> openEnvelope(const std::string& bytes)
{
    // Exactly 293 bytes are refused too: with no tail, the remainder that places the secret would
    // divide by zero.
    if (bytes.size() <= kFixedLength)
        return std::nullopt;
    const std::size_t cipherLength = qFromBigEndian<quint32>(bytes.data());
    // The pieces joined below make up the size less 37 bytes, so after this check resize() can
    // only cut surplus bytes off and never pads with zeros.
    if (cipherLength + kOverhead > bytes.size())
        return std::nullopt;

    const int modulus = ztcb::Deployment::current().envelopeModulus;
    // The byte counts as signed: 0xF0 is -16 and gives 16, not 240. The selector is thus at most
    // 128, and the four bytes of the seed lie inside the head. The modulus must be the one the
    // envelope was made with, or the secret is cut out at the wrong place.
    const std::size_t selector = std::abs(static_cast<std::int8_t>(bytes[kHeadOffset])) % modulus;
    // Widened to 64 bits first, because the absolute value of the smallest 32-bit number does not
    // fit into 32 bits.
    const std::int64_t seed = qFromBigEndian<qint32>(&bytes[kHeadOffset + selector]);
    // In an envelope of 1000 bytes the remainder is taken by 707. A seed of -710 gives 3, so the
    // secret starts at byte 261 + 3 = 264 and the ciphertext goes on at byte 296.
    const std::size_t beforeSecret = static_cast<std::size_t>(std::abs(seed)) % (bytes.size() - kFixedLength);

    Envelope envelope;
    envelope.cipher.append(bytes, kHeadOffset, kHeadLength)
        .append(bytes, kTailOffset, beforeSecret)
        .append(bytes, kFixedLength + beforeSecret)
        .resize(cipherLength);
    envelope.secret = bytes.substr(kTailOffset + beforeSecret, kSecretLength);
    envelope.timeStep = static_cast<unsigned>(static_cast<std::int8_t>(bytes[kTimeStepOffset]) * kSecondsPerDay);
    return envelope;
}

bool isBlank(const char* text)
{
    return !text || !*text;
}

unsigned lengthOf(const std::string& bytes)
{
    return static_cast<unsigned>(bytes.size());
}

} // namespace

int TYVCrypt::GenerateKey(char* pubKeyBuf, unsigned pubKeySize, unsigned& pubKeyLen, char* privKeyBuf,
                          unsigned privKeySize, unsigned& privKeyLen)
{
    return RSAUtil().generate_key(pubKeyBuf, pubKeySize, pubKeyLen, privKeyBuf, privKeySize, privKeyLen);
}

int TYVCrypt::Encrypt(const char* pubKey, const char* plainText, char* cipherKeyBuf, unsigned cipherKeySize,
                      unsigned& cipherKeyLen, char* contentBuf, unsigned contentSize, unsigned& contentLen)
{
    if (isBlank(pubKey) || isBlank(plainText) || !cipherKeyBuf || !contentBuf)
        return kInvalidArgument;

    std::string content;
    std::string salt;
    if (const int result = DESUtil::ecb_encrypt(content, salt, plainText); result != kOk)
        return result;
    // The content is written before the RSA step, so the buffer may be filled although the call
    // then fails.
    if (const int result = copyToBuffer(content, contentBuf, contentSize, contentLen); result != kOk)
        return result;
    return RSAUtil().pkcs_encrypt(pubKey, salt.c_str(), cipherKeyBuf, cipherKeySize, cipherKeyLen);
}

int TYVCrypt::Decrypt(const char* privKey, const char* cipherKey, const char* content, char* outBuf, unsigned outSize,
                      unsigned& outLen, unsigned timeStep, long now)
{
    if (!content)
        return kInvalidArgument;
    // No step means an envelope. It is passed on still in Base64, since that overload decodes it
    // itself.
    if (timeStep == 0) {
        const auto length = static_cast<unsigned>(std::strlen(content));
        return Decrypt(privKey, cipherKey, content, length, outBuf, outSize, outLen, now);
    }

    const std::string cipher = fromBase64(content);
    return Decrypt(privKey, cipherKey, cipher.data(), lengthOf(cipher), outBuf, outSize, outLen, timeStep, now, nullptr,
                   0);
}

int TYVCrypt::Decrypt(const char* privKey, const char* cipherKey, const char* envelope, unsigned envelopeLen,
                      char* outBuf, unsigned outSize, unsigned& outLen, long now)
{
    const auto opened = envelope ? openEnvelope(fromBase64({envelope, envelopeLen})) : std::nullopt;
    if (!opened)
        return kInvalidArgument;
    return Decrypt(privKey, cipherKey, opened->cipher.data(), lengthOf(opened->cipher), outBuf, outSize, outLen,
                   opened->timeStep, now, opened->secret.data(), lengthOf(opened->secret));
}

int TYVCrypt::Decrypt(const char* privKey, const char* cipherKey, const char* cipher, unsigned cipherLen, char* outBuf,
                      unsigned outSize, unsigned& outLen, unsigned timeStep, long now, const char* secret,
                      unsigned secretLen)
{
    if (isBlank(privKey) || isBlank(cipherKey) || !cipher || !outBuf)
        return kInvalidArgument;

    // Zeroed because pkcs_decrypt() writes no terminator and reports no length, while the salt is
    // passed on below as a bare pointer.
    char salt[kSaltBufferSize] = {};
    if (const int result = RSAUtil().pkcs_decrypt(privKey, cipherKey, salt, kSaltBufferSize); result != kOk)
        return result;

    const std::string key = secret ? std::string(secret, secretLen) : DESUtil::generate_secret();
    std::string plainText;
    const auto decryptAt = [&](long time) {
        return DESUtil::ecb_decrypt(plainText, cipher, cipherLen, salt, key.data(), lengthOf(key), timeStep, time);
    };

    // Only a failed DES step is tried again, one whole time step earlier; another error is
    // returned at once. Both tries use the same salt and secret.
    int result = decryptAt(now);
    // The window may have turned since the service encrypted.
    if (result == kDesFailed)
        result = decryptAt(now - timeStep);
    return result == kOk ? copyToBuffer(plainText, outBuf, outSize, outLen) : result;
}

} // namespace ZTTYVCrypt
