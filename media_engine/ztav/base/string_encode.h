#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The functions that write text into a buffer stop before the first item that would not fit together with the
// terminator, always terminate, and answer the length written. A buffer of size 0 is left alone.

namespace ztav {

/// Puts `escape` before each character of `illegal` and before itself.
size_t Escape(char* buffer, size_t size, const char* source, size_t length, const char* illegal, char escape);
size_t Unescape(char* buffer, size_t size, const char* source, size_t length, char escape);

/// Writes each character of `illegal`, and `escape` itself, as `escape` and two hex digits.
size_t Encode(char* buffer, size_t size, const char* source, size_t length, const char* illegal, char escape);
size_t Decode(char* buffer, size_t size, const char* source, size_t length, char escape);

/// A null buffer asks for a size that is always enough.
size_t UrlEncode(char* buffer, size_t size, const char* source, size_t length);
size_t UrlDecode(char* buffer, size_t size, const char* source, size_t length);

/// Also writes everything beyond ASCII as a numeric reference.
size_t HtmlEncode(char* buffer, size_t size, const char* source, size_t length);
size_t XmlEncode(char* buffer, size_t size, const char* source, size_t length);
/// Both know the five XML entities and numeric references, and stop at any other '&'.
size_t XmlDecode(char* buffer, size_t size, const char* source, size_t length);
size_t HtmlDecode(char* buffer, size_t size, const char* source, size_t length);

size_t FormatBounded(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

/// The bytes that the first character takes; 0 when it is cut short or malformed.
size_t Utf8Decode(const char* source, size_t length, uint32_t* codePoint);
/// The bytes written, without a terminator; 0 when they do not fit or the code point is above 0x1FFFFF.
size_t Utf8Encode(char* buffer, size_t size, uint32_t codePoint);

using BufferTransform = size_t (*)(char* buffer, size_t size, const char* source, size_t length);

/// Runs one of the functions above into a string of at most `maxLength` characters, and answers its length.
size_t TransformToString(std::string& result, size_t maxLength, std::string_view source, BufferTransform transform);
/// The same for a function that tells the size it needs.
size_t TransformToString(std::string& result, std::string_view source, BufferTransform transform);

/// '_' for a character that some file system refuses in names.
char SafeFileNameChar(char c);
const std::string& EmptyText();

} // namespace ztav
