#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>

#include <array>
#include <vector>

class ElementItem;
class SnapTargets;
class QPainter;

/// The lines along which the moving rectangle's edges or centre meet the page's centre lines or other elements.
class Snapline
{
public:
    enum Line {
        kPageHorizontalCentre,
        kPageVerticalCentre,
        kTop,
        kHorizontalCentre,
        kBottom,
        kLeft,
        kVerticalCentre,
        kRight,
        kLineCount
    };

    /// Comparisons are strict: a distance equal to the tolerance does not count.
    void update(const QRectF& pageRect, const QRectF& targetRect, const QList<ElementItem*>& others, double toleranceX,
                double toleranceY);
    /// The same over a drag's targets.
    void update(const QRectF& pageRect, const QRectF& targetRect, const SnapTargets& others, double toleranceX,
                double toleranceY);
    void clear() { m_lines.fill(QLineF()); }
    void draw(QPainter* painter, const QRectF& exposed) const;

    /// Null when it does not show.
    const QLineF& line(Line which) const { return m_lines[which]; }

private:
    /// Over the rectangles at `indices`, which hold all that meet the target's extent, reached out by the
    /// tolerances, along either axis.
    void update(const QRectF& pageRect, const QRectF& targetRect, const std::vector<QRectF>& others,
                const std::vector<int>& indices, double toleranceX, double toleranceY);

    std::array<QLineF, kLineCount> m_lines;
};
