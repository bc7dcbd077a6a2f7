#pragma once

#include "font_kit/font_data.h"

#include <unordered_map>

namespace ztfont {

/// From a glyph's id in the source font to its id in the subset.
using GlyphMapping = std::unordered_map<int, int>;

/// Finds and rewrites the references by which a composite glyph names its components.
struct GlyphRenumberer
{
    static bool IsCompositeGlyph(ReadableFontData glyph);
    static size_t CompositeReferenceSize(uint16_t flags);
    /// Where in the glyph its components' ids stand; none for a simple glyph.
    static std::vector<size_t> ComponentIdOffsets(ReadableFontData glyph);
    /// A component that the mapping lacks keeps its id.
    static WritableFontData RenumberGlyph(ReadableFontData glyph, const GlyphMapping& mapping);
};

} // namespace ztfont
