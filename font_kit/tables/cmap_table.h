#pragma once

#include "font_kit/font.h"

#include <algorithm>

namespace ztfont {

/// The "cmap" table: which glyph draws which character.
class CMapTable
{
public:
    struct CMapId
    {
        int platformId = 0;
        int encodingId = 0;
    };
    static constexpr int kWindowsPlatform = 3;
    static constexpr int kWindowsBmpEncoding = 1;
    static constexpr uint32_t kLastBmpCode = 0xFFFF;
    static constexpr uint32_t kLastGlyphId = 0xFFFF;

    enum class Format { Segments = 4, Groups = 12 };

    /// A subtable of one of the two formats that can be read: sorted ranges of character codes.
    class CMap
    {
    public:
        explicit CMap(ReadableFontData data);

        Format GetFormat() const { return m_format; }
        /// 0 for a character that the font lacks.
        int GlyphId(uint32_t code) const;
        /// Visits each code up to U+FFFF that a range covers, once and in ascending order, with the glyph that
        /// GlyphId() gives it.
        template <class Visit>
        void ForEachBmpCode(Visit&& visit) const;

    private:
        /// The fields of one range that the glyph of each of its codes depends on, read once.
        struct Range
        {
            uint32_t firstCode = 0;
            uint32_t lastCode = 0;
            /// Format 12: the glyph of the first code.
            uint32_t startGlyphId = 0;
            /// Format 4: what is added to the code or to the glyph read, and where that glyph is read.
            uint16_t delta = 0;
            uint16_t rangeOffset = 0;
            size_t rangeOffsetField = 0;
        };

        /// Whether the ranges follow each other, as GlyphId() assumes.
        bool RangesInOrder() const;
        uint32_t FirstCode(size_t range) const;
        uint32_t LastCode(size_t range) const;
        Range RangeAt(size_t range) const;
        int GlyphIdInRange(const Range& range, uint32_t code) const;

        ReadableFontData m_data;
        Format m_format;
        size_t m_rangeCount;
    };

    /// A font without the table has no subtables.
    explicit CMapTable(const Font& font);

    bool Has(CMapId id) const;
    std::optional<CMap> FirstOfFormat(Format format) const;

private:
    std::vector<ReadableFontData> m_records;
    ReadableFontData m_data;
};

template <class Visit>
void CMapTable::CMap::ForEachBmpCode(Visit&& visit) const
{
    // Where a damaged table's ranges are out of order or overlap, GlyphId() decides code by code, so that a visit
    // never tells another glyph than a lookup does.
    if (!RangesInOrder()) {
        for (uint32_t code = 0; code <= kLastBmpCode; ++code) {
            if (const int glyphId = GlyphId(code))
                visit(static_cast<int>(code), glyphId);
        }
        return;
    }

    uint32_t code = 0;
    for (size_t index = 0; index < m_rangeCount && code <= kLastBmpCode; ++index) {
        const Range range = RangeAt(index);
        const uint32_t last = std::min(range.lastCode, kLastBmpCode);
        code = std::max(code, range.firstCode);
        if (m_format == Format::Groups) {
            // The glyphs of a group follow each other, as GlyphIdInRange() counts them.
            for (uint64_t glyphId = range.startGlyphId + (code - range.firstCode); code <= last; ++code, ++glyphId)
                visit(static_cast<int>(code), glyphId <= kLastGlyphId ? static_cast<int>(glyphId) : 0);
        } else {
            for (; code <= last; ++code)
                visit(static_cast<int>(code), GlyphIdInRange(range, code));
        }
    }
}

} // namespace ztfont
