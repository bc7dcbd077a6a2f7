#include "media_engine/ztav/base/hex.h"

#include <charconv>

namespace ztav {

char HexDigit(unsigned value)
{
    return value < 16 ? "0123456789abcdef"[value] : '!';
}

bool HexValue(char digit, uint8_t* value)
{
    return std::from_chars(&digit, &digit + 1, *value, 16).ec == std::errc();
}

std::optional<char> HexPairValue(std::string_view text)
{
    uint8_t high = 0;
    uint8_t low = 0;
    if (text.size() < 2 || !HexValue(text[0], &high) || !HexValue(text[1], &low))
        return std::nullopt;
    return static_cast<char>(high << 4 | low);
}

size_t HexEncode(char* buffer, size_t size, const char* bytes, size_t count)
{
    return HexEncodeWithDelimiter(buffer, size, bytes, count, 0);
}

size_t HexEncodeWithDelimiter(char* buffer, size_t size, const char* bytes, size_t count, char delimiter)
{
    if (size == 0)
        return 0;
    const std::string text = HexEncodeToString({bytes, count}, delimiter);
    const size_t length = text.size() < size ? text.copy(buffer, text.size()) : 0;
    buffer[length] = '\0';
    return length;
}

std::string HexEncodeToString(std::string_view bytes, char delimiter)
{
    std::string text;
    for (const unsigned char byte : bytes) {
        if (delimiter && !text.empty())
            text += delimiter;
        text += HexDigit(byte >> 4);
        text += HexDigit(byte & 0xF);
    }
    return text;
}

size_t HexDecode(char* buffer, size_t size, const char* text, size_t length)
{
    return HexDecodeString(buffer, size, {text, length});
}

size_t HexDecodeWithDelimiter(char* buffer, size_t size, const char* text, size_t length, char delimiter)
{
    return HexDecodeString(buffer, size, {text, length}, delimiter);
}

size_t HexDecodeString(char* buffer, size_t size, std::string_view text, char delimiter)
{
    size_t count = 0;
    while (!text.empty()) {
        if (delimiter && count > 0) {
            if (text.front() != delimiter)
                return 0;
            text.remove_prefix(1);
        }
        const std::optional<char> byte = HexPairValue(text);
        if (!byte || count == size)
            return 0;
        buffer[count++] = *byte;
        text.remove_prefix(2);
    }
    return count;
}

} // namespace ztav
