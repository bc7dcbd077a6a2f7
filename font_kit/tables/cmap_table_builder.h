#pragma once

#include "font_kit/font.h"

#include <iterator>
#include <utility>
#include <vector>

namespace ztfont {

/// From character code to glyph id, in ascending order of codes, each code once.
using CharacterMapping = std::vector<std::pair<int, int>>;

/// The characters are too many and too scattered for the 16-bit length of a format-4 subtable.
struct CMapOverflow : FontError
{
    using FontError::FontError;
};

/// Writes a "cmap" table whose one subtable has format 4 and the Windows Unicode id.
class CMapTableBuilder
{
public:
    /// A run of consecutive character codes, with their glyphs.
    struct CMap4Segment
    {
        CharacterMapping::const_iterator first;
        CharacterMapping::const_iterator end;

        int startCode() const { return first->first; }
        int endCode() const { return std::prev(end)->first; }
    };

    CMapTableBuilder(Font::Builder& fontBuilder, CharacterMapping mapping);

    /// In ascending order; the last one ends at U+FFFF. They refer to this builder's mapping.
    std::vector<CMap4Segment> getFormat4Segments() const;
    static WritableFontData buildCMapFormat4(const std::vector<CMap4Segment>& segments);
    void build();

private:
    Font::Builder& m_fontBuilder;
    CharacterMapping m_mapping;
};

} // namespace ztfont
