#pragma once

#include <QString>

/// Where the platform keeps the shared effect library, and the sign that opens it.
namespace effect_library_platform {

/// The platform refused the stored sign: it has expired or was not issued for this library.
constexpr int kSignRefused = -2127560623; // 0x81300051
/// Another editor holds the library's editing lock.
constexpr int kLockedByAnotherEditor = -2127560572; // 0x81300084
/// The local code of a pull that read nothing, and of a refused version check.
constexpr int kPullFailed = 1002;
constexpr int kPushStepFailed = 1003;
/// The storage's bucket of shared resources.
constexpr int kResourceBucket = 1;

/// The library's courseware id in the environment in use.
QString libraryId();
QString userSign();
void setUserSign(const QString& sign);
void clearUserSign();
/// "res/<library id>/".
QString remoteFolder();

} // namespace effect_library_platform
