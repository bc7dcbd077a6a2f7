#include "player/scene/items/checkable_element_item.h"

#include "player/core/runtime/elements/checkable_element.h"
#include "player/scene/items/picture_file.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace ztcp {

CheckableElementItem::CheckableElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    setAcceptHoverEvents(true);
}

void CheckableElementItem::onElementChanged(ElementChange change)
{
    if (change != ElementChange::CheckedChange)
        return;
    update();
    raiseEvent(checkable()->isCurrentChecked() ? EventType::Checked : EventType::Unchecked);
}

void CheckableElementItem::updateCursor()
{
    ElementItem::updateCursor();
    setCursor(Qt::PointingHandCursor);
}

void CheckableElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRect box = rect().toRect();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(box, scaledPicture(picturePath(checkable()->isCurrentChecked()), box.size()));
}

void CheckableElementItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ElementItem::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        event->accept();
}

void CheckableElementItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const std::weak_ptr<void> alive = lifetime();
    ElementItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || alive.expired() || isRetired())
        return;

    event->accept();
    // Without a sender the change comes back to this item, which then raises its event.
    checkable()->setCurrentChecked(checkedAfterClick(checkable()->isCurrentChecked()), nullptr);
}

CheckableElement* CheckableElementItem::checkable() const
{
    return static_cast<CheckableElement*>(element());
}

CheckBoxElementItem::CheckBoxElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : CheckableElementItem(layerItem, element, parent)
{}

QString CheckBoxElementItem::picturePath(bool checked) const
{
    return checked ? QStringLiteral(":/ztcp/style/images/player/elements/check_box_item_checked.png")
                   : QStringLiteral(":/ztcp/style/images/player/elements/check_box_item.png");
}

RadioButtonElementItem::RadioButtonElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : CheckableElementItem(layerItem, element, parent)
{}

QString RadioButtonElementItem::picturePath(bool checked) const
{
    return checked ? QStringLiteral(":/ztcp/style/images/player/elements/radio_button_item_checked.png")
                   : QStringLiteral(":/ztcp/style/images/player/elements/radio_button_item.png");
}

} // namespace ztcp
