/*
 * Looks up characters in the two readable subtable formats by treating both as numbered ranges of
 * codes. CMapTable keeps the table's records and makes a CMap from the first subtable of a wanted
 * format. A lookup finds the range by binary search, then works out the glyph from that range's
 * fields. The fields are read from the font's bytes on demand, so nothing is decoded ahead.
 */
#include "font_kit/tables/cmap_table.h"

#include <algorithm>

namespace ztfont {
namespace {

constexpr size_t kRecordCountField = 2;
constexpr size_t kFirstRecord = 4;
constexpr size_t kRecordSize = 8;
enum RecordField : size_t { PlatformId = 0, EncodingId = 2, SubtableOffset = 4 };

// Format 4 has four arrays with an entry for each segment, and a reserved word after the first.
constexpr size_t kSegmentCountTimesTwoField = 6;
enum SegmentArray : size_t { EndCodes, StartCodes, IdDeltas, IdRangeOffsets };

size_t SegmentField(SegmentArray array, size_t segment, size_t segmentCount)
{
    // The 2 bytes between 14 and 16 are the reserved word. With three segments, the end code of
    // segment 1 is at 16 and its start code at 16 + 2 * (3 + 1) = 24.
    return (array == EndCodes ? 14 : 16) + 2 * (array * segmentCount + segment);
}

constexpr size_t kGroupCountField = 12;
enum GroupMember : size_t { StartCode, EndCode, StartGlyphId };

size_t GroupField(GroupMember member, size_t group)
{
    return 16 + 12 * group + 4 * member;
}

} // namespace

// A format other than Segments is read as Groups, so the caller has to check it first, as
// FirstOfFormat() does. m_format must stay declared before m_rangeCount, whose initializer reads
// it.
CMapTable::CMap::CMap(ReadableFontData data)
    : m_data(data)
    , m_format(static_cast<Format>(data.ReadUShort(0)))
    , m_rangeCount(m_format == Format::Segments ? data.ReadUShort(kSegmentCountTimesTwoField) / 2
                                                : data.ReadULong(kGroupCountField))
{}

int CMapTable::CMap::GlyphId(uint32_t code) const
{
    // Finds the first range that ends at or after the code; the code may still lie in the gap
    // before it. With ranges 0x20-0x7E and 0xA0-0xFF, 0x80 leads to the second, which starts too
    // late, so the result is 0.
    size_t low = 0;
    size_t high = m_rangeCount;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (LastCode(middle) < code)
            low = middle + 1;
        else
            high = middle;
    }
    return low < m_rangeCount && FirstCode(low) <= code ? GlyphIdInRange(RangeAt(low), code) : 0;
}

bool CMapTable::CMap::RangesInOrder() const
{
    for (size_t range = 0; range < m_rangeCount; ++range) {
        // Ranges may touch but not share a code: 0x41 may follow a range that ends at 0x40, not
        // one that ends at 0x41.
        if (FirstCode(range) > LastCode(range) || (range > 0 && LastCode(range - 1) >= FirstCode(range)))
            return false;
    }
    return true;
}

uint32_t CMapTable::CMap::FirstCode(size_t range) const
{
    return m_format == Format::Segments ? m_data.ReadUShort(SegmentField(StartCodes, range, m_rangeCount))
                                        : m_data.ReadULong(GroupField(StartCode, range));
}

uint32_t CMapTable::CMap::LastCode(size_t range) const
{
    return m_format == Format::Segments ? m_data.ReadUShort(SegmentField(EndCodes, range, m_rangeCount))
                                        : m_data.ReadULong(GroupField(EndCode, range));
}

CMapTable::CMap::Range CMapTable::CMap::RangeAt(size_t range) const
{
    Range fields;
    fields.firstCode = FirstCode(range);
    fields.lastCode = LastCode(range);
    if (m_format == Format::Groups) {
        fields.startGlyphId = m_data.ReadULong(GroupField(StartGlyphId, range));
    } else {
        fields.delta = m_data.ReadUShort(SegmentField(IdDeltas, range, m_rangeCount));
        // The field's own position is kept because the range offset counts from there, not from
        // the start of the subtable.
        fields.rangeOffsetField = SegmentField(IdRangeOffsets, range, m_rangeCount);
        fields.rangeOffset = m_data.ReadUShort(fields.rangeOffsetField);
    }
    return fields;
}

int CMapTable::CMap::GlyphIdInRange(const Range& range, uint32_t code) const
{
    const size_t position = code - range.firstCode;
    if (m_format == Format::Groups) {
        const size_t glyphId = range.startGlyphId + position;
        return glyphId <= kLastGlyphId ? static_cast<int>(glyphId) : 0;
    }
    if (range.rangeOffset == 0)
        return static_cast<uint16_t>(code + range.delta);

    // In many sound fonts the closing segment points outside the table.
    const size_t entry = range.rangeOffsetField + range.rangeOffset + 2 * position;
    const uint16_t glyphId = m_data.Holds(entry, 2) ? m_data.ReadUShort(entry) : 0;
    // An entry of 0 means no glyph. Adding the delta to it would turn a missing character into
    // some other glyph.
    return glyphId == 0 ? 0 : static_cast<uint16_t>(glyphId + range.delta);
}

CMapTable::CMapTable(const Font& font)
{
    if (const auto table = font.GetTable(tag::kCmap)) {
        m_data = *table;
        for (size_t i = 0; i < m_data.ReadUShort(kRecordCountField); ++i)
            m_records.push_back(m_data.Slice(kFirstRecord + i * kRecordSize, kRecordSize));
    }
}

bool CMapTable::Has(CMapId id) const
{
    return std::any_of(m_records.begin(), m_records.end(), [&](ReadableFontData record) {
        return record.ReadUShort(PlatformId) == id.platformId && record.ReadUShort(EncodingId) == id.encodingId;
    });
}

std::optional<CMapTable::CMap> CMapTable::FirstOfFormat(Format format) const
{
    for (const ReadableFontData& record : m_records) {
        // The record's offset counts from the start of the whole table.
        const ReadableFontData subtable = m_data.Slice(record.ReadULong(SubtableOffset));
        if (static_cast<Format>(subtable.ReadUShort(0)) == format)
            return CMap(subtable);
    }
    return std::nullopt;
}

} // namespace ztfont
