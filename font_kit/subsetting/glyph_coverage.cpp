#include "font_kit/subsetting/glyph_coverage.h"

#include "font_kit/subsetting/glyph_renumberer.h"

namespace ztfont::util {

std::optional<CMapTable::CMap> getBestCMap(const CMapTable& table)
{
    const auto groups = table.FirstOfFormat(CMapTable::Format::Groups);
    return groups ? groups : table.FirstOfFormat(CMapTable::Format::Segments);
}

namespace {

/// Marks the glyphs on `pending` and all that they are built from, of the glyphs that the font has, and empties it.
/// `covered` has a flag for each glyph of the font; `read` is given each outline that is looked at.
void touchGlyphs(const GlyphTable& glyphs, std::vector<bool>& covered, std::vector<int>& pending,
                 const PieceReader& read)
{
    // Not recursive: a hostile font can nest components as deep as it has glyphs.
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        // A character or a component that names a glyph beyond the font's count is drawn as glyph 0.
        if (id >= glyphs.GlyphCount() || covered[id])
            continue;
        covered[id] = true;
        const ReadableFontData glyph = glyphs.GetGlyph(id);
        if (read)
            read(glyph);
        GlyphRenumberer::ForEachComponentIdOffset(glyph,
                                                  [&](size_t offset) { pending.push_back(glyph.ReadUShort(offset)); });
    }
}

} // namespace

std::vector<int> getGlyphCoverage(const Font& font, const std::u32string& characters, const PieceReader& read)
{
    const auto cmap = getBestCMap(CMapTable(font));
    if (!cmap || !GlyphTable::IsIn(font))
        return {};

    const GlyphTable glyphs(font);
    std::vector<bool> covered(glyphs.GlyphCount());
    // The glyphs are looked at from the last character's to glyph 0, each with its components before the next.
    std::vector<int> pending = {0};
    pending.reserve(characters.size() + 1);
    for (const char32_t character : characters)
        pending.push_back(cmap->GlyphId(character));
    touchGlyphs(glyphs, covered, pending, read);
    std::vector<int> ids;
    for (int id = 0; id < glyphs.GlyphCount(); ++id) {
        if (covered[id])
            ids.push_back(id);
    }
    return ids;
}

} // namespace ztfont::util
