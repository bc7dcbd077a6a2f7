#include "player/scene/items/wordpad_element_item.h"

#include "base/util.h"
#include "model/elements/element_wordpad.h"
#include "player/core/runtime/element.h"
#include "player/scene/items/item_style.h"

#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace ztcp {

namespace {

constexpr double kClearButtonSide = 46;
/// Moves up to this length, counted along both axes, add nothing to a stroke.
constexpr double kJitter = 4;

} // namespace

WordpadElementItem::WordpadElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_clearButton(new QGraphicsPixmapItem(QStringLiteral(":/ztcp/style/images/player/wordpad_clear.png"), this))
{
    setAcceptHoverEvents(true);
    setCursor(Qt::ArrowCursor);
    m_clearButton->setTransformationMode(Qt::SmoothTransformation);
}

void WordpadElementItem::drawLineTo(const QPointF& point)
{
    m_path.lineTo(point);
    const int reach = model().GetPenStyleProperty()->thickness / 2 + 2;
    update(QRectF(m_lastPoint, point).normalized().adjusted(-reach, -reach, reach, reach));
    m_lastPoint = point;
}

void WordpadElementItem::onResourceReady()
{
    findBackground();
    ElementItem::onResourceReady();
}

void WordpadElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int border = borderWidth();
    const QRectF inner = rect().adjusted(border, border, -border, -border);
    const QPixmap& background = m_background.pixmap();

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->fillRect(inner, modelColor(model().GetShapeProperty()->fillColor));
    painter->drawPixmap(inner, background, background.rect());
    if (!m_path.isEmpty())
        paintDrawing(painter, inner);
    if (border > 0)
        paintBorder(painter);
}

void WordpadElementItem::onUpdateFromElement()
{
    m_clearButton->setPos(rect().bottomRight() - QPointF(kClearButtonSide, kClearButtonSide));
    findBackground();
}

void WordpadElementItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        ElementItem::mousePressEvent(event);
        return;
    }

    event->accept();
    if (QRectF(m_clearButton->pos(), QSizeF(kClearButtonSide, kClearButtonSide)).contains(event->pos())) {
        m_path.clear();
        update();
    } else {
        m_lastPoint = event->pos();
        m_path.moveTo(m_lastPoint);
        m_drawing = true;
    }
}

void WordpadElementItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_drawing || !event->buttons().testFlag(Qt::LeftButton))
        ElementItem::mouseMoveEvent(event);
    else if ((event->pos() - m_lastPoint).manhattanLength() > kJitter)
        drawLineTo(event->pos());
}

void WordpadElementItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_drawing || event->button() != Qt::LeftButton) {
        ElementItem::mouseReleaseEvent(event);
        return;
    }
    drawLineTo(event->pos());
    m_drawing = false;
    event->accept();
}

const ztc::ElementWordpad& WordpadElementItem::model() const
{
    return *element()->value()->As<ztc::ElementWordpad>();
}

int WordpadElementItem::borderWidth() const
{
    const ztc::PropertyShape& frame = *model().GetShapeProperty();
    return frame.lineType == ztc::LineType::None ? 0 : qMax(0, frame.thickness);
}

void WordpadElementItem::findBackground()
{
    m_background.setPath(element()->resourceAbsoluteFilePath(QString::fromStdString(model().GetResId())));
    update();
}

void WordpadElementItem::paintDrawing(QPainter* painter, const QRectF& area) const
{
    const ztc::PropertyPenStyle& pen = *model().GetPenStyleProperty();
    painter->save();
    // Intersected, since a dynamic panel may be clipping already.
    painter->setClipRect(area, Qt::IntersectClip);
    painter->strokePath(m_path, QPen(modelColor(pen.color), pen.thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->restore();
}

void WordpadElementItem::paintBorder(QPainter* painter) const
{
    const ztc::PropertyShape& frame = *model().GetShapeProperty();
    const double half = frame.thickness / 2.0;
    painter->setPen(QPen(modelColor(frame.color), frame.thickness,
                         ztcb::util::toQtPenStyle(static_cast<int>(frame.lineType)), Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(rect().adjusted(half, half, -half, -half), frame.roundRadius, frame.roundRadius);
}

} // namespace ztcp
