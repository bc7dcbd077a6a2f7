#pragma once

#include "font_kit/font.h"

namespace ztfont {

/// From character code to glyph id.
using CharacterMapping = std::map<int, int>;

/// The characters are too many and too scattered for the 16-bit length of a format-4 subtable.
struct CMapOverflow : FontError
{
    using FontError::FontError;
};

/// Writes a "cmap" table whose one subtable has format 4 and the Windows Unicode id.
class CMapTableBuilder
{
public:
    /// A run of consecutive character codes.
    struct CMap4Segment
    {
        int startCode = 0;
        int endCode = 0;
        std::vector<int> glyphIds;
    };

    CMapTableBuilder(Font::Builder& fontBuilder, CharacterMapping mapping);

    /// In ascending order; the last one ends at U+FFFF.
    std::vector<CMap4Segment> getFormat4Segments() const;
    static WritableFontData buildCMapFormat4(const std::vector<CMap4Segment>& segments);
    void build();

private:
    Font::Builder& m_fontBuilder;
    CharacterMapping m_mapping;
};

} // namespace ztfont
