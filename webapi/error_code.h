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

/// Whether a `Response`'s status says that the platform was not reached or did not answer in time, as opposed to a
/// refusal of its own. The message of such a response is then already worded for the user.
constexpr bool isTransferFailure(int status)
{
    return (status > 0 && status < kCancelled) || status == kTimeout || status == kNetworkError;
}

} // namespace ztcb::error_code
