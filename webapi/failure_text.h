#pragma once

#include <QString>

namespace ztcb {

/// The detail of a failure is cut to this many characters.
constexpr int kMaxFailureDetail = 100;

/// What a user reads of a failure: `headline`, then in brackets the code and `detail` cut to its first
/// `kMaxFailureDetail` characters ("Failed to save. (1002 can't find the local resource)"). The code is what a user
/// quotes when asking for help; the log has it too, with the whole detail.
QString failureText(const QString& headline, int code, const QString& detail);

} // namespace ztcb
