#pragma once

#include "tests/support/qt/screenshots.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace test_support {

/// The grey of a control's lit ink: its letters, glyph, handle or chip, lighter than all but a few of its pixels. A
/// disabled control shows it dimmed on the editor's dark panels; one that keeps its enabled look keeps it lit.
inline int litInk(const QImage& picture)
{
    constexpr double kShareAbove = 0.02;
    std::vector<int> greys;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            greys.push_back(qGray(picture.pixel(x, y)));
    }
    if (greys.empty())
        return 0;
    const auto at = greys.begin() + int((greys.size() - 1) * (1 - kShareAbove));
    std::nth_element(greys.begin(), at, greys.end());
    return *at;
}

/// How much darker a disabled control's lit ink is than the enabled one's, at least.
constexpr int kDimmed = 16;

/// Each of `parts` as `window` shows it, with what their parents draw over them.
inline QMap<QWidget*, QImage> shownParts(QWidget& window, const QList<QWidget*>& parts)
{
    const QImage shown = grab(window);
    QMap<QWidget*, QImage> each;
    for (QWidget* part : parts)
        each[part] = shown.copy(QRect(part->mapTo(&window, QPoint(0, 0)), part->size()));
    return each;
}

} // namespace test_support
