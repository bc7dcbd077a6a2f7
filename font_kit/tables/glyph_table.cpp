/*
 * Checks all glyph locations once, on construction, so that GetGlyph() can cut an outline out of
 * the table with two unchecked reads.
 */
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
    // m_locations stays empty here; GetGlyph() turns down all ids before it would read there.
    if (m_glyphCount == 0)
        return;
    const size_t entrySize = m_hasLongOffsets ? 4 : 2;
    m_locations = font.RequireTable(tag::kLoca).Slice(0, (static_cast<size_t>(m_glyphCount) + 1) * entrySize);
    // Glyphs that cannot overlap bound the work and the size of a subset by the size of the font.
    const auto inOrder = [this](auto location) {
        size_t end = 0;
        bool ascending = true;
        for (int glyphId = 0; glyphId <= m_glyphCount; ++glyphId) {
            // Compares each location with the one before: 0, 12, 12, 32 passes with an empty
            // second glyph, 0, 20, 12 fails. In ascending order the last is the largest, so it
            // alone is held against the length.
            const size_t start = std::exchange(end, location(glyphId));
            ascending &= start <= end;
        }
        return ascending && end <= m_outlines.Length();
    };
    if (!(m_hasLongOffsets ? inOrder([this](int id) { return LongLocation(id); })
                           : inOrder([this](int id) { return ShortLocation(id); })))
        throw FontError("a glyph lies outside the outlines or before the glyph ahead of it");
}

ReadableFontData GlyphTable::GetGlyph(int glyphId) const
{
    if (glyphId < 0 || glyphId >= m_glyphCount)
        return {};
    const size_t start = Location(glyphId);
    // The order checked on construction keeps this unsigned difference from wrapping.
    return m_outlines.Slice(start, Location(glyphId + 1) - start);
}

} // namespace ztfont
