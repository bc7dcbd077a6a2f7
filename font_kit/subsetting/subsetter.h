#pragma once

#include "font_kit/subsetting/glyph_renumberer.h"
#include "font_kit/tables/cmap_table.h"

#include <set>

namespace ztfont {

/// Makes a font of some glyphs of another, which must outlive it. Tables that refer to glyph ids are rebuilt or
/// removed; all others are copied.
class Subsetter
{
public:
    explicit Subsetter(const Font& font);

    /// A glyph's position in the list becomes its id.
    void SetGlyphs(std::vector<int> glyphs);
    /// Records the first `number` of these ids that the font has. The subset's one character map does not depend on it.
    void SetCMaps(const std::vector<CMapTable::CMapId>& ids, size_t number);
    void SetRemoveTables(std::set<Tag> tags) { m_removedTables = std::move(tags); }

    /// Throws FontError for a damaged font.
    Font::Builder Subset() const;

    const std::vector<int>& GlyphPermutationTable() const { return m_glyphs; }
    const GlyphMapping& GetInverseMapping() const { return m_inverseMapping; }
    const std::vector<CMapTable::CMapId>& CMapId() const { return m_cmapIds; }

private:
    const Font& m_font;
    std::vector<int> m_glyphs;
    GlyphMapping m_inverseMapping;
    std::vector<CMapTable::CMapId> m_cmapIds;
    std::set<Tag> m_removedTables;
};

} // namespace ztfont
