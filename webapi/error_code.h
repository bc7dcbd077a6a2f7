#pragma once

/// The codes that tasks fail with and that responses carry when the client, not the platform, ends a call. They share
/// an `int` with the platform's own statuses and with `QNetworkReply::NetworkError`.
namespace ztcb::error_code {

constexpr int kCancelled = 1000;
/// Something on this machine is missing or cannot be opened, made or written.
constexpr int kLocalError = 1002;
constexpr int kRequestFailed = 1003;
constexpr int kTimeout = 1004;
/// A status of a `Response`; no task fails with it.
constexpr int kNetworkError = 10000;

} // namespace ztcb::error_code
