#include "font_kit/tables/glyph_table.h"

#include <string_view>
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
    const size_t entrySize = m_hasLongOffsets ? 4 : 2;
    // Read past the bounds check once, since a subset reads tens of thousands.
    const std::string_view locations =
        font.RequireTable(tag::kLoca).Slice(0, (static_cast<size_t>(m_glyphCount) + 1) * entrySize).Bytes();
    const auto location = [&](size_t glyphId) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(locations.data()) + glyphId * entrySize;
        return m_hasLongOffsets ? size_t{bytes[0]} << 24 | size_t{bytes[1]} << 16 | size_t{bytes[2]} << 8 | bytes[3]
                                : 2 * (size_t{bytes[0]} << 8 | bytes[1]);
    };
    m_offsets.reserve(m_glyphCount + 1);
    // Glyphs that cannot overlap bound the work and the size of a subset by the size of the font.
    size_t end = 0;
    for (int glyphId = 0; glyphId <= m_glyphCount; ++glyphId) {
        const size_t start = std::exchange(end, location(glyphId));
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
