#include "font_kit/subsetting/glyph_renumberer.h"

namespace ztfont {
namespace {

constexpr size_t kGlyphHeaderSize = 10;

enum ComponentFlag : uint16_t {
    ArgumentsAreWords = 0x0001,
    HasScale = 0x0008,
    MoreComponents = 0x0020,
    HasXAndYScale = 0x0040,
    HasTwoByTwo = 0x0080,
};

} // namespace

GlyphMapping::GlyphMapping(std::initializer_list<std::pair<int, int>> ids)
{
    for (const auto& [oldId, newId] : ids)
        Add(oldId, newId);
}

void GlyphMapping::Add(int oldId, int newId)
{
    if (oldId < 0)
        return;
    if (static_cast<size_t>(oldId) >= m_newIds.size())
        m_newIds.resize(oldId + 1, kNone);
    m_newIds[oldId] = newId;
}

std::optional<int> GlyphMapping::Find(int oldId) const
{
    if (oldId < 0 || static_cast<size_t>(oldId) >= m_newIds.size() || m_newIds[oldId] == kNone)
        return std::nullopt;
    return m_newIds[oldId];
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

std::vector<size_t> GlyphRenumberer::ComponentIdOffsets(ReadableFontData glyph)
{
    std::vector<size_t> offsets;
    size_t record = kGlyphHeaderSize;
    for (bool more = IsCompositeGlyph(glyph); more;) {
        const uint16_t flags = glyph.ReadUShort(record);
        offsets.push_back(record + 2);
        record += glyph.Slice(record, CompositeReferenceSize(flags)).Length();
        more = flags & MoreComponents;
    }
    return offsets;
}

WritableFontData GlyphRenumberer::RenumberGlyph(ReadableFontData glyph, const GlyphMapping& mapping)
{
    WritableFontData copy;
    AppendRenumbered(copy, glyph, mapping);
    return copy;
}

void GlyphRenumberer::AppendRenumbered(WritableFontData& data, ReadableFontData glyph, const GlyphMapping& mapping)
{
    const size_t start = data.Length();
    data.AppendBytes(glyph.Bytes());
    for (const size_t offset : ComponentIdOffsets(glyph)) {
        if (const auto newId = mapping.Find(glyph.ReadUShort(offset)))
            data.WriteUShort(start + offset, *newId);
    }
}

} // namespace ztfont
