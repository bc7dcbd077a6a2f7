#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Cutting texts into pieces. The counting functions answer the size of the list, or 0 for a null list.

namespace ztav {

/// Replaces the list with all pieces, the empty ones included.
size_t Split(std::string_view text, char delimiter, std::vector<std::string>* pieces);
/// Replaces the list with the pieces that are not empty.
size_t Tokenize(std::string_view text, char delimiter, std::vector<std::string>* pieces);
size_t TokenizeAppend(std::string_view text, char delimiter, std::vector<std::string>* pieces);
/// As Tokenize(), but what stands between a start mark and an end mark is one piece.
size_t TokenizeWithMarks(std::string_view text, char delimiter, char startMark, char endMark,
                         std::vector<std::string>* pieces);
/// Cuts at the first run of delimiters; false when there is none.
bool TokenizeFirst(std::string_view text, char delimiter, std::string* first, std::string* rest);

} // namespace ztav
