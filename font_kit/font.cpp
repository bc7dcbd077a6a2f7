/*
 * Looks up the tables of a font and gathers those of a new one. A builder owns its tables' bytes,
 * while the font made from it holds views of them.
 */
#include "font_kit/font.h"

namespace ztfont {

Font::Font(uint32_t version, TableMap tables)
    : m_version(version)
    , m_tables(std::move(tables))
{}

std::optional<ReadableFontData> Font::GetTable(Tag tag) const
{
    const auto table = m_tables.find(tag);
    return table == m_tables.end() ? std::nullopt : std::optional(table->second);
}

ReadableFontData Font::RequireTable(Tag tag) const
{
    if (const auto table = GetTable(tag))
        return *table;
    throw FontError("a required table is missing");
}

Font::Builder::Builder(uint32_t version)
    : m_version(version)
{}

void Font::Builder::NewTableBuilder(Tag tag, WritableFontData data)
{
    // The first data given for a tag wins; later data is dropped.
    m_tables.try_emplace(tag, std::move(data));
}

Font Font::Builder::Build() const&
{
    TableMap tables;
    // Changing a table afterwards can move its bytes and leave the font's view dangling.
    for (const auto& [tag, data] : m_tables)
        tables.emplace(tag, data.View());
    return {m_version, std::move(tables)};
}

} // namespace ztfont
