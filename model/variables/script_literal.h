#pragma once

/// What the script engine of the player takes raw inside a string literal, for the two writers of literals: the
/// editor's, over Qt strings, and the courseware writer's, over UTF-8.
namespace ztc::script_literal {

/// Beside the backslash, the quote and the line ends, which have letter escapes: the line and paragraph separators end
/// a line, and the engine drops a byte order mark. Each is written as \uXXXX.
inline constexpr char16_t kUnicodeEscaped[] = {u'\u2028', u'\u2029', u'\uFEFF'};
inline constexpr int kUnicodeEscapeDigits = 4;

} // namespace ztc::script_literal
