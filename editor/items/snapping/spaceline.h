#pragma once

#include <QList>
#include <QRectF>

#include <functional>
#include <vector>

class ElementItem;
class QPainter;

/// One equal gap: two rectangles side by side (or one above the other) whose gap matches the gap between the moving
/// rectangle and its neighbour `reference`.
struct SpacingEntry
{
    /// The kinds of match.
    enum Kind {
        kSameSide = 1, ///< another neighbour on the same side at the same distance
        kLeft = 2,
        kRight = 3,
        kAbove = 4,
        kBelow = 5,
    };
    /// The difference of the entry that marks the reference pair itself.
    static constexpr double kMarker = -1;

    bool horizontal = true; ///< measured along x
    QRectF first;           ///< on the left, or above
    QRectF second;          ///< on the right, or below
    double difference = 0;  ///< |gap(first, second) - reference gap|, or kMarker
    int kind = kLeft;
    QRectF reference;
};

/// The scene rectangles of a moving rectangle's neighbours on each side, in the order of Adsorption::siblingItems().
struct NeighbourRects
{
    std::vector<QRectF> left;
    std::vector<QRectF> right;
    std::vector<QRectF> top;
    std::vector<QRectF> bottom;
};

/// Finds the neighbours' gaps that the moving rectangle repeats, within a tolerance; the guides draw them and snapping
/// turns them into positions. Rectangles are the elements' cached scene rectangles.
class Spaceline
{
public:
    /// The neighbour lists are those of Adsorption::siblingItems(), sorted left to right and top to bottom.
    void update(const QRectF& rect, const QList<ElementItem*>& left, const QList<ElementItem*>& right,
                const QList<ElementItem*>& top, const QList<ElementItem*>& bottom, double toleranceX,
                double toleranceY);
    void update(const QRectF& rect, const NeighbourRects& neighbours, double toleranceX, double toleranceY);
    using Visit = std::function<void(const SpacingEntry& entry)>;
    /// Hands the entries that update() would hold to `visit`, in their order, keeping none.
    static void search(const QRectF& rect, const NeighbourRects& neighbours, double toleranceX, double toleranceY,
                       const Visit& visit);
    void clear() { m_entries.clear(); }
    void draw(QPainter* painter, const QRectF& exposed) const { drawEntries(m_entries, painter, exposed); }
    /// A line between each pair with its common band; gaps wider than 15 units get arrow heads.
    static void drawEntries(const QList<SpacingEntry>& entries, QPainter* painter, const QRectF& exposed);

    const QList<SpacingEntry>& entries() const { return m_entries; }

private:
    QList<SpacingEntry> m_entries;
};
