#pragma once

#include "parser/dialect.h"

#include <cstddef>
#include <cstdint>

/// The property of both courseware dialects: a text that reads is written, read and written again, and the two
/// written texts are equal.
void CheckCoursewareRoundTrip(ztcparser::Dialect dialect, const std::uint8_t* data, std::size_t size);
