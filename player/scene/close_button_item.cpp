/*
 * On a press, hides the parent item and, if that shows a dynamic panel, marks the panel closed and
 * discards the page inside it.
 */
#include "player/scene/close_button_item.h"

#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/page.h"
#include "player/scene/element_item.h"

namespace ztcp {

CloseButtonItem::CloseButtonItem(const QPixmap& pixmap, QGraphicsItem* parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    setTransformationMode(Qt::SmoothTransformation);
}

void CloseButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    // For an element item, both changes reach the element through `ElementItem::itemChange`, so
    // its alpha and visibility follow.
    parent->setOpacity(ElementItem::kHiddenOpacity);
    parent->hide();

    auto* item = qgraphicsitem_cast<ElementItem*>(parent);
    auto* element = item ? item->element()->as<DynamicPanelElement>() : nullptr;
    // Another kind of parent is just hidden.
    if (!element)
        return;
    item->pause();
    element->setVisibilityOverride(DynamicPanelElement::VisibilityOverride::Closed);

    // The panel or its page may be null, in which case nothing is discarded.
    const auto* panel = element->value()->GetPanel(element->currentPanel().toStdString());
    if (Page* page = panel && panel->page ? element->courseware()->pageById(panel->page->GetId()) : nullptr)
        page->discard();
}

} // namespace ztcp
