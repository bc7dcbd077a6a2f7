#pragma once

#include "font_kit/font_data.h"

#include <string_view>

namespace ztfont {

/// The "post" table: PostScript settings and glyph names. Names are views into the font's data; what reads them throws
/// FontError where they run past the table's end.
class PostScriptTable
{
public:
    static constexpr int32_t kVersion1 = 0x00010000;
    static constexpr int32_t kVersion2 = 0x00020000;

    explicit PostScriptTable(ReadableFontData data);

    ReadableFontData Header() const { return m_header; }
    int32_t GetVersion() const { return m_header.ReadFixed(0); }
    int32_t GetItalicAngle() const { return m_header.ReadFixed(4); }
    int GetUnderlinePosition() const { return m_header.ReadShort(8); }
    uint32_t IsFixedPitchRaw() const { return m_header.ReadULong(12); }
    bool GetIsFixedPitch() const { return IsFixedPitchRaw() != 0; }
    uint32_t GetMinMemType42() const { return m_header.ReadULong(16); }
    uint32_t GetMaxMemType42() const { return m_header.ReadULong(20); }
    uint32_t GetMinMemType1() const { return m_header.ReadULong(24); }
    uint32_t GetMaxMemType1() const { return m_header.ReadULong(28); }

    /// -1 for a version that names no glyphs.
    int GetNumberOfGlyphs() const;
    /// Empty for a glyph that the table does not have.
    std::string_view GlyphName(int glyphId) const;
    /// The names of these glyphs, in their order, as GlyphName() answers them.
    std::vector<std::string_view> GlyphNames(const std::vector<int>& glyphIds) const;
    /// The font's own names, in the order of their indices.
    std::vector<std::string_view> GetNames() const;

private:
    /// The font's own names, from the bytes after the name indices.
    class Names;

    ReadableFontData m_data;
    ReadableFontData m_header;
};

/// Writes a "post" table: another table's header, and as version 2 the glyph names, if it is given any.
class PostScriptTableBuilder
{
public:
    void initV1From(const PostScriptTable& table) { m_header = table.Header(); }
    void setNames(std::vector<std::string_view> names) { m_names = std::move(names); }
    WritableFontData build() const;

private:
    ReadableFontData m_header;
    std::vector<std::string_view> m_names;
};

} // namespace ztfont
