#pragma once

#include "parser/dialect.h"

#include <cstddef>
#include <cstdint>

/// The property of both courseware dialects: a text that reads is written, read and written again, and the two
/// written texts are equal. In the player dialect, which widens some boxes each time it writes them, the second text
/// may differ from the first by that widening alone.
void CheckCoursewareRoundTrip(ztcparser::Dialect dialect, const std::uint8_t* data, std::size_t size);
