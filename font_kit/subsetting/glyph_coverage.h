#pragma once

#include "font_kit/tables/cmap_table.h"
#include "font_kit/tables/glyph_table.h"

#include <string>
#include <vector>

namespace ztfont::util {

/// The first subtable of format 12, else the first of format 4.
std::optional<CMapTable::CMap> getBestCMap(const CMapTable& table);

/// In ascending order, glyph 0 and the glyphs that drawing the characters needs. Empty when the font cannot be subset,
/// because it has no TrueType outlines or no character map that can be read.
std::vector<int> getGlyphCoverage(const Font& font, const std::u32string& characters, const PieceReader& read = {});

} // namespace ztfont::util
