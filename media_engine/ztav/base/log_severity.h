#pragma once

namespace ztav {

/// In rising order. As a threshold, None lets nothing through.
enum class LogSeverity { Sensitive = 0, Verbose = 1, Info = 2, Warning = 3, Error = 4, None = 5 };

} // namespace ztav
