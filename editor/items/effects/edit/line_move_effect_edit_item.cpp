/*
 * Converts between the first point of a line move and the position of a ghost item on the canvas.
 * updateLayout goes from model to screen: it sizes the ghost like the element, places it and
 * copies the rotation. The mouse handlers go the other way: a move shifts the item, turns its
 * position into a point, writes that to the effect and announces it, and the release calls
 * finishEdit. m_pressed is set only by a press inside the grab square; it admits moves and
 * releases and selects the colour and line style in paint.
 */
#include "editor/items/effects/edit/line_move_effect_edit_item.h"

#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/item_util.h"
#include "model/effects/effect.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {

const QColor kPressedColor(0x5d, 0x92, 0xfd);
const QColor kIdleColor(0x95, 0x95, 0x95);
constexpr double kGrabSide = 10;
constexpr double kDotRadius = 5;
constexpr double kArrowWidth = 8;
constexpr double kArrowLength = 6;
constexpr double kArrowNotch = 6;

} // namespace

LineMoveEffectEditItem::LineMoveEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent)
    : EffectEditItem(elementItem, effect, parent)
{
    setCursor(Qt::SizeAllCursor);
}

void LineMoveEffectEditItem::setRect(const QRectF& rect)
{
    if (!elementItem())
        return;
    prepareGeometryChange();
    m_rect = rect;
    // Turning about the centre keeps the centre in place when updateLayout sets the rotation, so
    // the arrow still ends there.
    setTransformOriginPoint(rect.center());
}

void LineMoveEffectEditItem::updateLayout()
{
    const ztc::Effect* model = effect()->model();
    const QPoint end =
        model->GetPointCount() > 0 ? QPoint(model->GetPointAt(0).x, model->GetPointAt(0).y) : kDefaultEnd;
    // Comes before setPos, which needs the new centre. With a 200 by 100 element centred on (300,
    // 250) and a relative end of (100, 0), the ghost goes to (300, 200) and its centre lies at
    // (400, 250).
    setRect(QRectF(0, 0, elementItem()->rect().width(), elementItem()->rect().height()));
    if (effect()->endPosType() == ztc::EndPosType::Relative)
        setPos(elementSceneCentre() + QPointF(end) - m_rect.center());
    else
        setPos(end);
    setRotation(elementItem()->rotation());
    update();
}

QRectF LineMoveEffectEditItem::boundingRect() const
{
    // The arrow reaches back to the element, wherever the ghost is.
    if (!elementItem())
        return m_rect;
    const QPointF start = mapFromItem(elementItem(), elementItem()->rect().center());
    // The dot keeps its size on screen, so its radius in item units grows as the view shrinks: at
    // scale 0.5 it is 10 and the margin 18.
    const double margin = kArrowWidth + kDotRadius / sceneScale();
    return m_rect.united(QRectF(start, start).adjusted(-margin, -margin, margin, margin));
}

void LineMoveEffectEditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!elementItem() || isHidden())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    drawGhost(painter, m_rect.topLeft());

    const QPointF start = mapFromItem(elementItem(), elementItem()->rect().center());
    const QPointF end = m_rect.center();
    const QColor color = m_pressed ? kPressedColor : kIdleColor;
    QPen pen(color, int(1 / sceneScale()), m_pressed ? Qt::SolidLine : Qt::DashLine);
    painter->setPen(pen);
    painter->drawLine(start, end);

    painter->setBrush(color);
    const double radius = kDotRadius / sceneScale();
    const QLineF line(start, end);
    // The arrow stops at the rim of the end dot: over 100 units with a radius of 5 the factor is
    // 0.95. The test also keeps a zero length out of the division.
    if (line.length() > radius) {
        const QPointF shortOfEnd = start + (1 - radius / line.length()) * (end - start);
        item_util::drawArrow(painter, QLineF(start, shortOfEnd), item_util::normalVector(line), kArrowWidth,
                             kArrowLength, kArrowNotch, pen.widthF(), true);
    }
    painter->setPen(QPen(Qt::white, 1 / sceneScale(), Qt::SolidLine));
    painter->drawEllipse(end, radius, radius);
    painter->setBrush(kIdleColor);
    painter->drawEllipse(start, radius, radius);
}

void LineMoveEffectEditItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QRectF grab(m_rect.center() - QPointF(kGrabSide / 2, kGrabSide / 2), QSizeF(kGrabSide, kGrabSide));
    if (event->button() != Qt::LeftButton || !grab.contains(event->pos())) {
        event->ignore();
        return;
    }
    m_pressed = true;
    // Kept in scene coordinates, because the item moves during the drag and its own coordinates
    // move with it.
    m_lastScenePos = event->scenePos();
    event->accept();
    update();
}

void LineMoveEffectEditItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    setPos(pos() + event->scenePos() - m_lastScenePos);
    m_lastScenePos = event->scenePos();
    QPointF end = pos();
    // A relative end is stored as an offset: a ghost at (300, 200) with the element at (200, 200)
    // gives (100, 0).
    if (effect()->endPosType() == ztc::EndPosType::Relative)
        end -= effect()->element()->pos();
    const ztc::Point point{int(end.x()), int(end.y())};
    write("Move Path End", ztc::EffectPropertyType::EndPoint, [&point](Effect& edited) {
        ztc::Effect* model = edited.model();
        // An effect without points, which updateLayout shows at kDefaultEnd, gets its first point
        // here.
        if (model->GetPointCount() > 0)
            model->SetPoint(0, point);
        else
            model->AddPoint(point);
    });
    announce(ztc::EffectPropertyType::EndPoint);
    event->accept();
}

void LineMoveEffectEditItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    finishEdit();
    update();
    event->accept();
}
