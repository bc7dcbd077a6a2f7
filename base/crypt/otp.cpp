#include "base/crypt/otp.h"

#include <QtEndian>

#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace ztcb::otp {

namespace {

constexpr unsigned kMaxDigits = 8;

/// The 31-bit number that dynamic truncation takes from the HMAC of the moving factor.
template <class Hash>
std::uint32_t truncatedHmac(std::string_view secret, std::uint64_t movingFactor)
{
    std::array<CryptoPP::byte, sizeof movingFactor> message;
    qToBigEndian<quint64>(movingFactor, message.data());

    std::array<CryptoPP::byte, Hash::DIGESTSIZE> digest;
    CryptoPP::HMAC<Hash> hmac(reinterpret_cast<const CryptoPP::byte*>(secret.data()), secret.size());
    hmac.CalculateDigest(digest.data(), message.data(), message.size());

    return qFromBigEndian<quint32>(&digest[digest.back() & 0x0f]) & 0x7fffffff;
}

std::uint32_t truncatedHmac(std::string_view secret, std::uint64_t movingFactor, int flags)
{
    if (flags & kHmacSha256)
        return truncatedHmac<CryptoPP::SHA256>(secret, movingFactor);
    if (flags & kHmacSha512)
        return truncatedHmac<CryptoPP::SHA512>(secret, movingFactor);
    return truncatedHmac<CryptoPP::SHA1>(secret, movingFactor);
}

/// 10 to the power of `digits`; 0 for a number of digits that is not supported.
std::uint32_t codeModulus(unsigned digits)
{
    constexpr std::uint32_t kModuli[kMaxDigits + 1] = {0, 0, 0, 0, 10'000, 0, 1'000'000, 10'000'000, 100'000'000};
    return digits <= kMaxDigits ? kModuli[digits] : 0;
}

std::uint64_t timeCounter(std::int64_t now, unsigned timeStep, std::int64_t startOffset)
{
    return static_cast<std::uint64_t>((now - startOffset) / (timeStep == 0 ? kDefaultTimeStep : timeStep));
}

unsigned digitCount(const char* code)
{
    return static_cast<unsigned>(std::strlen(code));
}

/// Generates the code of a moving factor and has it judged.
struct CodeCheck
{
    std::string_view secret;
    unsigned digits;
    int flags;
    CompareFunction compare;
    void* data;

    /// kOk for a match, kInvalidCode for none, or an error.
    int operator()(std::uint64_t movingFactor) const
    {
        char code[kMaxDigits + 1];
        const int result =
            _otp_hotp_generate2(secret.data(), secret.size(), movingFactor, digits, false, 0, flags, code);
        if (result != kOk)
            return result;

        const int verdict = compare(data, code);
        if (verdict < 0)
            return kCallbackError;
        return verdict == 0 ? kOk : kInvalidCode;
    }
};

} // namespace

int otp_init()
{
    // Crypto++ needs neither starting nor stopping.
    return kOk;
}

int otp_done()
{
    return kOk;
}

const char* otp_check_version(const char*)
{
    return "UNKNOWN";
}

int _otp_strcmp_callback(void* expected, const char* code)
{
    return std::strcmp(static_cast<const char*>(expected), code) == 0 ? 0 : 1;
}

int _otp_hotp_generate2(const char* secret, std::size_t secretLength, std::uint64_t movingFactor, unsigned digits, bool,
                        std::size_t, int flags, char* output)
{
    const std::uint32_t modulus = codeModulus(digits);
    if (modulus == 0)
        return kInvalidDigits;

    try {
        const std::uint32_t code = truncatedHmac({secret, secretLength}, movingFactor, flags) % modulus;
        const int width = static_cast<int>(digits);
        return std::snprintf(output, digits + 1, "%0*u", width, code) == width ? kOk : kFormatError;
    } catch (const CryptoPP::Exception&) {
        return kCryptoError;
    }
}

int otp_hotp_generate(const char* secret, std::size_t secretLength, std::uint64_t movingFactor, unsigned digits,
                      bool addChecksum, std::size_t truncationOffset, char* output)
{
    return _otp_hotp_generate2(secret, secretLength, movingFactor, digits, addChecksum, truncationOffset, 0, output);
}

int otp_hotp_validate(const char* secret, std::size_t secretLength, std::uint64_t startMovingFactor, std::size_t window,
                      const char* code)
{
    return otp_hotp_validate_callback(secret, secretLength, startMovingFactor, window, digitCount(code),
                                      _otp_strcmp_callback, const_cast<char*>(code));
}

int otp_hotp_validate_callback(const char* secret, std::size_t secretLength, std::uint64_t startMovingFactor,
                               std::size_t window, unsigned digits, CompareFunction compare, void* data)
{
    const CodeCheck check{{secret, secretLength}, digits, 0, compare, data};
    for (std::size_t distance = 0; distance <= window; ++distance) {
        const int result = check(startMovingFactor + distance);
        if (result != kInvalidCode)
            return result == kOk ? static_cast<int>(distance) : result;
    }
    return kInvalidCode;
}

int otp_totp_generate(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                      std::int64_t startOffset, unsigned digits, char* output)
{
    return otp_totp_generate2(secret, secretLength, now, timeStep, startOffset, digits, 0, output);
}

int otp_totp_generate2(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, unsigned digits, int flags, char* output)
{
    return _otp_hotp_generate2(secret, secretLength, timeCounter(now, timeStep, startOffset), digits, false, 0, flags,
                               output);
}

int otp_totp_validate(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                      std::int64_t startOffset, std::size_t window, const char* code)
{
    return otp_totp_validate2(secret, secretLength, now, timeStep, startOffset, window, code, nullptr);
}

int otp_totp_validate2(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, std::size_t window, const char* code, int* position)
{
    return otp_totp_validate3(secret, secretLength, now, timeStep, startOffset, window, code, position, nullptr);
}

int otp_totp_validate3(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, std::size_t window, const char* code, int* position,
                       std::uint64_t* counter)
{
    return otp_totp_validate4(secret, secretLength, now, timeStep, startOffset, window, code, position, counter, 0);
}

int otp_totp_validate4(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, std::size_t window, const char* code, int* position,
                       std::uint64_t* counter, int flags)
{
    return otp_totp_validate4_callback(secret, secretLength, now, timeStep, startOffset, digitCount(code), window,
                                       _otp_strcmp_callback, const_cast<char*>(code), position, counter, flags);
}

int otp_totp_validate_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                               std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                               void* data)
{
    return otp_totp_validate2_callback(secret, secretLength, now, timeStep, startOffset, digits, window, compare, data,
                                       nullptr);
}

int otp_totp_validate2_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                                std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                                void* data, int* position)
{
    return otp_totp_validate3_callback(secret, secretLength, now, timeStep, startOffset, digits, window, compare, data,
                                       position, nullptr);
}

int otp_totp_validate3_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                                std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                                void* data, int* position, std::uint64_t* counter)
{
    return otp_totp_validate4_callback(secret, secretLength, now, timeStep, startOffset, digits, window, compare, data,
                                       position, counter, 0);
}

int otp_totp_validate4_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                                std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                                void* data, int* position, std::uint64_t* counter, int flags)
{
    const CodeCheck check{{secret, secretLength}, digits, flags, compare, data};
    const std::uint64_t current = timeCounter(now, timeStep, startOffset);

    for (int distance = 0; static_cast<std::size_t>(distance) <= window; ++distance) {
        int offset = distance;
        int result = check(current + offset);
        if (result == kInvalidCode && distance > 0) {
            offset = -distance;
            result = check(current + offset);
        }
        if (result == kInvalidCode)
            continue;
        if (result != kOk)
            return result;

        if (position)
            *position = offset;
        if (counter)
            *counter = current + offset;
        return distance;
    }
    return kInvalidCode;
}

} // namespace ztcb::otp
