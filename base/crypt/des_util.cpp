#include "base/crypt/des_util.h"

#include "base/crypt/encoding.h"
#include "base/crypt/otp.h"
#include "base/crypt/result.h"
#include "base/deployment.h"

#include <QRandomGenerator>

#include <cryptopp/des.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

namespace ZTTYVCrypt {

namespace {

constexpr int kSaltLength = 4;
constexpr unsigned kPasswordDigits = 4;
constexpr std::string_view kSaltCharacters = "abcdefghijklmnopqrstuvwxyz0123456789!#$%&*";

using Des = CryptoPP::ECB_Mode<CryptoPP::DES>;

/// Runs one direction of DES with PKCS #7 padding. `output` is left alone on failure.
template <class Direction>
int runDes(std::string& output, std::string_view input, std::string_view salt, std::string_view password)
{
    std::string key(salt);
    key.resize(kSaltLength);
    key += password;
    auto* const keyBytes = reinterpret_cast<CryptoPP::byte*>(key.data());
    CryptoPP::DES::CorrectKeyParityBits(keyBytes);

    try {
        Direction des(keyBytes, key.size());
        std::string result;
        result.reserve(input.size() + CryptoPP::DES::BLOCKSIZE);
        CryptoPP::StreamTransformationFilter filter(des, new CryptoPP::StringSink(result),
                                                    CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING);
        filter.PutMessageEnd(reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size());
        output = std::move(result);
        return kOk;
    } catch (const CryptoPP::Exception&) {
        return kDesFailed;
    }
}

} // namespace

int DESUtil::ecb_encrypt(std::string& content, std::string& salt, const std::string& plainText)
{
    std::string password;
    if (generate_totp(password, kDefaultTimeStep, std::time(nullptr)) != kOk)
        return kPasswordFailed;

    salt = generate_random_string(kSaltLength);
    std::string cipher;
    const int result = runDes<Des::Encryption>(cipher, plainText, salt, password);
    if (result == kOk)
        content = toBase64(cipher);
    return result;
}

int DESUtil::ecb_decrypt(std::string& plainText, const char* cipher, unsigned cipherLen, const char* salt,
                         const char* secret, unsigned secretLen, unsigned timeStep, long now)
{
    if (!cipher || !salt || !secret)
        return kInvalidArgument;

    std::string password;
    if (generate_totp(password, timeStep, now, secret, secretLen) != kOk)
        return kPasswordFailed;
    return runDes<Des::Decryption>(plainText, {cipher, cipherLen}, {salt, strnlen(salt, kSaltLength)}, password);
}

int DESUtil::ecb_decrypt(std::string& plainText, const std::string& base64Cipher, const char* salt, unsigned timeStep,
                         long now)
{
    if (base64Cipher.empty()) {
        plainText.clear();
        return kOk;
    }
    const std::string cipher = fromBase64(base64Cipher);
    const std::string secret = generate_secret();
    return ecb_decrypt(plainText, cipher.data(), static_cast<unsigned>(cipher.size()), salt, secret.data(),
                       static_cast<unsigned>(secret.size()), timeStep, now);
}

int DESUtil::base64_decode(const char* text, unsigned textLen, unsigned char* outBuf, unsigned& outLen)
{
    const std::string data = fromBase64({text, textLen});
    if (data.size() >= outLen)
        return kBufferTooSmall;
    std::memcpy(outBuf, data.c_str(), data.size() + 1);
    outLen = static_cast<unsigned>(data.size());
    return kOk;
}

std::string DESUtil::generate_secret()
{
    return ztcb::Deployment::current().contentSecret.toStdString();
}

std::string generate_random_string(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += kSaltCharacters[QRandomGenerator::system()->bounded(static_cast<quint32>(kSaltCharacters.size()))];
    return text;
}

int generate_totp(std::string& code, unsigned timeStep, long now)
{
    const std::string secret = DESUtil::generate_secret();
    return generate_totp(code, timeStep, now, secret.data(), static_cast<unsigned>(secret.size()));
}

int generate_totp(std::string& code, unsigned timeStep, long now, const char* secret, unsigned secretLen)
{
    namespace otp = ztcb::otp;

    if (const int result = otp::otp_init(); result != otp::kOk) {
        std::printf("otp_init error:%d\n", result);
        return kPasswordFailed;
    }

    char digits[kPasswordDigits + 1] = {};
    const int result = otp::otp_totp_generate2(secret, secretLen, now, timeStep == 0 ? kDefaultTimeStep : timeStep, 0,
                                               kPasswordDigits, otp::kHmacSha256, digits);
    if (otp::otp_done() != otp::kOk || result != otp::kOk)
        return kPasswordFailed;

    code = digits;
    return kOk;
}

} // namespace ZTTYVCrypt
