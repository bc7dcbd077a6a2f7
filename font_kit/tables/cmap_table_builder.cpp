/*
 * Turns a sorted character mapping into a format 4 subtable and wraps it in a table with a single
 * record. The constructor trims the mapping to 16-bit codes and closes it at U+FFFF,
 * getFormat4Segments() splits it where codes have gaps, and buildCMapFormat4() fills the parallel
 * arrays and joins them. The segments hold iterators into the mapping, so the builder must outlive
 * them.
 */
#include "font_kit/tables/cmap_table_builder.h"

#include "font_kit/font_factory.h"
#include "font_kit/tables/cmap_table.h"

#include <algorithm>
#include <limits>

namespace ztfont {
namespace {

constexpr int kLastCode = CMapTable::kLastBmpCode;
constexpr size_t kSubtableLengthField = 2;

bool AreConsecutive(const CMapTableBuilder::CMap4Segment& segment)
{
    // A segment of one code has no neighbours to compare and counts as consecutive.
    return std::adjacent_find(segment.first, segment.end,
                              [](const auto& mapped, const auto& next) { return next.second != mapped.second + 1; })
           == segment.end;
}

} // namespace

CMapTableBuilder::CMapTableBuilder(Font::Builder& fontBuilder, CharacterMapping mapping)
    : m_fontBuilder(fontBuilder)
    , m_mapping(std::move(mapping))
{
    // The binary search relies on ascending codes. {0x41: 1, 0x1F600: 2} is cut to its first pair
    // and then gets 0xFFFF with glyph 0, since format 4 needs a last segment that ends there.
    const auto beyond = std::upper_bound(m_mapping.begin(), m_mapping.end(), kLastCode,
                                         [](int code, const auto& mapped) { return code < mapped.first; });
    m_mapping.erase(beyond, m_mapping.end());
    if (m_mapping.empty() || m_mapping.back().first != kLastCode)
        m_mapping.emplace_back(kLastCode, 0);
}

std::vector<CMapTableBuilder::CMap4Segment> CMapTableBuilder::getFormat4Segments() const
{
    std::vector<CMap4Segment> segments;
    for (auto mapped = m_mapping.begin(); mapped != m_mapping.end(); ++mapped) {
        // Only gaps in the codes split, not jumps in the glyphs: 0x41, 0x42, 0x44 give two
        // segments. The test for an empty list comes first because the first pair has no
        // predecessor.
        if (segments.empty() || mapped->first != std::prev(mapped)->first + 1)
            segments.push_back({mapped, mapped});
        segments.back().end = std::next(mapped);
    }
    return segments;
}

WritableFontData CMapTableBuilder::buildCMapFormat4(const std::vector<CMap4Segment>& segments)
{
    WritableFontData endCodes, startCodes, idDeltas, idRangeOffsets, glyphIdArray;
    for (const CMap4Segment& segment : segments) {
        endCodes.AppendUShort(segment.endCode());
        startCodes.AppendUShort(segment.startCode());
        // Consecutive glyphs share one delta; others take 2 bytes a code in glyphIdArray. For the
        // second of three segments, with that array still empty, the offset is 6 - 2 + 0 = 4: past
        // its own field and the third.
        if (AreConsecutive(segment)) {
            // May be negative, as 1 - 0x41 = -64. It need only be right modulo 65536, since
            // readers cut the sum to 16 bits.
            idDeltas.AppendUShort(segment.first->second - segment.startCode());
            idRangeOffsets.AppendUShort(0);
        } else {
            // The distance from this field to the segment's first entry in the array that follows the offsets.
            idRangeOffsets.AppendUShort(2 * segments.size() - idRangeOffsets.Length() + glyphIdArray.Length());
            // The array holds final glyph ids, so nothing is to be added.
            idDeltas.AppendUShort(0);
            for (auto mapped = segment.first; mapped != segment.end; ++mapped)
                glyphIdArray.AppendUShort(mapped->second);
        }
    }
    endCodes.AppendUShort(0); // reserved

    WritableFontData subtable;
    subtable.AppendUShort(static_cast<size_t>(CMapTable::Format::Segments));
    subtable.AppendUShort(0); // length
    subtable.AppendUShort(0); // language
    subtable.AppendUShort(2 * segments.size());
    AppendSearchFields(subtable, segments.size(), 2);
    for (const WritableFontData* array : {&endCodes, &startCodes, &idDeltas, &idRangeOffsets, &glyphIdArray})
        subtable.AppendBytes(array->View().Bytes());

    // Each segment takes 8 bytes beside the 16 of header and reserved word, so at most 8189
    // segments fit, fewer with array entries.
    if (subtable.Length() > std::numeric_limits<uint16_t>::max())
        throw CMapOverflow("the character map is too large");
    subtable.WriteUShort(kSubtableLengthField, subtable.Length());
    return subtable;
}

void CMapTableBuilder::build()
{
    WritableFontData table;
    table.AppendUShort(0); // version
    table.AppendUShort(1); // subtables
    table.AppendUShort(CMapTable::kWindowsPlatform);
    table.AppendUShort(CMapTable::kWindowsBmpEncoding);
    // Length() is taken before the field is appended: 8 bytes so far plus its own 4 give 12.
    table.AppendULong(table.Length() + 4); // the subtable follows this field
    table.AppendBytes(buildCMapFormat4(getFormat4Segments()).View().Bytes());
    m_fontBuilder.NewTableBuilder(tag::kCmap, std::move(table));
}

} // namespace ztfont
