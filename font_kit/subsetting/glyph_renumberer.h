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
    std::optional<int> Find(int oldId) const;
    void Clear() { m_newIds.clear(); }

private:
    static constexpr int kNone = -1;
    std::vector<int> m_newIds; ///< By old id.
};

/// Finds and rewrites the references by which a composite glyph names its components.
struct GlyphRenumberer
{
    static bool IsCompositeGlyph(ReadableFontData glyph);
    static size_t CompositeReferenceSize(uint16_t flags);
    /// Where in the glyph its components' ids stand; none for a simple glyph.
    static std::vector<size_t> ComponentIdOffsets(ReadableFontData glyph);
    /// A component that the mapping lacks keeps its id.
    static WritableFontData RenumberGlyph(ReadableFontData glyph, const GlyphMapping& mapping);
    /// Appends the renumbered glyph to `data`.
    static void AppendRenumbered(WritableFontData& data, ReadableFontData glyph, const GlyphMapping& mapping);
};

} // namespace ztfont
