#include "parser/xml_screen.h"

#include "model/util.h"
#include "parser/xml_document.h"

#include <algorithm>

namespace ztcparser {
namespace {

// TinyXML compares each attribute with all earlier ones of its element. The richest of ours have about 30.
constexpr int kMaxAttributes = 256;

constexpr size_t npos = std::string_view::npos;

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

/// What a start tag's screen stops at.
bool IsTagDelimiter(char c)
{
    return IsQuote(c) || c == '=' || c == '>';
}

bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x7f;
}

bool StartsName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || !IsAscii(c);
}

/// How many bytes follow this one in a UTF-8 sequence that it starts.
size_t TrailingBytes(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
}

/// Follows the markup as TinyXML will, without recursion. The count of open elements is only right while both see the
/// same tags, so the malformed constructs that make TinyXML jump over a delimiter are refused as well.
class Screen
{
public:
    explicit Screen(std::string_view text)
        : m_rest(text)
        , m_utf8(StartsWith("\xef\xbb\xbf"))
    {}

    bool Passes()
    {
        while (!m_rest.empty()) {
            if (!SkipCharacterData('<') || !SkipMarkup())
                return false;
        }
        return true;
    }

private:
    bool StartsWith(std::string_view prefix) const { return m_rest.substr(0, prefix.size()) == prefix; }

    std::string_view Take(size_t count)
    {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    bool SkipSection(std::string_view open, std::string_view close)
    {
        if (!StartsWith(open))
            return false;
        Take(m_rest.find(close, open.size()));
        Take(close.size());
        return true;
    }

    /// Skips text or an attribute's value, and its delimiter.
    bool SkipCharacterData(char delimiter)
    {
        const std::string_view data = Take(m_rest.find(delimiter));
        if (Take(1).empty())
            return true; // Nothing is left that could nest.

        // A numeric reference runs to the next semicolon, wherever that is.
        for (size_t at = data.find("&#"); at != npos; at = data.find("&#", at)) {
            at = data.find(';', at);
            if (at == npos)
                return false;
        }
        // A UTF-8 sequence takes its full length, whatever the bytes are.
        for (size_t back = 1; m_utf8 && back <= std::min<size_t>(3, data.size()); ++back) {
            if (TrailingBytes(data[data.size() - back]) >= back)
                return false;
        }
        return true;
    }

    /// Skips what follows a "<".
    bool SkipMarkup()
    {
        if (!m_rest.empty() && StartsName(m_rest.front()))
            return SkipStartTag();
        if (SkipSection("/", ">")) {
            m_depth = std::max(m_depth - 1, 0);
            return true;
        }
        if (SkipSection("![CDATA[", "]]>") || SkipSection("!--", "-->"))
            return true;
        if (ztc::util::ToLower(m_rest.substr(0, 4)) == "?xml")
            return SkipDeclaration();
        return SkipSection("", ">");
    }

    bool SkipStartTag()
    {
        if (++m_depth > kMaxXmlDepth)
            return false;

        // Only the tag's end, its equal signs and its quotes matter, and the byte before its end.
        int attributes = 0;
        for (char previous = '\0'; !m_rest.empty();) {
            size_t plain = 0;
            while (plain < m_rest.size() && !IsTagDelimiter(m_rest[plain]))
                ++plain;
            if (plain > 0)
                previous = m_rest[plain - 1];
            Take(plain);
            if (m_rest.empty())
                break;
            const char c = Take(1).front();
            if (c == '>') {
                m_depth -= previous == '/';
                break;
            }
            if ((c == '=' && ++attributes > kMaxAttributes) || (IsQuote(c) && !SkipCharacterData(c)))
                return false;
            previous = c;
        }
        return true;
    }

    /// TinyXML honours only some of a declaration's quotes, so only values are accepted for which that cannot matter.
    bool SkipDeclaration()
    {
        m_utf8 = true;
        char openQuote = '\0';
        for (const char c : Take(m_rest.find('>'))) {
            if (!openQuote)
                openQuote = IsQuote(c) ? c : '\0';
            else if (c == openQuote)
                openQuote = '\0';
            else if (IsQuote(c) || c == '=' || c == '&' || !IsAscii(c))
                return false;
        }
        Take(1);
        return !openQuote;
    }

    std::string_view m_rest;
    bool m_utf8; ///< Whether TinyXML may be decoding UTF-8 rather than single bytes.
    int m_depth = 0;
};

} // namespace

bool IsSafeToParse(std::string_view text)
{
    return Screen(text).Passes();
}

} // namespace ztcparser
