/*
 * Rebuilds the tables whose entries are ordered by glyph id or name one, following the order of
 * the subsetter's glyph list. Metrics, names and outlines are fetched by old id and appended in
 * list order, so an entry's position is its new id. The character map goes the other way: it walks
 * the source's codes and looks up each glyph's new id in the inverse mapping.
 */
#include "font_kit/subsetting/table_subsetters.h"

#include "font_kit/subsetting/glyph_coverage.h"
#include "font_kit/subsetting/subsetter.h"
#include "font_kit/tables/glyph_table.h"
#include "font_kit/tables/horizontal_metrics_table.h"
#include "font_kit/tables/postscript_table.h"

#include <limits>

namespace ztfont {

bool HorizontalMetricsTableSubsetter::Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const
{
    if (subsetter.GlyphPermutationTable().empty() || !font.GetTable(tag::kHmtx))
        return false;

    const HorizontalMetricsTable source(font);
    std::vector<LongHorMetric> metrics;
    metrics.reserve(subsetter.GlyphPermutationTable().size());
    for (const int glyphId : subsetter.GlyphPermutationTable())
        metrics.push_back(source.GetMetric(glyphId));
    HorizontalMetricsTableBuilder(builder, std::move(metrics)).build();
    return true;
}

bool PostScriptTableSubsetter::Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const
{
    const auto data = font.GetTable(tag::kPost);
    if (!data)
        return false;

    const PostScriptTable source(*data);
    PostScriptTableBuilder table;
    table.initV1From(source);
    // With a negative count no names are set, and the new table has just what initV1From() took
    // over.
    if (source.GetNumberOfGlyphs() >= 0)
        table.setNames(source.GlyphNames(subsetter.GlyphPermutationTable()));
    builder.NewTableBuilder(tag::kPost, table.build());
    return true;
}

bool GlyphTableSubsetter::Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const
{
    const std::vector<int>& glyphIds = subsetter.GlyphPermutationTable();
    if (glyphIds.empty() || !GlyphTable::IsIn(font))
        return false;
    // The count is stored in 16 bits, so 65535 glyphs are the most, with new ids up to 65534.
    if (glyphIds.size() > std::numeric_limits<uint16_t>::max())
        throw FontError("too many glyphs");

    const GlyphTable source(font);
    WritableFontData outlines;
    WritableFontData locations;
    // Halving loses nothing: short source locations are even, so glyph lengths are too. As source
    // glyphs do not overlap, a list without repeats cannot outgrow what the source's own short
    // offsets reach.
    const auto appendLocation = [&] {
        if (source.HasLongOffsets())
            locations.AppendULong(outlines.Length());
        else
            locations.AppendUShort(outlines.Length() / 2);
    };
    size_t outlinesLength = 0;
    for (const int glyphId : glyphIds)
        outlinesLength += source.GetGlyph(glyphId).Length();
    outlines.Reserve(outlinesLength);
    locations.Reserve((glyphIds.size() + 1) * (source.HasLongOffsets() ? 4 : 2));
    // One location before the first glyph and one after each give a closing entry. Lengths 12, 0
    // and 20 give 0, 12, 12, 32, stored in the short form as 0, 6, 6, 16.
    appendLocation();
    for (const int glyphId : glyphIds) {
        GlyphRenumberer::AppendRenumbered(outlines, source.GetGlyph(glyphId), subsetter.GetInverseMapping());
        appendLocation();
    }
    builder.NewTableBuilder(tag::kGlyf, std::move(outlines));
    builder.NewTableBuilder(tag::kLoca, std::move(locations));
    builder.GetTableBuilder(tag::kMaxp).WriteUShort(field::kMaxpNumGlyphs, glyphIds.size());
    return true;
}

bool RenumberingCMapTableSubsetter::Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const
{
    // An empty mapping still builds a table, with just the U+FFFF entry that the builder adds, so
    // the source's "cmap" is not copied with its old glyph ids.
    CMapTableBuilder(builder, computeMapping(subsetter, font)).build();
    return true;
}

CharacterMapping RenumberingCMapTableSubsetter::computeMapping(const Subsetter& subsetter, const Font& font)
{
    // The subtable that chose the glyphs: where a damaged font's subtables disagree, another would map the characters
    // to glyphs that the subset lacks.
    const auto source = util::getBestCMap(CMapTable(font));
    if (!source)
        return {};

    CharacterMapping mapping;
    const GlyphMapping& newIds = subsetter.GetInverseMapping();
    // Codes come in ascending order and once each, which the builder requires of its mapping. With
    // the glyph list {0, 36}, code 0x41 of glyph 36 becomes the pair (0x41, 1).
    source->ForEachBmpCode([&](int code, int glyphId) {
        // A code of glyph 0 is one that the font lacks, mapped or not.
        if (const auto newId = newIds.Find(glyphId); glyphId != 0 && newId)
            mapping.emplace_back(code, *newId);
    });
    return mapping;
}

} // namespace ztfont
