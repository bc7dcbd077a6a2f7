/*
 * Keeps at most one frame attached to an element at a time and swaps it when another element is
 * shown. show() lets go of the current frame, gets one from frameFor(), which looks up the
 * element's type and creates or reuses a frame, and then attaches the target before the area and
 * the scale. Both m_frames and m_current hold guarded pointers, so frames that the scene deletes
 * read as null.
 */
#include "editor/canvas/grips/transform_grip.h"

#include "editor/canvas/grips/arrow_transform_item.h"
#include "editor/canvas/grips/bracket_transform_item.h"
#include "editor/canvas/grips/hint_transform_item.h"
#include "editor/canvas/grips/polygon_transform_item.h"
#include "editor/canvas/grips/star_transform_item.h"

#include "editor/canvas/grips/transform_item.h"
#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"

#include <QGraphicsScene>

namespace {

// Frames are drawn above the elements and their decorations.
constexpr double kFrameZValue = 40000;

template <class T>
AbstractTransformItem* createTransformItem()
{
    return new T();
}

AbstractTransformItem* createStandardFrame()
{
    return new TransformItem(item_type::kTransform, nullptr);
}

} // namespace

TransformGrip::TransformGrip(QObject* parent)
    : QObject(parent)
{
    // Kinds with points of their own have a frame of their own; every other kind gets the standard frame.
    const struct
    {
        std::initializer_list<const char*> types;
        int frame;
        Creator creator;
    } kinds[] = {
        {{"circleHint", "roundRectHint"}, item_type::kHintTransform, &createTransformItem<HintTransformItem>},
        {{"line", "oneArrowLine", "oneSegmentLine", "twoArrowLine", "twoSegmentLine", "arc", "oneArrowArc",
          "twoArrowArc"},
         item_type::kPolygonTransform,
         &createTransformItem<PolygonTransformItem>},
        {{"arrow", "bidirectionalArrow"}, item_type::kArrowTransform, &createTransformItem<ArrowTransformItem>},
        {{"star"}, item_type::kStarTransform, &createTransformItem<StarTransformItem>},
        {{"bracket"}, item_type::kBracketTransform, &createTransformItem<BracketTransformItem>},
    };
    // Creators are keyed by frame kind, not element type, so types that share a kind share one
    // frame: a line followed by an arc reuses the same object.
    for (const auto& kind : kinds) {
        for (const char* type : kind.types)
            m_kinds.insert(QString::fromLatin1(type), kind.frame);
        m_creators.insert(kind.frame, kind.creator);
    }
}

ElementItem* TransformGrip::target() const
{
    return m_current ? m_current->target() : nullptr;
}

AbstractTransformItem* TransformGrip::transformItem() const
{
    return m_current;
}

bool TransformGrip::isTranslating() const
{
    return m_current && m_current->isTransforming();
}

bool TransformGrip::hasTransformed() const
{
    return m_current && m_current->hasTransformed();
}

void TransformGrip::release(bool force)
{
    AbstractTransformItem* frame = m_current;
    // m_current is emptied first, so that code reached from hide() or setTarget() already finds
    // the grip without a target.
    m_current = nullptr;
    if (!frame)
        return;
    // A frame in the middle of a drag stays visible, since hiding it would make its size handles
    // drop their press; it loses its target either way.
    if (force || !frame->isTransforming())
        frame->hide();
    frame->setTarget(nullptr);
}

AbstractTransformItem* TransformGrip::frameFor(ElementItem* item)
{
    const int kind = m_kinds.value(item->element()->type(), item_type::kTransform);
    // A deleted frame reads as null here and one in another scene doesn't match, so both lead to a
    // new frame that replaces the entry. The item must be in a scene.
    if (AbstractTransformItem* frame = m_frames.value(kind); frame && frame->scene() == item->scene())
        return frame;
    const Creator creator = m_creators.value(kind, &createStandardFrame);
    AbstractTransformItem* frame = creator();
    if (!frame)
        return nullptr;
    m_frames.insert(kind, frame);
    frame->setZValue(kFrameZValue);
    item->scene()->addItem(frame);
    connect(frame, &AbstractTransformItem::aboutToTranslate, this, &TransformGrip::aboutToTransform);
    connect(frame, &AbstractTransformItem::moving, this, &TransformGrip::moving);
    connect(frame, &AbstractTransformItem::rotating, this, &TransformGrip::rotating);
    connect(frame, &AbstractTransformItem::resizing, this, &TransformGrip::resizing);
    connect(frame, &AbstractTransformItem::finished, this, &TransformGrip::finished);
    return frame;
}

bool TransformGrip::show(ElementItem* item, const QRectF& areaRect)
{
    if (m_current) {
        // The area is not passed on here; setAreaRect() changes it for a frame already shown.
        if (m_current->target() == item)
            return true;
        release(false);
    }
    m_current = frameFor(item);
    if (!m_current)
        return false;
    m_current->setTarget(item);
    m_current->setAreaRect(areaRect);
    // This comes after setTarget(), because TransformItem ignores the scale while it has no
    // target.
    m_current->setViewScale(m_viewScale);
    return true;
}

void TransformGrip::hide(bool force)
{
    if (m_current)
        release(force);
}

void TransformGrip::reset()
{
    hide(false);
    m_frames.clear();
}

void TransformGrip::setViewScale(double scale)
{
    // Kept even without a frame, so that show() can give it to the next one.
    m_viewScale = scale;
    if (m_current)
        m_current->setViewScale(scale);
}

void TransformGrip::setAreaRect(const QRectF& rect)
{
    if (m_current)
        m_current->setAreaRect(rect);
}

void TransformGrip::onTargetUpdated()
{
    if (m_current)
        m_current->onTargetUpdated();
}

void TransformGrip::updateCursor(const QPointF& scenePos)
{
    if (m_current)
        m_current->updateCursor(scenePos);
}

bool TransformGrip::isAncestorOf(QGraphicsItem* item) const
{
    // The frame itself counts too, unlike in QGraphicsItem::isAncestorOf.
    return m_current && item && (item == m_current || m_current->isAncestorOf(item));
}

void TransformGrip::beginToTransform(int kind)
{
    if (m_current)
        m_current->beginToTranslate(kind);
}

void TransformGrip::endTransform()
{
    if (m_current)
        m_current->endTranslate();
}

void TransformGrip::setAlpha(double alpha)
{
    // The type check makes the cast valid: createStandardFrame gives kTransform to a
    // TransformItem.
    if (m_current && m_current->type() == item_type::kTransform)
        static_cast<TransformItem*>(m_current.data())->setAlpha(alpha);
}
