#pragma once

namespace ZTTYVCrypt {

/// What the functions of the content cipher return.
constexpr int kOk = 0;
constexpr int kBufferTooSmall = -1;
constexpr int kPasswordFailed = -2;
constexpr int kInvalidArgument = -3;
constexpr int kDesFailed = -4;
constexpr int kRsaFailed = -5;
constexpr int kKeyGenerationFailed = -6;

} // namespace ZTTYVCrypt
