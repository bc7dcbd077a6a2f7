#include "font_kit/tables/glyph_table.h"

#include <utility>

namespace ztfont {

bool GlyphTable::IsIn(const Font& font)
{
    return font.GetTable(tag::kGlyf) && font.GetTable(tag::kLoca);
}

GlyphTable::GlyphTable(const Font& font)
    : m_outlines(font.RequireTable(tag::kGlyf))
    , m_hasLongOffsets(font.RequireTable(tag::kHead).ReadShort(field::kHeadIndexToLocFormat) != 0)
    , m_glyphCount(font.RequireTable(tag::kMaxp).ReadUShort(field::kMaxpNumGlyphs))
{
    if (m_glyphCount == 0)
        return;
    const ReadableFontData locations = font.RequireTable(tag::kLoca);
    m_offsets.reserve(m_glyphCount + 1);
    // Glyphs that cannot overlap bound the work and the size of a subset by the size of the font.
    size_t end = 0;
    for (int glyphId = 0; glyphId <= m_glyphCount; ++glyphId) {
        const size_t start = std::exchange(end, m_hasLongOffsets ? locations.ReadULong(4 * glyphId)
                                                                 : 2 * size_t{locations.ReadUShort(2 * glyphId)});
        if (end < start || end > m_outlines.Length())
            throw FontError("a glyph lies outside the outlines or before the glyph ahead of it");
        m_offsets.push_back(end);
    }
}

ReadableFontData GlyphTable::GetGlyph(int glyphId) const
{
    if (glyphId < 0 || glyphId >= m_glyphCount)
        return {};
    return m_outlines.Slice(m_offsets[glyphId], m_offsets[glyphId + 1] - m_offsets[glyphId]);
}

} // namespace ztfont
