/*
 * Draws the nodes of a recorded drawing: strokes, lines, rectangles, ellipses and texts. The base
 * class prepares the painter and leaves the drawing to each kind's paintNode(). It keeps two
 * rectangles, the bounds of the points and the area that painting may reach, and updateRect()
 * renews both. Call that after a change to the points, the pen, the font or a ratio, or Qt goes on
 * using the old area.
 */
#include "player/scene/items/whiteboard/white_board_items.h"

#include "player/scene/items/item_style.h"
#include "player/scene/items/whiteboard/catmull_rom.h"

#include <QPainter>

namespace ztcp {

namespace {

constexpr double kScaleTolerance = 0.01;
constexpr double kMaxBrushScale = 2;
constexpr int kSamplesPerSegment = 10;
// Text wraps at the width of its rectangle, even inside a word, and may run out below it.
constexpr int kTextFlags = Qt::TextWrapAnywhere | Qt::TextDontClip;

/// A scale is 0 until the board has been laid out.
double orOne(double scale)
{
    return scale > 0 ? scale : 1;
}

QRectF grown(const QRectF& rect, double penWidth)
{
    // A square cap reaches further than half the width, and points are cut to whole pixels.
    const double reach = qAbs(penWidth) + 2;
    // A pen of width 3 adds 5 on each side.
    return rect.adjusted(-reach, -reach, reach, reach);
}

QPolygonF polygonOf(const ztc::WhiteData& node)
{
    QPolygonF polygon;
    for (const ztc::PointF& point : node.points)
        polygon << QPointF(point.x, point.y);
    return polygon;
}

} // namespace

WhiteBoardBaseItem::WhiteBoardBaseItem(ztc::WhiteData& node, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_node(node)
{
    // With no buttons accepted, mouse presses go to whatever lies below the drawing.
    setAcceptedMouseButtons(Qt::NoButton);
}

bool WhiteBoardBaseItem::isShownAt(qint64 ms) const
{
    // Both ends count: drawn at 100 and erased at 200, a node shows from 100 up to and including
    // 200. The container's turns rely on this.
    return m_node.drawTime <= ms && (m_node.eraseTime == 0 || ms <= m_node.eraseTime);
}

void WhiteBoardBaseItem::setRatio(double ratio)
{
    // Small changes are ignored to spare repaints: with 1 stored, 1.005 changes nothing.
    if (qAbs(ratio - m_node.penRatio) > kScaleTolerance) {
        m_node.penRatio = ratio;
        update();
    }
}

void WhiteBoardBaseItem::setFontRatio(double ratio)
{
    if (qAbs(ratio - m_node.fontRatio) > kScaleTolerance)
        m_node.fontRatio = ratio;
}

void WhiteBoardBaseItem::setCanvasWidth(double width)
{
    // A canvas recorded at a width of 960 and now 1920 wide gives a ratio of 2. If either width is
    // close to zero, the old ratio stays, which also avoids a division by zero.
    if (width > kScaleTolerance && m_node.canvasWidth > kScaleTolerance)
        m_node.brushRatio = width / m_node.canvasWidth;
}

void WhiteBoardBaseItem::updateRect()
{
    prepareGeometryChange();
    m_rect = polygonOf(m_node).boundingRect();
    // paint() draws nothing for fewer than two points, so the area is empty as well.
    m_paintedRect = m_node.points.size() < 2 ? QRectF() : paintedRect();
}

void WhiteBoardBaseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_node.points.size() < 2)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(QString::fromStdString(m_node.color)), penWidth()));
    painter->setBrush(Qt::NoBrush);
    paintNode(*painter);
    painter->restore();
}

QRectF WhiteBoardBaseItem::paintedRect() const
{
    return grown(m_rect, penWidth());
}

double WhiteBoardBaseItem::penWidth() const
{
    return m_node.pen * orOne(m_node.penRatio);
}

QPointF WhiteBoardBaseItem::point(int index) const
{
    // An index beyond either end gives the outermost point, so the first and last segments of a
    // stroke can ask for neighbours that they do not have. There must be at least one point.
    const ztc::PointF& point = m_node.points[qBound(0, index, static_cast<int>(m_node.points.size()) - 1)];
    return {point.x, point.y};
}

QRect WhiteBoardBaseItem::cornerRect() const
{
    // Coordinates lose their fractions, and the size may be negative: points 10, 10 and 4, 2 give
    // a size of -6 by -8. The callers normalize it to a rectangle at 4, 2 of 6 by 8.
    const QPointF span = point(1) - point(0);
    return {static_cast<int>(point(0).x()), static_cast<int>(point(0).y()), static_cast<int>(span.x()),
            static_cast<int>(span.y())};
}

void WhiteBoardBrushItem::paintNode(QPainter& painter) const
{
    // Without pressures the stroke is one line of even width, straight from point to point.
    if (!hasPressures()) {
        painter.drawPolyline(polygonOf(node()));
        return;
    }

    QPen pen = painter.pen();
    for (int i = 0; i < static_cast<int>(node().pressures.size()); ++i) {
        pen.setWidthF(segmentWidth(i));
        painter.setPen(pen);
        painter.drawPolyline(segment(i));
    }
}

QRectF WhiteBoardBrushItem::paintedRect() const
{
    if (!hasPressures())
        return WhiteBoardBaseItem::paintedRect();

    // Segments differ in width, so each is grown by its own before they are united. The loop must
    // cover the same segments as paintNode(), or parts of the stroke could be cut off.
    QRectF painted;
    for (int i = 0; i < static_cast<int>(node().pressures.size()); ++i)
        painted |= grown(segment(i).boundingRect(), segmentWidth(i));
    return painted;
}

double WhiteBoardBrushItem::segmentWidth(int index) const
{
    // The ratio counts for 2 at most: pressure 0.5, brush size 8 and ratio 3 give 0.5 * 8 * 2 = 8.
    return qMax(0.0, node().pressures[index] * node().brushSize * qMin(node().brushRatio, kMaxBrushScale));
}

QPolygonF WhiteBoardBrushItem::segment(int index) const
{
    // The samples stop short of the next point, so it is added to make neighbouring segments meet.
    return CatmullRom::getPolygonCatmullRom(point(index - 1), point(index), point(index + 1), point(index + 2),
                                            kSamplesPerSegment)
           << point(index + 1);
}

void WhiteBoardLineItem::paintNode(QPainter& painter) const
{
    painter.drawLine(static_cast<int>(point(0).x()), static_cast<int>(point(0).y()), static_cast<int>(point(1).x()),
                     static_cast<int>(point(1).y()));
}

void WhiteBoardRectItem::paintNode(QPainter& painter) const
{
    painter.drawRect(QRectF(cornerRect()).normalized());
}

void WhiteBoardEllipseItem::paintNode(QPainter& painter) const
{
    painter.drawEllipse(QRectF(cornerRect()).normalized());
}

void WhiteBoardTextItem::paintNode(QPainter& painter) const
{
    painter.setFont(font());
    painter.drawText(rect().toRect(), kTextFlags, QString::fromStdString(node().text));
}

QRectF WhiteBoardTextItem::paintedRect() const
{
    // The text can outgrow the rectangle of its points, so its measured extent counts here.
    return grown(textRect(), 0);
}

QFont WhiteBoardTextItem::font() const
{
    QFont font(kPageFontFamily);
    // A size of 0 or less leaves the font at Qt's default size.
    if (node().font > 0)
        font.setPointSizeF(node().font * orOne(node().fontRatio));
    return font;
}

QRect WhiteBoardTextItem::textRect() const
{
    // The font, flags and rectangle must match those in paintNode(), or the measured area would
    // not fit the drawn text.
    return QFontMetrics(font()).boundingRect(rect().toRect(), kTextFlags, QString::fromStdString(node().text));
}

} // namespace ztcp
