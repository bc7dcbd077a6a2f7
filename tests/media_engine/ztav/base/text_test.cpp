/*
 * Checks the text helpers on small literals: encoding and decoding, hex conversion, and cutting
 * text into pieces. The transforms share one table, where lambdas supply the delimiter and escape
 * characters, so that each function in it fits BufferTransform and runs through the same loop.
 */
#include "media_engine/ztav/base/hex.h"
#include "media_engine/ztav/base/string_encode.h"
#include "media_engine/ztav/base/tokenize.h"

#include <gtest/gtest.h>

namespace ztav {
namespace {

using Pieces = std::vector<std::string>;

TEST(StringEncode, RewritesText)
{
    // Broken input is treated in different ways. UrlDecode passes %1g and a final %2 through
    // unchanged, while XmlDecode and HtmlDecode stop before an entity that is not complete,
    // leaving "a".
    const struct
    {
        BufferTransform transform;
        const char* source;
        const char* expected;
        // With 4, "ab c" gives just "ab": the space would need the three characters %20, and a
        // code is not cut in half.
        size_t maxLength = 100;
    } cases[] = {
        {UrlEncode, "a b/\xC3\xA9~\n", "a%20b%2f\xC3\xA9~%0a"},
        {UrlEncode, "ab c", "ab", 4},
        {UrlDecode, "a+%2F%1g%2", "a /%1g%2"},
        {HtmlEncode, "<'\xE2\x82\xAC\xE2", "&lt;&#39;&#8364;&#226;"},
        {XmlEncode, "'&\"\xC3\xA9", "&apos;&amp;&quot;\xC3\xA9"},
        {XmlDecode, "&gt;&#65;&#x20ac;&#128512;", ">A\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {XmlDecode, "a&b", "a"},
        {HtmlDecode, "a&#65", "a"},
        {[](char* b, size_t n, const char* s, size_t l) { return Escape(b, n, s, l, ";", '\\'); }, R"(a;b\c)",
         R"(a\;b\\c)"},
        {[](char* b, size_t n, const char* s, size_t l) { return Unescape(b, n, s, l, '\\'); }, R"(a\;\\\)", R"(a;\\)"},
        {[](char* b, size_t n, const char* s, size_t l) { return Encode(b, n, s, l, "/", '%'); }, "a/%", "a%2f%25"},
        {[](char* b, size_t n, const char* s, size_t l) { return Decode(b, n, s, l, '%'); }, "a%2f%", "a/%"},
    };
    for (const auto& c : cases) {
        std::string result;
        TransformToString(result, c.maxLength, c.source, c.transform);
        EXPECT_EQ(result, c.expected) << c.source;
    }
}

TEST(Hex, NeedsRoomAndRealDigits)
{
    char buffer[9];
    // Three bytes take 6 digits, 2 colons and a closing zero, so 9 is the least room that works.
    // The returned 8 leaves the zero out.
    EXPECT_EQ(HexEncodeWithDelimiter(buffer, 8, "\x01\x02\xFE", 3, ':'), 0u);
    EXPECT_EQ(HexEncodeWithDelimiter(buffer, 9, "\x01\x02\xFE", 3, ':'), 8u);
    EXPECT_STREQ(buffer, "01:02:fe");

    ASSERT_EQ(HexDecodeString(buffer, 2, "4A:6b", ':'), 2u);
    EXPECT_EQ(std::string(buffer, 2), "Jk");
    // In order: a bad digit, half a byte, a delimiter with nothing after it, the wrong delimiter,
    // and more bytes than the 2 there is room for.
    for (const char* text : {"1g", "1", "01:", "01-02", "01:02:03"})
        EXPECT_EQ(HexDecodeString(buffer, 2, text, ':'), 0u) << text;
}

TEST(Tokenize, CutsAtDelimitersAndMarks)
{
    Pieces pieces;
    Split("a,,b,", ',', &pieces);
    EXPECT_EQ(pieces, (Pieces{"a", "", "b", ""}));
    // pieces still holds the four from Split, so this also shows that the old content is replaced.
    Tokenize("a,,b,", ',', &pieces);
    EXPECT_EQ(pieces, (Pieces{"a", "b"}));
    // A closing mark ends a piece even without a space, which parts ef from g. The mark before h
    // is never closed and stays in the text.
    TokenizeWithMarks(R"(a "c d" ef"g" "h)", ' ', '"', '"', &pieces);
    EXPECT_EQ(pieces, (Pieces{"a", "c d", "ef", "g", "\"h"}));

    std::string first;
    std::string rest;
    EXPECT_FALSE(TokenizeFirst("key", ' ', &first, &rest));
    ASSERT_TRUE(TokenizeFirst("key   a b", ' ', &first, &rest));
    EXPECT_EQ(first + '|' + rest, "key|a b");
}

} // namespace
} // namespace ztav
