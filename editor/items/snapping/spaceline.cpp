/*
 * Finds gaps between a moving rectangle and its neighbours that recur elsewhere among them, and
 * draws gaps as lines with arrow heads. The search makes one pass along x and one along y; each
 * takes the gaps beside the rectangle in turn as a reference and looks for equal ones on the same
 * side, on the opposite side and between pairs of neighbours. Matches go to a visitor, which for
 * an update appends them to the stored entries. The pair gaps come from sorted tables in a small
 * static cache that successive searches share, without locking, so searches must stay on one
 * thread.
 */
#include "editor/items/snapping/spaceline.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/item_util.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Gaps wider than this get arrow heads.
constexpr double kArrowGap = 15;
constexpr double kArrowSize = 5;

/// One axis of the search: along x the rectangles' left and right, along y their top and bottom.
struct Axis
{
    bool horizontal;
    double start(const QRectF& r) const { return horizontal ? r.left() : r.top(); }
    double end(const QRectF& r) const { return horizontal ? r.left() + r.width() : r.top() + r.height(); }
};

/// The gaps between every two neighbours on one side, sorted by size, so that each reference gap finds the pairs
/// that match it without visiting all of them.
class PairGaps
{
public:
    // The gap runs from the end of the earlier rectangle to the start of the later, so the list
    // must be in order along the axis. Pairs need not be adjacent: extents 0 to 10, 30 to 40 and
    // 45 to 60 give 20, 35 and 5, sorted to 5, 20, 35.
    PairGaps(const std::vector<QRectF>& rects, const Axis& axis)
        : m_rects(rects)
        , m_horizontal(axis.horizontal)
    {
        const int count = int(rects.size());
        m_pairs.reserve(count * (count - 1) / 2);
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j)
                m_pairs.push_back({axis.start(rects[j]) - axis.end(rects[i]), i, j});
        }
        std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair& a, const Pair& b) { return a.gap < b.gap; });
    }

    /// The table of `rects` along `axis`: one of the last few made, since a drag meets the same neighbours step
    /// after step and a table costs the square of their number.
    static std::shared_ptr<const PairGaps> of(const std::vector<QRectF>& rects, const Axis& axis)
    {
        static std::array<std::shared_ptr<const PairGaps>, 8> made;
        static std::size_t next = 0;
        for (const std::shared_ptr<const PairGaps>& table : made) {
            if (table && table->m_horizontal == axis.horizontal && table->madeOf(rects))
                return table;
        }
        auto table = std::make_shared<const PairGaps>(rects, axis);
        // The slots are reused in turn, so the ninth table replaces the first. One search asks for
        // four tables, two per axis.
        made[next++ % made.size()] = table;
        return table;
    }

    /// The pairs whose gap lies within `tolerance` of `gap`, in the order of the list (i, then j).
    std::vector<std::pair<int, int>> near(double gap, double tolerance) const
    {
        // Strict at both ends: for a gap of 20 and a tolerance of 1, 19 and 21 stay out while 19.5
        // and 20.9 are found. The bounds just narrow the range; the comparison of the difference
        // in the loop decides, as rounding can make the two disagree at the border.
        const auto from = std::upper_bound(m_pairs.begin(), m_pairs.end(), gap - tolerance,
                                           [](double value, const Pair& pair) { return value < pair.gap; });
        std::vector<std::pair<int, int>> found;
        for (auto it = from; it != m_pairs.end() && it->gap < gap + tolerance; ++it) {
            if (std::abs(it->gap - gap) < tolerance)
                found.emplace_back(it->i, it->j);
        }
        // The table is sorted by size, so the list order has to be restored; it also keeps the
        // result independent of how the sort left equal gaps.
        std::sort(found.begin(), found.end());
        return found;
    }

    /// Exactly, where QRectF's == forgives small differences.
    bool madeOf(const std::vector<QRectF>& rects) const
    {
        // With both ends given, std::equal also rejects lists of different lengths.
        return std::equal(
            m_rects.begin(), m_rects.end(), rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) {
                return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
            });
    }

    // The indices come from near(), so `rects` must equal the list that the table was made of.
    double gap(const std::vector<QRectF>& rects, const Axis& axis, int i, int j) const
    {
        return axis.start(rects[j]) - axis.end(rects[i]);
    }

private:
    struct Pair
    {
        // Negative when the two overlap along the axis.
        double gap;
        int i;
        int j;
    };
    // A copy, since the cached table outlives the caller's list and needs the rectangles to
    // recognise the same neighbours again.
    const std::vector<QRectF> m_rects;
    const bool m_horizontal;
    std::vector<Pair> m_pairs;
};

std::vector<QRectF> rectsOf(const QList<ElementItem*>& items)
{
    std::vector<QRectF> rects;
    rects.reserve(items.size());
    for (const ElementItem* item : items)
        rects.push_back(item->element()->sceneRect());
    return rects;
}

/// One pass of the search, along x or along y.
class Pass
{
public:
    Pass(const QRectF& rect, const std::vector<QRectF>& before, const std::vector<QRectF>& after, const Axis& axis,
         double tolerance, const Spaceline::Visit& visit)
        : m_rect(rect)
        , m_before(before)
        , m_after(after)
        , m_axis(axis)
        , m_tolerance(tolerance)
        , m_beforePairs(PairGaps::of(before, axis))
        , m_afterPairs(PairGaps::of(after, axis))
        , m_visit(visit)
    {}

    // Handles the gaps before the rectangle first, then those after it that are not close to a gap
    // already taken. Each reference that finds a match is reported after its matches, so a group
    // of equal gaps arrives together and ends with its marker.
    void run()
    {
        const int beforeKind = m_axis.horizontal ? SpacingEntry::kLeft : SpacingEntry::kAbove;
        const int afterKind = m_axis.horizontal ? SpacingEntry::kRight : SpacingEntry::kBelow;
        const int beforeCount = int(m_before.size());
        const int afterCount = int(m_after.size());
        std::vector<SpacingEntry> found;
        for (int p = 0; p < beforeCount; ++p) {
            const double g = gapBefore(p);
            // A gap close to an earlier reference was already compared with it, and would report
            // the same group twice.
            if (isHandled(g))
                continue;
            m_handled.push_back(g);
            found.clear();
            // Starts past p: had an earlier neighbour been a reference with a gap this close, p
            // would have been skipped above.
            for (int q = p + 1; q < beforeCount; ++q)
                addIfNear(found, g, gapBefore(q), m_before[q], m_rect, SpacingEntry::kSameSide, m_before[p]);
            addPairs(found, g, m_before, *m_beforePairs, beforeKind, m_before[p]);
            for (const QRectF& q : m_after)
                addIfNear(found, g, gapAfterOf(q), m_rect, q, afterKind, m_before[p]);
            addPairs(found, g, m_after, *m_afterPairs, afterKind, m_before[p]);
            finish(found, m_before[p], m_rect, beforeKind, m_before[p]);
        }
        for (int q = 0; q < afterCount; ++q) {
            const double g = gapAfterOf(m_after[q]);
            if (isHandled(g))
                continue;
            m_handled.push_back(g);
            found.clear();
            for (int q2 = q + 1; q2 < afterCount; ++q2)
                addIfNear(found, g, gapAfterOf(m_after[q2]), m_rect, m_after[q2], SpacingEntry::kSameSide, m_after[q]);
            addPairs(found, g, m_after, *m_afterPairs, afterKind, m_after[q]);
            // Still needed after the first loop, because closeness does not carry over. With a
            // tolerance of 1 and gaps before of 10 and 10.6, the second is skipped as close to 10;
            // a gap after of 11.2 is 1.2 away from 10, so it becomes a reference here and matches
            // 10.6.
            for (int p = 0; p < beforeCount; ++p)
                addIfNear(found, g, gapBefore(p), m_before[p], m_rect, beforeKind, m_after[q]);
            addPairs(found, g, m_before, *m_beforePairs, beforeKind, m_after[q]);
            finish(found, m_rect, m_after[q], afterKind, m_after[q]);
        }
    }

private:
    double gapBefore(int index) const { return m_axis.start(m_rect) - m_axis.end(m_before[index]); }
    double gapAfterOf(const QRectF& r) const { return m_axis.start(r) - m_axis.end(m_rect); }

    bool isHandled(double gap) const
    {
        // Compares with the references alone, not with gaps that were skipped.
        return std::any_of(m_handled.begin(), m_handled.end(),
                           [&](double handled) { return std::abs(handled - gap) < m_tolerance; });
    }

    SpacingEntry entry(const QRectF& first, const QRectF& second, double difference, int kind,
                       const QRectF& reference) const
    {
        return {m_axis.horizontal, first, second, difference, kind, reference};
    }

    void addIfNear(std::vector<SpacingEntry>& found, double g, double other, const QRectF& first, const QRectF& second,
                   int kind, const QRectF& reference) const
    {
        const double difference = std::abs(g - other);
        if (difference < m_tolerance)
            found.push_back(entry(first, second, difference, kind, reference));
    }

    void addPairs(std::vector<SpacingEntry>& found, double g, const std::vector<QRectF>& rects, const PairGaps& pairs,
                  int kind, const QRectF& reference) const
    {
        for (const auto& [i, j] : pairs.near(g, m_tolerance))
            found.push_back(entry(rects[i], rects[j], std::abs(pairs.gap(rects, m_axis, i, j) - g), kind, reference));
    }

    void finish(const std::vector<SpacingEntry>& found, const QRectF& first, const QRectF& second, int kind,
                const QRectF& reference)
    {
        // A gap that nothing repeats is not reported at all, not even as a marker.
        if (found.empty())
            return;
        for (const SpacingEntry& each : found)
            m_visit(each);
        // The reference gap itself carries kMarker in place of a difference, which tells it from
        // its matches.
        m_visit(entry(first, second, SpacingEntry::kMarker, kind, reference));
    }

    const QRectF m_rect;
    // The lists and the visitor are held by reference, so a pass must not outlive the call that
    // supplies them; search() runs each one as a temporary.
    const std::vector<QRectF>& m_before;
    const std::vector<QRectF>& m_after;
    const Axis m_axis;
    const double m_tolerance;
    // Shared ownership keeps the table alive for the pass even if its cache slot is given to
    // another.
    const std::shared_ptr<const PairGaps> m_beforePairs;
    const std::shared_ptr<const PairGaps> m_afterPairs;
    const Spaceline::Visit& m_visit;
    std::vector<double> m_handled;
};

} // namespace

void Spaceline::update(const QRectF& rect, const QList<ElementItem*>& left, const QList<ElementItem*>& right,
                       const QList<ElementItem*>& top, const QList<ElementItem*>& bottom, double toleranceX,
                       double toleranceY)
{
    update(rect, NeighbourRects{rectsOf(left), rectsOf(right), rectsOf(top), rectsOf(bottom)}, toleranceX, toleranceY);
}

void Spaceline::update(const QRectF& rect, const NeighbourRects& neighbours, double toleranceX, double toleranceY)
{
    // The visitor appends, so the entries of the last update have to go first.
    m_entries.clear();
    search(rect, neighbours, toleranceX, toleranceY, [this](const SpacingEntry& entry) { m_entries.append(entry); });
}

void Spaceline::search(const QRectF& rect, const NeighbourRects& neighbours, double toleranceX, double toleranceY,
                       const Visit& visit)
{
    Pass(rect, neighbours.left, neighbours.right, Axis{true}, toleranceX, visit).run();
    Pass(rect, neighbours.top, neighbours.bottom, Axis{false}, toleranceY, visit).run();
}

void Spaceline::drawEntries(const QList<SpacingEntry>& entries, QPainter* painter, const QRectF& exposed)
{
    for (const SpacingEntry& e : entries) {
        if (!e.first.intersects(exposed))
            continue;
        QLineF line;
        double gap = 0;
        if (e.horizontal) {
            const double bandTop = std::max(e.first.top(), e.second.top());
            const double bandBottom = std::min(e.first.bottom(), e.second.bottom());
            gap = e.second.left() - e.first.right();
            // Nothing to draw where the two share no band across the axis, or where they touch or
            // overlap along it; the search does not filter such gaps out.
            if (bandBottom - bandTop <= 0 || gap <= 0)
                continue;
            // The line runs along the lower end of the shared band: with the first from y 0 to 50
            // and the second from 20 to 80, the band is 20 to 50 and the line lies at 50.
            line = QLineF(e.first.right(), bandBottom, e.second.left(), bandBottom);
        } else {
            const double bandLeft = std::max(e.first.left(), e.second.left());
            const double bandRight = std::min(e.first.right(), e.second.right());
            gap = e.second.top() - e.first.bottom();
            if (bandRight - bandLeft <= 0 || gap <= 0)
                continue;
            line = QLineF(bandRight, e.first.bottom(), bandRight, e.second.top());
        }
        painter->drawLine(line);
        if (gap > kArrowGap) {
            // Smoothing is on for the arrow heads alone and goes off again, so that the next
            // straight line is drawn without it.
            painter->setRenderHint(QPainter::Antialiasing, true);
            const QLineF normal = item_util::normalVector(line);
            item_util::drawArrow(painter, line, normal, kArrowSize, kArrowSize, kArrowSize, 1, false);
            item_util::drawArrow(painter, line, normal, kArrowSize, kArrowSize, kArrowSize, 1, true);
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
    }
}
