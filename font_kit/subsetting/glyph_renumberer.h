#pragma once

#include "font_kit/font_data.h"

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace ztfont {

/// From a glyph's id in the source font to its id in the subset.
class GlyphMapping
{
public:
    GlyphMapping() = default;
    GlyphMapping(std::initializer_list<std::pair<int, int>> ids);

    void Add(int oldId, int newId);
    /// Makes room for the old ids below `idCount` at once.
    void Reserve(int idCount)
    {
        if (idCount > 0 && static_cast<size_t>(idCount) > m_newIds.size())
            m_newIds.resize(idCount, kNone);
    }
    std::optional<int> Find(int oldId) const
    {
        if (oldId < 0 || static_cast<size_t>(oldId) >= m_newIds.size() || m_newIds[oldId] == kNone)
            return std::nullopt;
        return m_newIds[oldId];
    }
    void Clear() { m_newIds.clear(); }

private:
    static constexpr int kNone = -1;
    std::vector<int> m_newIds; ///< By old id.
};

/// Finds and rewrites the references by which a composite glyph names its components.
struct GlyphRenumberer
{
    static constexpr size_t kGlyphHeaderSize = 10;
    enum ComponentFlag : uint16_t {
        ArgumentsAreWords = 0x0001,
        HasScale = 0x0008,
        MoreComponents = 0x0020,
        HasXAndYScale = 0x0040,
        HasTwoByTwo = 0x0080,
    };

    static bool IsCompositeGlyph(ReadableFontData glyph);
    static size_t CompositeReferenceSize(uint16_t flags);
    /// Calls `visit(offset)` for each place in the glyph where a component's id stands, in order; never for a simple
    /// glyph.
    template <class Visit>
    static void ForEachComponentIdOffset(ReadableFontData glyph, Visit&& visit);
    /// A component that the mapping lacks keeps its id.
    static WritableFontData RenumberGlyph(ReadableFontData glyph, const GlyphMapping& mapping);
    /// Appends the renumbered glyph to `data`.
    static void AppendRenumbered(WritableFontData& data, ReadableFontData glyph, const GlyphMapping& mapping);
};

template <class Visit>
void GlyphRenumberer::ForEachComponentIdOffset(ReadableFontData glyph, Visit&& visit)
{
    size_t record = kGlyphHeaderSize;
    for (bool more = IsCompositeGlyph(glyph); more;) {
        const uint16_t flags = glyph.ReadUShort(record);
        visit(record + 2);
        record += glyph.Slice(record, CompositeReferenceSize(flags)).Length();
        more = flags & MoreComponents;
    }
}

} // namespace ztfont
