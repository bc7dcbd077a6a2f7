#include "font_kit/tables/glyph_table.h"

#include <utility>

namespace ztfont {

bool GlyphTable::IsIn(const Font& font)
{
    return font.GetTable(tag::kGlyf) && font.GetTable(tag::kLoca);
}

GlyphTable::GlyphTable(const Font& font)
    : m_outlines(font.RequireTable(tag::kGlyf))
    , m_locations(font.RequireTable(tag::kLoca))
    , m_hasLongOffsets(font.RequireTable(tag::kHead).ReadShort(field::kHeadIndexToLocFormat) != 0)
    , m_glyphCount(font.RequireTable(tag::kMaxp).ReadUShort(field::kMaxpNumGlyphs))
{
    // Glyphs that cannot overlap bound the work and the size of a subset by the size of the font.
    size_t end = 0;
    for (int glyphId = 0; m_glyphCount > 0 && glyphId <= m_glyphCount; ++glyphId) {
        const size_t start = std::exchange(end, GlyphOffset(glyphId));
        if (end < start || end > m_outlines.Length())
            throw FontError("a glyph lies outside the outlines or before the glyph ahead of it");
    }
}

ReadableFontData GlyphTable::GetGlyph(int glyphId) const
{
    if (glyphId < 0 || glyphId >= m_glyphCount)
        return {};
    const size_t start = GlyphOffset(glyphId);
    return m_outlines.Slice(0, GlyphOffset(glyphId + 1)).Slice(start);
}

size_t GlyphTable::GlyphOffset(size_t glyphId) const
{
    return m_hasLongOffsets ? m_locations.ReadULong(4 * glyphId) : 2 * size_t{m_locations.ReadUShort(2 * glyphId)};
}

} // namespace ztfont
