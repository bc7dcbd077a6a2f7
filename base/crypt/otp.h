#pragma once

#include <cstddef>
#include <cstdint>

/// One-time passwords: HOTP (RFC 4226) and TOTP (RFC 6238), with codes of 4, 6, 7 or 8 digits.
///
/// Generators write `digits` characters and a NUL to `output` and return kOk. Validators return how many steps from
/// the expected one the code was found. Both return a negative code on failure. Nothing keeps state.
namespace ztcb::otp {

constexpr int kOk = 0;
constexpr int kCryptoError = -1;
constexpr int kInvalidDigits = -2;
constexpr int kFormatError = -3;
constexpr int kInvalidCode = -6;
constexpr int kCallbackError = -19;

/// Flags that choose the hash; with neither it is SHA-1, with both SHA-256.
constexpr int kHmacSha256 = 1;
constexpr int kHmacSha512 = 2;

/// The seconds that a time step of 0 stands for.
constexpr unsigned kDefaultTimeStep = 30;

/// Judges a generated code: 0 for a match, positive for none, negative for an error.
using CompareFunction = int (*)(void* data, const char* code);

int otp_init();
int otp_done();
const char* otp_check_version(const char* requiredVersion);

/// Compares with the NUL-terminated code that `expected` points to.
int _otp_strcmp_callback(void* expected, const char* code);

/// `addChecksum` and `truncationOffset` are ignored: truncation is always dynamic.
int _otp_hotp_generate2(const char* secret, std::size_t secretLength, std::uint64_t movingFactor, unsigned digits,
                        bool addChecksum, std::size_t truncationOffset, int flags, char* output);
int otp_hotp_generate(const char* secret, std::size_t secretLength, std::uint64_t movingFactor, unsigned digits,
                      bool addChecksum, std::size_t truncationOffset, char* output);

/// Tries `startMovingFactor` and the `window` factors after it.
int otp_hotp_validate(const char* secret, std::size_t secretLength, std::uint64_t startMovingFactor, std::size_t window,
                      const char* code);
int otp_hotp_validate_callback(const char* secret, std::size_t secretLength, std::uint64_t startMovingFactor,
                               std::size_t window, unsigned digits, CompareFunction compare, void* data);

/// `now` and `startOffset` are seconds since the Unix epoch, `timeStep` is in seconds.
int otp_totp_generate(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                      std::int64_t startOffset, unsigned digits, char* output);
int otp_totp_generate2(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, unsigned digits, int flags, char* output);

/// Try the current step and `window` steps to either side, nearest first. On a match, `position` receives its signed
/// distance and `counter` its moving factor; either may be null.
int otp_totp_validate(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                      std::int64_t startOffset, std::size_t window, const char* code);
int otp_totp_validate2(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, std::size_t window, const char* code, int* position);
int otp_totp_validate3(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, std::size_t window, const char* code, int* position,
                       std::uint64_t* counter);
int otp_totp_validate4(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                       std::int64_t startOffset, std::size_t window, const char* code, int* position,
                       std::uint64_t* counter, int flags);

int otp_totp_validate_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                               std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                               void* data);
int otp_totp_validate2_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                                std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                                void* data, int* position);
int otp_totp_validate3_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                                std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                                void* data, int* position, std::uint64_t* counter);
int otp_totp_validate4_callback(const char* secret, std::size_t secretLength, std::int64_t now, unsigned timeStep,
                                std::int64_t startOffset, unsigned digits, std::size_t window, CompareFunction compare,
                                void* data, int* position, std::uint64_t* counter, int flags);

} // namespace ztcb::otp
