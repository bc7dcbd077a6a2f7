#pragma once

#include "font_kit/font_data.h"

#include <map>
#include <optional>

namespace ztfont {

using Tag = uint32_t;

constexpr Tag MakeTag(const char (&name)[5])
{
    return Tag(name[0]) << 24 | Tag(name[1]) << 16 | Tag(name[2]) << 8 | Tag(name[3]);
}

namespace tag {
constexpr Tag kCmap = MakeTag("cmap");
constexpr Tag kGlyf = MakeTag("glyf");
constexpr Tag kHead = MakeTag("head");
constexpr Tag kHhea = MakeTag("hhea");
constexpr Tag kHmtx = MakeTag("hmtx");
constexpr Tag kLoca = MakeTag("loca");
constexpr Tag kMaxp = MakeTag("maxp");
constexpr Tag kName = MakeTag("name");
constexpr Tag kPost = MakeTag("post");
} // namespace tag

/// The offsets of the single fields that are used of tables which are otherwise copied.
namespace field {
constexpr size_t kHeadChecksumAdjustment = 8;
constexpr size_t kHeadIndexToLocFormat = 50;
constexpr size_t kHheaAdvanceWidthMax = 10;
constexpr size_t kHheaNumberOfHMetrics = 34;
constexpr size_t kMaxpNumGlyphs = 4;
} // namespace field

/// The tables of one font, as views into the bytes of its file.
class Font
{
public:
    class Builder;
    using TableMap = std::map<Tag, ReadableFontData>;

    Font(uint32_t version, TableMap tables);

    /// The first four bytes of the font, which tell the kind of its outlines.
    uint32_t GetVersion() const { return m_version; }
    const TableMap& GetTableMap() const { return m_tables; }
    std::optional<ReadableFontData> GetTable(Tag tag) const;
    /// Throws FontError when the font lacks the table.
    ReadableFontData RequireTable(Tag tag) const;

private:
    uint32_t m_version;
    TableMap m_tables;
};

/// Collects the tables of a new font.
class Font::Builder
{
public:
    explicit Builder(uint32_t version);

    /// A table that is there already stays as it is.
    void NewTableBuilder(Tag tag, WritableFontData data);
    WritableFontData& GetTableBuilder(Tag tag) { return m_tables.at(tag); }

    /// The font borrows its tables from this builder.
    Font Build() const&;
    Font Build() const&& = delete;

private:
    uint32_t m_version;
    std::map<Tag, WritableFontData> m_tables;
};

} // namespace ztfont
