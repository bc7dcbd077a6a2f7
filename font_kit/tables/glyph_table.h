#pragma once

#include "font_kit/font.h"

namespace ztfont {

/// The outlines in "glyf", found through "loca".
class GlyphTable
{
public:
    static bool IsIn(const Font& font);

    /// Throws FontError unless every glyph lies inside "glyf", behind the one before it.
    explicit GlyphTable(const Font& font);

    /// Empty for a glyph without an outline, and for an id that the font does not have.
    ReadableFontData GetGlyph(int glyphId) const;

    int GlyphCount() const { return m_glyphCount; }

    /// Whether "loca" holds 32-bit offsets rather than halved 16-bit ones.
    bool HasLongOffsets() const { return m_hasLongOffsets; }

private:
    /// Where the glyph starts in "glyf"; for the glyph count, where the last one ends. `glyphId` is at most the count.
    size_t Location(int glyphId) const;
    size_t LongLocation(int glyphId) const;
    size_t ShortLocation(int glyphId) const;

    ReadableFontData m_outlines;
    bool m_hasLongOffsets;
    int m_glyphCount;
    /// The entries of "loca" for the glyph count.
    ReadableFontData m_locations;
};

// These read past the bounds check, which the table's length passed once for all, since a subset reads tens of
// thousands.
inline size_t GlyphTable::LongLocation(int glyphId) const
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(m_locations.Bytes().data()) + 4 * static_cast<size_t>(glyphId);
    return size_t{bytes[0]} << 24 | size_t{bytes[1]} << 16 | size_t{bytes[2]} << 8 | bytes[3];
}

inline size_t GlyphTable::ShortLocation(int glyphId) const
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(m_locations.Bytes().data()) + 2 * static_cast<size_t>(glyphId);
    return 2 * (size_t{bytes[0]} << 8 | bytes[1]);
}

inline size_t GlyphTable::Location(int glyphId) const
{
    return m_hasLongOffsets ? LongLocation(glyphId) : ShortLocation(glyphId);
}

} // namespace ztfont
