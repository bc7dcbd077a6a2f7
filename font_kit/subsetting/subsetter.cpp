/*
 * Builds the subset in two passes over one builder: the table subsetters go first, then the
 * source's tables are copied except those removed or rebuilt. SetGlyphs() has to come before
 * Subset(), as the table subsetters read the glyph list and its inverse back through this object.
 */
#include "font_kit/subsetting/subsetter.h"

#include "font_kit/subsetting/table_subsetters.h"

#include <algorithm>

namespace ztfont {

Subsetter::Subsetter(const Font& font)
    : m_font(font)
{}

void Subsetter::SetGlyphs(std::vector<int> glyphs)
{
    m_glyphs = std::move(glyphs);
    // Without this, glyphs of an earlier list would still be found.
    m_inverseMapping.Clear();
    if (!m_glyphs.empty())
        m_inverseMapping.Reserve(*std::max_element(m_glyphs.begin(), m_glyphs.end()) + 1);
    // A glyph listed twice keeps its last position: {0, 7, 7} maps 7 to 2.
    for (size_t newId = 0; newId < m_glyphs.size(); ++newId)
        m_inverseMapping.Add(m_glyphs[newId], static_cast<int>(newId));
}

void Subsetter::SetCMaps(const std::vector<CMapTable::CMapId>& ids, size_t number)
{
    const CMapTable table(m_font);
    for (const CMapTable::CMapId& id : ids) {
        if (m_cmapIds.size() < number && table.Has(id))
            m_cmapIds.push_back(id);
    }
}

Font::Builder Subsetter::Subset() const
{
    Font::Builder builder(m_font.GetVersion());
    for (const Tag updated : {tag::kHhea, tag::kMaxp})
        builder.NewTableBuilder(updated, WritableFontData(m_font.RequireTable(updated)));

    const HorizontalMetricsTableSubsetter metrics;
    const PostScriptTableSubsetter names;
    const GlyphTableSubsetter outlines;
    const RenumberingCMapTableSubsetter characters;
    const TableSubsetter* const tableSubsetters[] = {&metrics, &names, &outlines, &characters};

    // Starting from the removed tables keeps them out of the copying, but does not stop a table
    // subsetter from building one of them.
    std::set<Tag> notCopied = m_removedTables;
    for (const TableSubsetter* tableSubsetter : tableSubsetters) {
        if (tableSubsetter->Subset(*this, m_font, builder))
            notCopied.merge(tableSubsetter->TagsHandled());
    }
    for (const auto& [tag, table] : m_font.GetTableMap()) {
        if (notCopied.count(tag) == 0)
            builder.NewTableBuilder(tag, WritableFontData(table));
    }
    return builder;
}

} // namespace ztfont
