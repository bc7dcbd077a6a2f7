#pragma once

#include <string_view>

/// Hands a data-source descriptor, its buffer and an HLS key text to the player library's stream source as a stream's
/// preparation does, and reads the medium through: every packet, then again from the middle. The source may read
/// through no protocol but "data:", in which the fuzz targets hand over segments and keys, so nothing that a medium
/// names reaches the network or a file.
void readStreamThrough(std::string_view descriptor, std::string_view buffer, std::string_view keyText);
