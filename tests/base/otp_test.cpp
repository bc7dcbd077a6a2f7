/*
 * Checks the one-time password functions against the published HOTP and TOTP vectors, then their
 * search windows and error results. Generators fill a caller's buffer and return a status, while
 * validators return the distance at which the code matched or an error constant. Secrets are
 * passed as raw bytes with their length.
 */
#include "base/crypt/otp.h"

#include <gtest/gtest.h>

#include <string>

using namespace ztcb::otp;

namespace {

/// The secrets of both RFCs repeat the ten digits.
std::string rfcSecret(std::size_t length)
{
    // The current size picks the next digit, so 32 bytes are three full runs followed by "12".
    std::string secret;
    while (secret.size() < length)
        secret += "1234567890"[secret.size() % 10];
    return secret;
}

const std::string kSecret = rfcSecret(20);

} // namespace

TEST(Otp, MatchesTheVectorsOfRfc4226)
{
    std::uint64_t counter = 0;
    for (const std::string expected :
         {"755224", "287082", "359152", "969429", "338314", "254676", "287922", "162583", "399871", "520489"}) {
        // Six digits and the terminating null.
        char code[7];
        ASSERT_EQ(otp_hotp_generate(kSecret.data(), kSecret.size(), counter, 6, false, 0, code), kOk);
        EXPECT_EQ(code, expected);
        // The counter advances only here, so both lengths are made from the same value. The
        // shorter code is the tail of the longer: "755224" gives "5224".
        ASSERT_EQ(otp_hotp_generate(kSecret.data(), kSecret.size(), counter++, 4, false, 0, code), kOk);
        EXPECT_EQ(code, expected.substr(2));
    }
}

TEST(Otp, MatchesTheVectorsOfRfc6238)
{
    // A step size of 0 stands for 30 seconds: time 59 falls in step 1. With both hash flags set,
    // the SHA-256 code is expected. The last time does not fit in 32 bits.
    const struct
    {
        std::int64_t time;
        int flags;
        std::size_t secretLength;
        const char* code;
    } cases[] = {
        {59, 0, 20, "94287082"},
        {59, kHmacSha256, 32, "46119246"},
        {59, kHmacSha512, 64, "90693936"},
        {1111111109, 0, 20, "07081804"},
        {1111111109, kHmacSha256 | kHmacSha512, 32, "68084774"},
        {20000000000, kHmacSha512, 64, "47863826"},
    };
    for (const auto& c : cases) {
        char code[9];
        ASSERT_EQ(otp_totp_generate2(rfcSecret(c.secretLength).data(), c.secretLength, c.time, 0, 0, 8, c.flags, code),
                  kOk);
        EXPECT_STREQ(code, c.code);
    }
}

TEST(Otp, ValidatesWithinTheWindowOnly)
{
    const char* secret = kSecret.data();
    // "969429" belongs to counter 3, two past the start of 1, so a window of 1 misses it.
    EXPECT_EQ(otp_hotp_validate(secret, 20, 1, 2, "969429"), 2);
    EXPECT_EQ(otp_hotp_validate(secret, 20, 1, 1, "969429"), kInvalidCode);

    constexpr int kStepFive = 5 * 30;
    int position = 0;
    std::uint64_t counter = 0;
    // The return value is the plain distance, position the signed one: 3 - 5 = -2.
    EXPECT_EQ(otp_totp_validate3(secret, 20, kStepFive, 30, 0, 2, "969429", &position, &counter), 2);
    EXPECT_EQ(position, -2);
    EXPECT_EQ(counter, 3u);
    EXPECT_EQ(otp_totp_validate(secret, 20, kStepFive, 30, 0, 1, "287922"), 1);
    EXPECT_EQ(otp_totp_validate(secret, 20, kStepFive, 30, 0, 0, "287922"), kInvalidCode);
}

TEST(Otp, ReportsUnsupportedLengthsAndFailingCallbacks)
{
    for (const char* code : {"", "12345", "123456789"})
        EXPECT_EQ(otp_totp_validate(kSecret.data(), 20, 0, 30, 0, 1, code), kInvalidDigits) << code;
    const auto failing = [](void*, const char*) { return -1; };
    EXPECT_EQ(otp_totp_validate_callback(kSecret.data(), 20, 0, 30, 0, 6, 1, failing, nullptr), kCallbackError);
}
