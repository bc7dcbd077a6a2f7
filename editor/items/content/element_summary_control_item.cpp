/*
 * Carries the accuracy setting of a summary control over to its child elements and paints nothing
 * itself. A change of the setting arrives in onElementChanged, which reads the new state from the
 * model and passes it to setAccuracyVisible.
 */
#include "editor/items/content/element_summary_control_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/summary_control_element.h"
#include "model/elements/element_summary_control.h"

#include <QGraphicsSceneMouseEvent>

const QString ElementSummaryControlItem::kType = QStringLiteral("summaryControl");

ElementSummaryControlItem::ElementSummaryControlItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    element->setHorizontallyResizable(false);
    element->setVerticallyResizable(false);
    element->setRotatable(false);
    element->setKeepAlpha(true);
}

void ElementSummaryControlItem::setAccuracyVisible(bool visible)
{
    for (Element* child : elementToEdit()->children()) {
        if (SummaryControlElement::isAccuracyPart(child->name()))
            child->setVisible(visible, nullptr);
    }
    // The shift is relative to where the children stand now, so a call must stand for a real
    // change of the setting: showing twice in a row would move them down twice.
    const int shift = visible ? SummaryControlElement::kAccuracyHeight : -SummaryControlElement::kAccuracyHeight;
    for (Element* child : elementToEdit()->children()) {
        if (SummaryControlElement::isUnderAccuracy(child->name())) {
            child->setY(child->y() + shift, nullptr);
            // Both stored positions take the same shift, which keeps the distance between them.
            child->setLocalY(child->localY() + shift);
        }
    }
}

void ElementSummaryControlItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ElementItem::onElementChanged(kind, property, value);
    if (kind == element_change::AccuracyVisible) {
        setAccuracyVisible(static_cast<const ztc::ElementSummaryControl&>(*element()->model()).IsAccuracyVisible());
        update();
    }
}

void ElementSummaryControlItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void ElementSummaryControlItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An accepted press goes no further to the items beneath, and the base class's press handling
    // is not run.
    event->accept();
}

void ElementSummaryControlItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}
