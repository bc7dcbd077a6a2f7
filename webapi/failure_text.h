#pragma once

#include <QString>

namespace ztcb {

/// The detail of a failure is cut to this many characters.
constexpr int kMaxFailureDetail = 100;

/// What a user reads of a failure: `headline`, then `detail` cut to its first `kMaxFailureDetail` characters, both
/// sentences ("The lesson could not be saved. A file of the lesson is missing on this computer."). The code tells a
/// user nothing, so only the log has it, with the whole detail.
QString failureText(const QString& headline, int code, const QString& detail);

} // namespace ztcb
