/*
 * Turns mouse drags on a cropping frame into a new rectangle or position and passes the resulting
 * outline to the picture. A press chooses between resizing and moving, each mouse move applies one
 * small step and then calls beginToClip(), and the release ends the drag. Handle names, child
 * items, their places and the resize steps are all indexed by Direction, so their orders must stay
 * in agreement. The outline is handed over in scene coordinates, so it has to be built after the
 * frame has its new geometry.
 */
#include "editor/items/content/clip_edit_item.h"

#include "editor/document/elements/image_element.h"
#include "editor/items/content/element_image_item.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

constexpr double kHandleSize = 20;
constexpr double kEdgeBand = 10;
// The radius in frame units while the frame has its reference size; clipPath() scales it from
// there.
constexpr double kCornerRadius = 30;
constexpr int kRoundedClip = 2;
constexpr int kEllipseClip = 3;
constexpr int kRectangleClip = 1;
const QColor kFrameColour(102, 155, 255);

const char* const kHandleNames[] = {"top",    "top_right",   "right", "bottom_right",
                                    "bottom", "bottom_left", "left",  "top_left"};

// The fraction is dropped first, so 90.7 counts as 90. Painting turns antialiasing off for such
// angles, where edges run along the pixel grid.
bool isRightAngled(double degrees)
{
    return int(degrees) % 90 == 0;
}

} // namespace

/// One square handle of the frame. It has no mouse handling: presses reach the frame underneath.
class ClipEditItem::PointItem : public QGraphicsItem
{
public:
    PointItem(Direction direction, QGraphicsItem* parent)
        : QGraphicsItem(parent)
        , m_direction(direction)
        , m_image(QStringLiteral(":/images/ppt/item/clip_trans_%1.png").arg(kHandleNames[direction]))
    {
        updateCursor();
        setAcceptedMouseButtons(Qt::NoButton);
    }

    void updateCursor()
    {
        const QPixmap picture(QStringLiteral(":/cursor/clipping/%1.png").arg(kHandleNames[m_direction]));
        setCursor(QCursor(picture, picture.width() / 2, picture.height() / 2));
    }

    QRectF boundingRect() const override { return {0, 0, kHandleSize, kHandleSize}; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setRenderHint(QPainter::Antialiasing, !isRightAngled(rotation()));
        painter->drawPixmap(0, 0, m_image);
    }

private:
    Direction m_direction;
    QPixmap m_image;
};

ClipEditItem::ClipEditItem(ElementItem* imageItem, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_target(imageItem)
{
    // Appending in enum order makes a handle's list index equal its Direction, which resizeRect()
    // relies on. The handles are child items, so they move and rotate with the frame and are
    // deleted with it.
    for (int direction = Top; direction <= TopLeft; ++direction)
        m_handles.append(new PointItem(Direction(direction), this));
}

QRectF ClipEditItem::boundingRect() const
{
    return m_rect;
}

void ClipEditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_target)
        return;
    painter->setRenderHint(QPainter::Antialiasing, !isRightAngled(rotation()));
    QPen pen;
    pen.setStyle(Qt::DashLine);
    pen.setColor(kFrameColour);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(int(m_rect.x()), int(m_rect.y()), int(m_rect.width()), int(m_rect.height())));
}

void ClipEditItem::setRect(const QRectF& rect)
{
    if (!m_target)
        return;
    // Must come before m_rect changes, because boundingRect() returns m_rect and the scene has to
    // learn of the change while the old bounds still hold.
    prepareGeometryChange();
    m_rect = rect;
    setTransformOriginPoint(m_rect.center());
    updatePoints();
}

void ClipEditItem::updatePoints()
{
    // The handles lie wholly inside the frame, so the farthest position is one handle size short
    // of the edge. A 200 by 100 frame gives w = 180 and h = 80: the top handle sits at (90, 0),
    // the bottom right one at (180, 80).
    const double w = m_rect.width() - kHandleSize;
    const double h = m_rect.height() - kHandleSize;
    const QPointF places[] = {{w / 2, 0}, {w, 0}, {w, h / 2}, {w, h}, {w / 2, h}, {0, h}, {0, h / 2}, {0, 0}};
    for (int i = 0; i < m_handles.size(); ++i)
        m_handles.at(i)->setPos(places[i]);
}

void ClipEditItem::reset()
{
    // The next rounded outline takes the frame's size at that moment as its new reference.
    m_referenceSize = QSizeF(-1, -1);
    m_pressedHandle = -1;
}

bool ClipEditItem::isEdge(const QPointF& scenePos) const
{
    const QPointF p = mapFromScene(scenePos);
    const auto inBand = [](double distance) { return distance >= 0 && distance < kEdgeBand; };
    return inBand(p.x()) || inBand(p.y()) || inBand(m_rect.width() - p.x()) || inBand(m_rect.height() - p.y());
}

// Negative sizes count too, so dragging a handle past the opposite side cannot turn the frame
// inside out.
bool ClipEditItem::outOfRange(const QRectF& rect)
{
    return rect.width() < 1 || rect.height() < 1;
}

QPainterPath ClipEditItem::clipPath()
{
    auto* picture = static_cast<ImageElement*>(m_target->elementToEdit());
    QPainterPath path;
    switch (picture->clippingShape()) {
    case kEllipseClip:
        path.addEllipse(m_rect);
        break;
    case kRoundedClip:
        // A size of -1 means that no reference is set yet. The radii then scale with the frame on
        // each axis: with a reference width of 200, a frame narrowed to 100 gets a horizontal
        // radius of 15.
        if (qFuzzyCompare(m_referenceSize.width(), -1.0) && qFuzzyCompare(m_referenceSize.height(), -1.0))
            m_referenceSize = m_rect.size();
        path.addRoundedRect(m_rect, kCornerRadius * m_rect.width() / m_referenceSize.width(),
                            kCornerRadius * m_rect.height() / m_referenceSize.height(), Qt::AbsoluteSize);
        break;
    case kRectangleClip:
        path.addRect(m_rect);
        break;
    default:
        break;
    }
    return path;
}

void ClipEditItem::beginToClip()
{
    if (!m_target || !static_cast<const ImageElement*>(m_target->element())->isClipping())
        return;
    static_cast<ElementImageItem*>(m_target)->setClipMask(mapToScene(clipPath()));
}

void ClipEditItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressedHandle = -1;
    m_resizing = m_moving = false;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Handles are tested before the edge because they cover parts of the band. The loop does not
    // stop at a hit, so where handles overlap on a small frame the later Direction wins.
    for (int i = 0; i < m_handles.size(); ++i) {
        if (m_handles.at(i)->mapRectToScene(m_handles.at(i)->boundingRect()).contains(event->scenePos()))
            m_pressedHandle = i;
    }
    if (m_pressedHandle >= 0) {
        m_resizing = true;
    } else if (isEdge(event->scenePos())) {
        m_moving = true;
        setCursor(Qt::ArrowCursor);
    } else {
        event->ignore();
        return;
    }
    m_lastPos = event->scenePos();
    event->accept();
}

void ClipEditItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_resizing && m_pressedHandle >= 0) {
        resizeRect(m_lastPos, event->scenePos());
    } else if (m_moving) {
        setPos(pos() + event->scenePos() - m_lastPos);
    } else {
        event->ignore();
        return;
    }
    beginToClip();
    m_lastPos = event->scenePos();
    event->accept();
}

// No outline is built here, since each mouse move has already handed on the current one.
void ClipEditItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_resizing) {
        m_resizing = false;
    } else if (m_moving) {
        m_moving = false;
        unsetCursor();
    } else {
        event->ignore();
        return;
    }
    m_pressedHandle = -1;
    update();
    event->accept();
}

void ClipEditItem::resizeRect(const QPointF& from, const QPointF& to)
{
    if (m_pressedHandle < Top || m_pressedHandle > TopLeft)
        return;
    // Both points are mapped into the frame's own axes, so a handle on a rotated frame still
    // changes the sides it belongs to.
    const QPointF d = mapFromScene(to) - mapFromScene(from);
    const double x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = m_rect.height();
    struct Step
    {
        double width;
        double height;
        Direction held;
    };
    // Dragging the left handle of a 200 by 100 frame by d = (10, 0) gives a width of 190 with the
    // bottom right corner held.
    const Step steps[] = {
        {w, h - d.y(), BottomRight}, {w + d.x(), h - d.y(), BottomLeft},
        {w + d.x(), h, BottomLeft},  {w + d.x(), h + d.y(), TopLeft},
        {w, h + d.y(), TopLeft},     {w - d.x(), h + d.y(), TopRight},
        {w - d.x(), h, BottomRight}, {w - d.x(), h - d.y(), BottomRight},
    };
    const Step& step = steps[m_pressedHandle];
    const auto cornerOf = [&](Direction direction) {
        switch (direction) {
        case TopRight:
            return QPointF(x + w, y);
        case BottomRight:
            return QPointF(x + w, y + h);
        case BottomLeft:
            return QPointF(x, y + h);
        case TopLeft:
            return QPointF(x, y);
        default:
            return QPointF(0, 0);
        }
    };
    // The held corner's scene position is taken before the resize, while the old transform still
    // applies.
    restorePos(QRectF(x, y, step.width, step.height), mapToScene(cornerOf(step.held)), step.held);
}

void ClipEditItem::restorePos(const QRectF& rect, const QPointF& anchorScenePos, Direction anchor)
{
    if (outOfRange(rect))
        return;
    setRect(rect);
    QPointF held;
    switch (anchor) {
    case TopRight:
        held = {rect.x() + rect.width(), rect.y()};
        break;
    case BottomRight:
        held = {rect.x() + rect.width(), rect.y() + rect.height()};
        break;
    case BottomLeft:
        held = {rect.x(), rect.y() + rect.height()};
        break;
    case TopLeft:
        held = {rect.x(), rect.y()};
        break;
    default:
        break;
    }
    // Resizing moves the transform origin and keeps the local top left, so the held corner drifts
    // in the scene; this shift brings it back. In the left handle example, without rotation, the
    // corner falls 10 short and the frame moves right by 10.
    setPos(pos() + anchorScenePos - mapToScene(held));
}
