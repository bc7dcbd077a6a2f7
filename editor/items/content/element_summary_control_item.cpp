#include "editor/items/content/element_summary_control_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "model/elements/element_summary_control.h"

#include <QGraphicsSceneMouseEvent>

namespace {

// How far the relearn children sit below where they would be without the accuracy display.
constexpr int kAccuracyHeight = 60;
const QStringList kAccuracyNames{QStringLiteral("accuracy"), QStringLiteral("accuracyTip")};
const QStringList kRelearnNames{QStringLiteral("relearn"), QStringLiteral("51e3aef118bc")};

} // namespace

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
    for (Element* child : element()->children()) {
        if (kAccuracyNames.contains(child->name()))
            child->setVisible(visible, nullptr);
    }
    const int shift = visible ? kAccuracyHeight : -kAccuracyHeight;
    for (Element* child : element()->children()) {
        if (kRelearnNames.contains(child->name())) {
            child->setY(child->y() + shift, nullptr);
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
    event->accept();
}

void ElementSummaryControlItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}
