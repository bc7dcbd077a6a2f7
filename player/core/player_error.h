#pragma once

/// The codes with which the player itself ends a load or reports a failure. They share an `int` with the codes of the
/// web client and with the platform's statuses.
namespace ztcp::player_error {

constexpr int kNone = 0;
/// The content cannot be decrypted or read.
constexpr int kBadContent = 2;
constexpr int kPartsMissing = 5;
constexpr int kNoCourseware = 90;
constexpr int kNoKeyPair = 94;
/// Another load is running.
constexpr int kBusy = 95;
constexpr int kMedia = 96;
constexpr int kNoOfflineContent = 99;
constexpr int kServiceAnomaly = 10002;

} // namespace ztcp::player_error
