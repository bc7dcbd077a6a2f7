#include "font_kit/tables/postscript_table.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <unordered_map>

namespace ztfont {
namespace {

// The standard order of glyphs, whose names a font refers to by index.
// clang-format off
constexpr std::string_view kStandardNames[] = {
    ".notdef", ".null", "nonmarkingreturn", "space", "exclam", "quotedbl", "numbersign", "dollar", "percent",
    "ampersand", "quotesingle", "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "colon", "semicolon", "less",
    "equal", "greater", "question", "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum",
    "underscore", "grave", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z", "braceleft", "bar", "braceright", "asciitilde", "Adieresis", "Aring",
    "Ccedilla", "Eacute", "Ntilde", "Odieresis", "Udieresis", "aacute", "agrave", "acircumflex", "adieresis", "atilde",
    "aring", "ccedilla", "eacute", "egrave", "ecircumflex", "edieresis", "iacute", "igrave", "icircumflex", "idieresis",
    "ntilde", "oacute", "ograve", "ocircumflex", "odieresis", "otilde", "uacute", "ugrave", "ucircumflex", "udieresis",
    "dagger", "degree", "cent", "sterling", "section", "bullet", "paragraph", "germandbls", "registered", "copyright",
    "trademark", "acute", "dieresis", "notequal", "AE", "Oslash", "infinity", "plusminus", "lessequal", "greaterequal",
    "yen", "mu", "partialdiff", "summation", "product", "pi", "integral", "ordfeminine", "ordmasculine", "Omega", "ae",
    "oslash", "questiondown", "exclamdown", "logicalnot", "radical", "florin", "approxequal", "Delta", "guillemotleft",
    "guillemotright", "ellipsis", "nonbreakingspace", "Agrave", "Atilde", "Otilde", "OE", "oe", "endash", "emdash",
    "quotedblleft", "quotedblright", "quoteleft", "quoteright", "divide", "lozenge", "ydieresis", "Ydieresis",
    "fraction", "currency", "guilsinglleft", "guilsinglright", "fi", "fl", "daggerdbl", "periodcentered",
    "quotesinglbase", "quotedblbase", "perthousand", "Acircumflex", "Ecircumflex", "Aacute", "Edieresis", "Egrave",
    "Iacute", "Icircumflex", "Idieresis", "Igrave", "Oacute", "Ocircumflex", "apple", "Ograve", "Uacute", "Ucircumflex",
    "Ugrave", "dotlessi", "circumflex", "tilde", "macron", "breve", "dotaccent", "ring", "cedilla", "hungarumlaut",
    "ogonek", "caron", "Lslash", "lslash", "Scaron", "scaron", "Zcaron", "zcaron", "brokenbar", "Eth", "eth", "Yacute",
    "yacute", "Thorn", "thorn", "minus", "multiply", "onesuperior", "twosuperior", "threesuperior", "onehalf",
    "onequarter", "threequarters", "franc", "Gbreve", "gbreve", "Idotaccent", "Scedilla", "scedilla", "Cacute",
    "cacute", "Ccaron", "ccaron", "dcroat",
};
// clang-format on
constexpr size_t kStandardNameCount = std::size(kStandardNames);
static_assert(kStandardNameCount == 258);

constexpr size_t kHeaderSize = 32;
constexpr size_t kNumGlyphsField = 32;
constexpr size_t kNameIndices = 34;

constexpr size_t kLongestStandardName = [] {
    size_t longest = 0;
    for (const std::string_view name : kStandardNames)
        longest = std::max(longest, name.size());
    return longest;
}();

/// Finds names in the standard order.
class StandardIndices
{
public:
    StandardIndices()
    {
        for (size_t index = 0; index < kStandardNameCount; ++index) {
            const std::string_view name = kStandardNames[index];
            m_firstLetters[name.size()].set(static_cast<uint8_t>(name.front()));
            m_indices.emplace(name, index);
        }
    }

    std::optional<size_t> Find(std::string_view name) const
    {
        // Most names of a large font start with a letter that no standard name of their length starts with, as
        // "uni4E00" does: they are told apart without a lookup.
        if (name.empty() || name.size() > kLongestStandardName
            || !m_firstLetters[name.size()].test(static_cast<uint8_t>(name.front())))
            return std::nullopt;
        const auto found = m_indices.find(name);
        return found == m_indices.end() ? std::nullopt : std::optional(found->second);
    }

private:
    /// By length, the first letters of the standard names of that length.
    std::array<std::bitset<256>, kLongestStandardName + 1> m_firstLetters;
    std::unordered_map<std::string_view, size_t> m_indices;
};

std::optional<size_t> StandardIndex(std::string_view name)
{
    static const StandardIndices indices;
    return indices.Find(name);
}

} // namespace

// Fonts of many glyphs hold tens of thousands of names, of which a subset needs a few: they are read in one pass from
// the bytes, and only those asked for are kept.
class PostScriptTable::Names
{
public:
    explicit Names(const PostScriptTable& table)
        : m_bytes(table.GetVersion() == kVersion2
                      ? table.m_data.Slice(kNameIndices + 2 * table.GetNumberOfGlyphs()).Bytes()
                      : std::string_view())
    {}

    /// Calls `visit(name)` for each name, in the order of their indices.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (size_t offset = 0; offset < m_bytes.size(); offset += 1 + Length(offset))
            visit(m_bytes.substr(offset + 1, Length(offset)));
    }

    /// Calls `visit(position, name)` for each pair of `wanted`, (index, position), which are sorted by index, and whose
    /// index the table has a name for.
    template <class Visit>
    void ForEachOf(const std::vector<std::pair<size_t, size_t>>& wanted, Visit&& visit) const
    {
        size_t index = 0;
        size_t offset = 0;
        for (const auto& [wantedIndex, position] : wanted) {
            // Only the length of a name passed over is read.
            for (; index < wantedIndex && offset < m_bytes.size(); ++index)
                offset += 1 + Length(offset);
            if (offset >= m_bytes.size())
                return;
            visit(position, m_bytes.substr(offset + 1, Length(offset)));
        }
    }

private:
    /// The length of the name at `offset`, which is inside the names.
    size_t Length(size_t offset) const
    {
        const size_t length = static_cast<uint8_t>(m_bytes[offset]);
        if (length > m_bytes.size() - offset - 1)
            throw FontError("a glyph name runs past the end of its table");
        return length;
    }

    std::string_view m_bytes;
};

PostScriptTable::PostScriptTable(ReadableFontData data)
    : m_data(data)
    , m_header(data.Slice(0, kHeaderSize))
{}

int PostScriptTable::GetNumberOfGlyphs() const
{
    if (GetVersion() == kVersion1)
        return kStandardNameCount;
    return GetVersion() == kVersion2 ? m_data.ReadUShort(kNumGlyphsField) : -1;
}

std::string_view PostScriptTable::GlyphName(int glyphId) const
{
    return GlyphNames({glyphId}).front();
}

std::vector<std::string_view> PostScriptTable::GlyphNames(const std::vector<int>& glyphIds) const
{
    std::vector<std::string_view> names(glyphIds.size());
    if (GetNumberOfGlyphs() < 0) {
        std::fill(names.begin(), names.end(), kStandardNames[0]);
        return names;
    }

    // The font's own names that are asked for, by their index among those names, with where they go.
    std::vector<std::pair<size_t, size_t>> ownNames;
    for (size_t position = 0; position < glyphIds.size(); ++position) {
        const int glyphId = glyphIds[position];
        if (glyphId < 0 || glyphId >= GetNumberOfGlyphs())
            continue;
        const size_t index = GetVersion() == kVersion1 ? glyphId : m_data.ReadUShort(kNameIndices + 2 * glyphId);
        if (index < kStandardNameCount)
            names[position] = kStandardNames[index];
        else
            ownNames.emplace_back(index - kStandardNameCount, position);
    }
    // Glyphs asked for in their order usually have their names in that order too.
    if (!std::is_sorted(ownNames.begin(), ownNames.end()))
        std::sort(ownNames.begin(), ownNames.end());
    Names(*this).ForEachOf(ownNames, [&](size_t position, std::string_view name) { names[position] = name; });
    return names;
}

std::vector<std::string_view> PostScriptTable::GetNames() const
{
    std::vector<std::string_view> names;
    Names(*this).ForEach([&](std::string_view name) { names.push_back(name); });
    return names;
}

WritableFontData PostScriptTableBuilder::build() const
{
    WritableFontData table(m_header);
    if (m_names.empty())
        return table;

    table.WriteULong(0, PostScriptTable::kVersion2);
    table.AppendUShort(m_names.size());
    WritableFontData customNames;
    size_t nextCustomIndex = kStandardNameCount;
    for (const std::string_view name : m_names) {
        if (const auto standard = StandardIndex(name)) {
            table.AppendUShort(*standard);
        } else {
            table.AppendUShort(nextCustomIndex++);
            customNames.AppendUByte(name.size());
            customNames.AppendBytes(name);
        }
    }
    table.AppendBytes(customNames.View().Bytes());
    return table;
}

} // namespace ztfont
