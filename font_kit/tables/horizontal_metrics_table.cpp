/*
 * Reads advance widths and left side bearings from a font's tables, and writes them in the same
 * compact form. A run of equal widths at the end is stored once, so the reader needs the count in
 * hhea to tell where full records stop and lone bearings begin. The builder writes the metrics and
 * that count together.
 */
#include "font_kit/tables/horizontal_metrics_table.h"

#include <algorithm>

namespace ztfont {

HorizontalMetricsTable::HorizontalMetricsTable(const Font& font)
    : m_data(font.RequireTable(tag::kHmtx))
    , m_longMetricCount(font.RequireTable(tag::kHhea).ReadUShort(field::kHheaNumberOfHMetrics))
    , m_glyphCount(font.RequireTable(tag::kMaxp).ReadUShort(field::kMaxpNumGlyphs))
{
    // GetMetric() takes the shared width from the record at count - 1, which a count of zero would
    // put before the table.
    if (m_longMetricCount == 0)
        throw FontError("the font has no advance widths");
}

LongHorMetric HorizontalMetricsTable::GetMetric(int glyphId) const
{
    if (glyphId < 0 || glyphId >= m_glyphCount)
        return {};
    // With two long metrics of four bytes each, glyph 3 takes its width from byte 4 and its
    // bearing from byte 10.
    if (glyphId < m_longMetricCount)
        return {m_data.ReadUShort(4 * glyphId), m_data.ReadShort(4 * glyphId + 2)};
    // The glyphs after the long metrics share the last width, and store their bearings alone.
    return {m_data.ReadUShort(4 * (m_longMetricCount - 1)),
            m_data.ReadShort(4 * m_longMetricCount + 2 * (glyphId - m_longMetricCount))};
}

HorizontalMetricsTableBuilder::HorizontalMetricsTableBuilder(Font::Builder& fontBuilder,
                                                             std::vector<LongHorMetric> metrics)
    : m_fontBuilder(fontBuilder)
    , m_metrics(std::move(metrics))
{}

void HorizontalMetricsTableBuilder::build()
{
    if (m_metrics.empty())
        return;

    // Widths 500, 600, 600, 600 leave a count of 2: the last record kept carries the width that
    // the rest share.
    size_t longMetricCount = m_metrics.size();
    while (longMetricCount > 1 && m_metrics[longMetricCount - 2].advanceWidth == m_metrics.back().advanceWidth)
        --longMetricCount;

    WritableFontData data;
    data.Reserve(2 * (longMetricCount + m_metrics.size()));
    int advanceWidthMax = 0;
    for (size_t i = 0; i < m_metrics.size(); ++i) {
        if (i < longMetricCount)
            data.AppendUShort(m_metrics[i].advanceWidth);
        data.AppendUShort(m_metrics[i].leftSideBearing);
        advanceWidthMax = std::max(advanceWidthMax, m_metrics[i].advanceWidth);
    }
    m_fontBuilder.NewTableBuilder(tag::kHmtx, std::move(data));

    WritableFontData& header = m_fontBuilder.GetTableBuilder(tag::kHhea);
    header.WriteUShort(field::kHheaNumberOfHMetrics, longMetricCount);
    header.WriteUShort(field::kHheaAdvanceWidthMax, advanceWidthMax);
}

} // namespace ztfont
