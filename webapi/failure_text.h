#pragma once

#include <QString>

namespace ztcb {

/// The detail of a failure is cut to this many characters.
constexpr int kMaxFailureDetail = 100;

/// What a user reads of a failure: `headline`, then `detail`, cut to its first `kMaxFailureDetail` characters, as a
/// sentence of its own. The code means nothing to a user; it goes to the log with both texts.
QString failureText(const QString& headline, int code, const QString& detail);

} // namespace ztcb
