#pragma once

#include <string>

namespace ztav {

/// Puts the service prefix before the server-absolute paths of an HLS playlist's segments and keys.
std::string RewritePlaylist(const std::string& playlist, std::string prefix);

} // namespace ztav
