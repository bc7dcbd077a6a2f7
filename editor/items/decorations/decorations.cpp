/*
 * Draws overlays on the canvas: rectangles for selecting and moving, and an outline around a
 * highlighted element. The rectangles share a pen fitted to the view's scale, while the outline
 * has a fixed width and lies outside the element's rectangle. The setters announce a change of
 * geometry before they store it, as the scene needs the old bounds to repaint what they covered.
 */
#include "editor/items/decorations/element_highlight_item.h"
#include "editor/items/decorations/elements_move_frame_item.h"
#include "editor/items/decorations/selection_box.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kFrameColor(QStringLiteral("#6698FF"));
const QColor kHighlightColor(QStringLiteral("#64ACFA"));
constexpr double kHighlightWidth = 4;
constexpr double kHighlightOffset = 6;
// An opacity at which an item counts as hidden, though it stays visible to the scene.
constexpr double kHiddenOpacity = 0.01;

QPen framePen(double viewScale)
{
    // At a view scale of 2 the pen is 0.5 units wide, which is one pixel on screen. The scale must
    // not be 0.
    return QPen(QBrush(kFrameColor, Qt::SolidPattern), 1 / viewScale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

SelectionBox::SelectionBox(QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
{}

void SelectionBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(framePen(m_viewScale));
    const QRectF r = rect();
    painter->drawRects(&r, 1);
}

ElementsMoveFrameItem::ElementsMoveFrameItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setFlag(ItemHasNoContents, true);
    setFlag(ItemIsSelectable, false);
}

void ElementsMoveFrameItem::setRect(const QRectF& rect)
{
    prepareGeometryChange();
    m_rect = rect;
}

void ElementsMoveFrameItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(framePen(m_viewScale));
    painter->drawRect(m_rect);
}

ElementHighlightItem::ElementHighlightItem(ElementItem* item, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_elementItem(item)
{}

void ElementHighlightItem::setRect(const QRectF& rect)
{
    if (!m_elementItem)
        return;
    prepareGeometryChange();
    m_rect = rect;
    // Keeps a rotated highlight turning about its own middle.
    setTransformOriginPoint(m_rect.center());
}

void ElementHighlightItem::setSize(const QSizeF& size)
{
    if (!m_elementItem)
        return;
    prepareGeometryChange();
    m_rect.setSize(size);
    // The top left corner stays, so the centre moves: going from 100 to 200 wide shifts it by 50.
    setTransformOriginPoint(m_rect.center());
}

QRect ElementHighlightItem::outlineRect() const
{
    // Conversion to int drops the fraction: an x of 10.7 gives 4, a width of 100.5 gives 112.
    return QRect(int(m_rect.x() - kHighlightOffset), int(m_rect.y() - kHighlightOffset),
                 int(m_rect.width() + 2 * kHighlightOffset), int(m_rect.height() + 2 * kHighlightOffset));
}

QRectF ElementHighlightItem::boundingRect() const
{
    // The outline lies outside the rectangle, and the pen reaches half its width beyond that.
    const double reach = kHighlightOffset + kHighlightWidth;
    // This gives 10 units on each side where offset and pen need 8; the rest covers the shift of
    // less than one unit from the rounding in outlineRect().
    return m_rect.adjusted(-reach, -reach, reach, reach);
}

void ElementHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_elementItem || qFuzzyCompare(opacity(), kHiddenOpacity))
        return;
    // At right angles the edges follow the pixel grid and stay sharp without antialiasing; at 45
    // degrees they would show steps.
    painter->setRenderHint(QPainter::Antialiasing, int(rotation()) % 90 != 0);
    painter->setPen(
        QPen(QBrush(kHighlightColor, Qt::SolidPattern), kHighlightWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(outlineRect());
}
