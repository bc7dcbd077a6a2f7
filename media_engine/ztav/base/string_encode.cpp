#include "media_engine/ztav/base/string_encode.h"

#include "media_engine/ztav/base/hex.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

namespace ztav {
namespace {

constexpr std::string_view kUrlUnsafe = " \"#$%&+,/:;<=>?@[\\]^`{|}\x7F";
constexpr std::string_view kFileNameUnsafe = "\"*/:<>?\\|";

constexpr std::pair<char, std::string_view> kXmlEntities[] = {
    {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}, {'&', "&amp;"},
};

/// The UTF-8 sequences of one to four bytes.
struct Utf8Form
{
    uint8_t leadMask;
    uint8_t leadBits;
    uint32_t maxCodePoint;
};
constexpr Utf8Form kUtf8Forms[] = {
    {0x80, 0x00, 0x7F}, {0xE0, 0xC0, 0x7FF}, {0xF0, 0xE0, 0xFFFF}, {0xF8, 0xF0, 0x1FFFFF}};

/// What the start of the remaining source turns into. An item that consumes nothing ends the output.
struct Item
{
    size_t consumed = 0;
    std::string text;
};

template <typename NextItem>
size_t Rewrite(char* buffer, size_t size, std::string_view source, NextItem nextItem)
{
    if (size == 0)
        return 0;
    size_t length = 0;
    while (!source.empty()) {
        const Item item = nextItem(source);
        if (item.consumed == 0 || length + item.text.size() >= size)
            break;
        length += item.text.copy(buffer + length, item.text.size());
        source.remove_prefix(item.consumed);
    }
    buffer[length] = '\0';
    return length;
}

bool Contains(std::string_view set, char c)
{
    return set.find(c) != std::string_view::npos;
}

bool IsControl(char c)
{
    return static_cast<uint8_t>(c) < 0x20;
}

bool IsAscii(char c)
{
    return static_cast<uint8_t>(c) < 0x80;
}

Item Copied(std::string_view rest)
{
    return {1, {rest.front()}};
}

Item HexEscaped(std::string_view rest, char escape)
{
    return {1, escape + HexEncodeToString(rest.substr(0, 1))};
}

Item HexUnescaped(std::string_view rest, char escape)
{
    const std::optional<char> byte = rest.front() == escape ? HexPairValue(rest.substr(1)) : std::nullopt;
    return byte ? Item{3, {*byte}} : Copied(rest);
}

Item XmlEscaped(std::string_view rest)
{
    for (const auto& [character, entity] : kXmlEntities) {
        if (rest.front() == character)
            return {1, std::string(entity)};
    }
    return Copied(rest);
}

Item HtmlEscaped(std::string_view rest)
{
    if (IsAscii(rest.front()) && rest.front() != '\'')
        return XmlEscaped(rest);
    uint32_t codePoint = static_cast<uint8_t>(rest.front());
    const size_t consumed = std::max<size_t>(Utf8Decode(rest.data(), rest.size(), &codePoint), 1);
    return {consumed, "&#" + std::to_string(codePoint) + ';'};
}

Item NumericReference(std::string_view rest)
{
    const bool hex = rest.substr(0, 3) == "&#x";
    const char* const end = rest.data() + rest.size();
    uint32_t codePoint = 0;
    const auto [next, error] = std::from_chars(rest.data() + (hex ? 3 : 2), end, codePoint, hex ? 16 : 10);
    if (error != std::errc() || next == end || *next != ';')
        return {};

    char bytes[std::size(kUtf8Forms)];
    const size_t count = Utf8Encode(bytes, sizeof bytes, codePoint);
    if (count == 0)
        return {};
    return {static_cast<size_t>(next + 1 - rest.data()), std::string(bytes, count)};
}

Item XmlUnescaped(std::string_view rest)
{
    if (rest.front() != '&')
        return Copied(rest);
    for (const auto& [character, entity] : kXmlEntities) {
        if (rest.substr(0, entity.size()) == entity)
            return {entity.size(), {character}};
    }
    return rest.substr(0, 2) == "&#" ? NumericReference(rest) : Item{};
}

} // namespace

size_t Escape(char* buffer, size_t size, const char* source, size_t length, const char* illegal, char escape)
{
    return Rewrite(buffer, size, {source, length}, [=](std::string_view rest) {
        const char c = rest.front();
        return c == escape || Contains(illegal, c) ? Item{1, {escape, c}} : Copied(rest);
    });
}

size_t Unescape(char* buffer, size_t size, const char* source, size_t length, char escape)
{
    return Rewrite(buffer, size, {source, length}, [=](std::string_view rest) {
        return rest.front() == escape && rest.size() > 1 ? Item{2, {rest[1]}} : Copied(rest);
    });
}

size_t Encode(char* buffer, size_t size, const char* source, size_t length, const char* illegal, char escape)
{
    return Rewrite(buffer, size, {source, length}, [=](std::string_view rest) {
        return rest.front() == escape || Contains(illegal, rest.front()) ? HexEscaped(rest, escape) : Copied(rest);
    });
}

size_t Decode(char* buffer, size_t size, const char* source, size_t length, char escape)
{
    return Rewrite(buffer, size, {source, length}, [=](std::string_view rest) { return HexUnescaped(rest, escape); });
}

size_t UrlEncode(char* buffer, size_t size, const char* source, size_t length)
{
    if (!buffer)
        return length * 3 + 1;
    return Rewrite(buffer, size, {source, length}, [](std::string_view rest) {
        return IsControl(rest.front()) || Contains(kUrlUnsafe, rest.front()) ? HexEscaped(rest, '%') : Copied(rest);
    });
}

size_t UrlDecode(char* buffer, size_t size, const char* source, size_t length)
{
    if (!buffer)
        return length + 1;
    return Rewrite(buffer, size, {source, length}, [](std::string_view rest) {
        return rest.front() == '+' ? Item{1, " "} : HexUnescaped(rest, '%');
    });
}

size_t HtmlEncode(char* buffer, size_t size, const char* source, size_t length)
{
    return Rewrite(buffer, size, {source, length}, HtmlEscaped);
}

size_t XmlEncode(char* buffer, size_t size, const char* source, size_t length)
{
    return Rewrite(buffer, size, {source, length}, XmlEscaped);
}

size_t XmlDecode(char* buffer, size_t size, const char* source, size_t length)
{
    return Rewrite(buffer, size, {source, length}, XmlUnescaped);
}

size_t HtmlDecode(char* buffer, size_t size, const char* source, size_t length)
{
    return XmlDecode(buffer, size, source, length);
}

size_t FormatBounded(char* buffer, size_t size, const char* format, ...)
{
    if (size == 0)
        return 0;
    va_list arguments;
    va_start(arguments, format);
    const int wanted = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);

    const size_t length = wanted < 0 ? size - 1 : std::min(static_cast<size_t>(wanted), size - 1);
    buffer[length] = '\0';
    return length;
}

size_t Utf8Decode(const char* source, size_t length, uint32_t* codePoint)
{
    for (size_t count = 1; count <= std::min(length, std::size(kUtf8Forms)); ++count) {
        const Utf8Form& form = kUtf8Forms[count - 1];
        if ((source[0] & form.leadMask) != form.leadBits)
            continue;
        uint32_t value = static_cast<uint8_t>(source[0] & ~form.leadMask);
        for (size_t i = 1; i < count; ++i) {
            if ((source[i] & 0xC0) != 0x80)
                return 0;
            value = value << 6 | (source[i] & 0x3F);
        }
        *codePoint = value;
        return count;
    }
    return 0;
}

size_t Utf8Encode(char* buffer, size_t size, uint32_t codePoint)
{
    for (size_t count = 1; count <= std::min(size, std::size(kUtf8Forms)); ++count) {
        const Utf8Form& form = kUtf8Forms[count - 1];
        if (codePoint > form.maxCodePoint)
            continue;
        for (size_t i = count - 1; i > 0; --i, codePoint >>= 6)
            buffer[i] = static_cast<char>(0x80 | (codePoint & 0x3F));
        buffer[0] = static_cast<char>(form.leadBits | codePoint);
        return count;
    }
    return 0;
}

size_t TransformToString(std::string& result, size_t maxLength, std::string_view source, BufferTransform transform)
{
    std::string buffer(maxLength + 1, '\0');
    buffer.resize(transform(buffer.data(), buffer.size(), source.data(), source.size()));
    result = std::move(buffer);
    return result.size();
}

size_t TransformToString(std::string& result, std::string_view source, BufferTransform transform)
{
    return TransformToString(result, transform(nullptr, 0, source.data(), source.size()), source, transform);
}

char SafeFileNameChar(char c)
{
    return IsControl(c) || !IsAscii(c) || Contains(kFileNameUnsafe, c) ? '_' : c;
}

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace ztav
