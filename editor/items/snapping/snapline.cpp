/*
 * Compares the edges and centre of one rectangle with the page's centre and with other rectangles,
 * and keeps one slot per kind of line. Both public overloads turn their input into rectangles plus
 * a list of indices and hand these to the private one, which empties the slots and fills those
 * that match. Drawing then paints the filled slots without looking at any element.
 */
#include "editor/items/snapping/snapline.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/snapping/snap_targets.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// The extent of a line that grows to take in every matching rectangle.
struct Extent
{
    double from;
    double to;
    bool matched = false;

    // The extent starts as the target's own, so the line spans the target and whatever matches it:
    // a target from 100 to 150 and a match from 300 to 340 give 100 to 340.
    void include(double a, double b)
    {
        from = std::min(from, a);
        to = std::max(to, b);
        matched = true;
    }
};

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) < tolerance;
}

} // namespace

void Snapline::update(const QRectF& pageRect, const QRectF& targetRect, const QList<ElementItem*>& others,
                      double toleranceX, double toleranceY)
{
    std::vector<QRectF> rects;
    rects.reserve(others.size());
    for (const ElementItem* item : others)
        rects.push_back(item->element()->sceneRect());
    std::vector<int> all(rects.size());
    std::iota(all.begin(), all.end(), 0);
    update(pageRect, targetRect, rects, all, toleranceX, toleranceY);
}

void Snapline::update(const QRectF& pageRect, const QRectF& targetRect, const SnapTargets& others, double toleranceX,
                      double toleranceY)
{
    // Each line matches an edge or centre, which lie within the other's extent.
    const auto [left, right] = std::minmax({targetRect.left(), targetRect.right()});
    // Given a braced list, std::minmax returns values, so the bindings do not refer to
    // temporaries. It also puts the borders of a rectangle with negative height in order.
    const auto [top, bottom] = std::minmax({targetRect.top(), targetRect.bottom()});
    // United, not intersected: an element far away along x can still share a top edge, and one far
    // away along y a left edge.
    update(pageRect, targetRect, others.rects(),
           SnapTargets::unite(others.meeting(true, left - toleranceX, right + toleranceX),
                              others.meeting(false, top - toleranceY, bottom + toleranceY)),
           toleranceX, toleranceY);
}

void Snapline::update(const QRectF& p, const QRectF& t, const std::vector<QRectF>& others,
                      const std::vector<int>& indices, double toleranceX, double toleranceY)
{
    // Slots are written only on a match, so a line from the last update would otherwise stay.
    clear();
    if (near(p.center().y(), t.center().y(), toleranceY))
        m_lines[kPageHorizontalCentre] = QLineF(p.left(), p.center().y(), p.right(), p.center().y());
    if (near(p.center().x(), t.center().x(), toleranceX))
        m_lines[kPageVerticalCentre] = QLineF(p.center().x(), p.top(), p.center().x(), p.bottom());
    if (others.empty())
        return;

    Extent top{t.left(), t.right()}, middle{t.left(), t.right()}, bottom{t.left(), t.right()};
    Extent left{t.top(), t.bottom()}, centre{t.top(), t.bottom()}, right{t.top(), t.bottom()};
    for (int index : indices) {
        const QRectF& o = others[index];
        // Either border of the other counts: with a tolerance of 1, a target top at 100 matches a
        // top at 100.4 or a bottom at 99.5.
        if (near(o.top(), t.top(), toleranceY) || near(o.bottom(), t.top(), toleranceY))
            top.include(o.left(), o.right());
        if (near(o.center().y(), t.center().y(), toleranceY))
            middle.include(o.left(), o.right());
        if (near(o.bottom(), t.bottom(), toleranceY) || near(o.top(), t.bottom(), toleranceY))
            bottom.include(o.left(), o.right());
        if (near(o.left(), t.left(), toleranceX) || near(o.right(), t.left(), toleranceX))
            left.include(o.top(), o.bottom());
        if (near(o.center().x(), t.center().x(), toleranceX))
            centre.include(o.top(), o.bottom());
        if (near(o.right(), t.right(), toleranceX) || near(o.left(), t.right(), toleranceX))
            right.include(o.top(), o.bottom());
    }
    // The line lies on the target's own coordinate, which may differ from the matched one by
    // almost the tolerance.
    const auto horizontal = [this](Line line, const Extent& e, double y) {
        if (e.matched)
            m_lines[line] = QLineF(e.from, y, e.to, y);
    };
    const auto vertical = [this](Line line, const Extent& e, double x) {
        if (e.matched)
            m_lines[line] = QLineF(x, e.from, x, e.to);
    };
    horizontal(kTop, top, t.top());
    horizontal(kHorizontalCentre, middle, t.center().y());
    horizontal(kBottom, bottom, t.bottom());
    vertical(kLeft, left, t.left());
    vertical(kVerticalCentre, centre, t.center().x());
    vertical(kRight, right, t.right());
}

void Snapline::draw(QPainter* painter, const QRectF&) const
{
    for (const QLineF& line : m_lines) {
        // A default QLineF has both ends at the origin and counts as null, which marks an unused
        // slot.
        if (!line.isNull())
            painter->drawLine(line);
    }
}
