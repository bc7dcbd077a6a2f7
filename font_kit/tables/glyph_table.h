#pragma once

#include "font_kit/font.h"

#include <vector>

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
    ReadableFontData m_outlines;
    bool m_hasLongOffsets;
    int m_glyphCount;
    /// Where each glyph starts in "glyf", and after them where the last one ends: read from "loca" once, since a subset
    /// looks up thousands of glyphs.
    std::vector<size_t> m_offsets;
};

} // namespace ztfont
