#pragma once

#include "font_kit/font.h"

namespace ztfont {

struct LongHorMetric
{
    int advanceWidth = 0;
    int leftSideBearing = 0;
};

/// The "hmtx" table.
class HorizontalMetricsTable
{
public:
    explicit HorizontalMetricsTable(const Font& font);

    /// Zeros for an id that the font does not have.
    LongHorMetric GetMetric(int glyphId) const;

private:
    ReadableFontData m_data;
    int m_longMetricCount;
    int m_glyphCount;
};

/// Writes "hmtx", and its count and maximum into "hhea", which the font builder must hold already.
class HorizontalMetricsTableBuilder
{
public:
    HorizontalMetricsTableBuilder(Font::Builder& fontBuilder, std::vector<LongHorMetric> metrics);

    void build();

private:
    Font::Builder& m_fontBuilder;
    std::vector<LongHorMetric> m_metrics;
};

} // namespace ztfont
