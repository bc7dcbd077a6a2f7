/*
 * Copies glyph outlines and patches component ids in place through a table indexed by old id. Ids
 * have the same width before and after, so a copy is as long as its source.
 */
#include "font_kit/subsetting/glyph_renumberer.h"

namespace ztfont {

GlyphMapping::GlyphMapping(std::initializer_list<std::pair<int, int>> ids)
{
    for (const auto& [oldId, newId] : ids)
        Add(oldId, newId);
}

void GlyphMapping::Add(int oldId, int newId)
{
    if (oldId < 0)
        return;
    // Growth fills the ids passed over with kNone: adding 5 to an empty mapping leaves 0 to 4
    // absent for Find().
    if (static_cast<size_t>(oldId) >= m_newIds.size())
        m_newIds.resize(oldId + 1, kNone);
    m_newIds[oldId] = newId;
}

bool GlyphRenumberer::IsCompositeGlyph(ReadableFontData glyph)
{
    return glyph.Length() > 0 && glyph.ReadShort(0) < 0;
}

size_t GlyphRenumberer::CompositeReferenceSize(uint16_t flags)
{
    const size_t untransformed = flags & ArgumentsAreWords ? 8 : 6;
    if (flags & HasScale)
        return untransformed + 2;
    if (flags & HasXAndYScale)
        return untransformed + 4;
    return flags & HasTwoByTwo ? untransformed + 8 : untransformed;
}

WritableFontData GlyphRenumberer::RenumberGlyph(ReadableFontData glyph, const GlyphMapping& mapping)
{
    WritableFontData copy;
    AppendRenumbered(copy, glyph, mapping);
    return copy;
}

void GlyphRenumberer::AppendRenumbered(WritableFontData& data, ReadableFontData glyph, const GlyphMapping& mapping)
{
    // Component offsets count from the glyph's own start, so what `data` already held is added:
    // offset 12 after 100 bytes is 112.
    const size_t start = data.Length();
    data.AppendBytes(glyph.Bytes());
    ForEachComponentIdOffset(glyph, [&](size_t offset) {
        if (const auto newId = mapping.Find(glyph.ReadUShort(offset)))
            data.WriteUShort(start + offset, *newId);
    });
}

} // namespace ztfont
