#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Hexadecimal text: written in lower case, read in either. A delimiter of 0 is none.

namespace ztav {

/// '!' for a value above 15.
char HexDigit(unsigned value);
bool HexValue(char digit, uint8_t* value);
/// The byte that the first two characters spell, if they do.
std::optional<char> HexPairValue(std::string_view text);

/// The characters written before the terminator; 0 when the whole text does not fit.
size_t HexEncode(char* buffer, size_t size, const char* bytes, size_t count);
size_t HexEncodeWithDelimiter(char* buffer, size_t size, const char* bytes, size_t count, char delimiter);
std::string HexEncodeToString(std::string_view bytes, char delimiter = 0);

/// The bytes written, without a terminator; 0 when they do not all fit or the text is malformed.
size_t HexDecode(char* buffer, size_t size, const char* text, size_t length);
size_t HexDecodeWithDelimiter(char* buffer, size_t size, const char* text, size_t length, char delimiter);
size_t HexDecodeString(char* buffer, size_t size, std::string_view text, char delimiter = 0);

} // namespace ztav
