/*
 * A selectable pixmap item that swaps its picture whenever its selection changes, and that
 * registers itself as the tip which layer items create.
 */
#include "editor/exercises/drag_drop/drag_drop_exercise_tip.h"

#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"

#include <QCursor>

DragDropExerciseTip::DragDropExerciseTip(QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlag(QGraphicsItem::ItemIsSelectable);
    updatePixmap();
}

int DragDropExerciseTip::type() const
{
    return item_type::kDragDropExerciseTip;
}

void DragDropExerciseTip::updatePixmap()
{
    setPixmap(QPixmap(isSelected() ? QStringLiteral(":/images/ppt/exercise/drag_tip_hover.png")
                                   : QStringLiteral(":/images/ppt/exercise/drag_tip_normal.png")));
}

QVariant DragDropExerciseTip::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = QGraphicsPixmapItem::itemChange(change, value);
    // This notification comes after the change, so isSelected() already gives the new state; at
    // ItemSelectedChange it would still give the old one.
    if (change == ItemSelectedHasChanged)
        updatePixmap();
    return result;
}

void DragDropExerciseTip::install()
{
    // Registers a maker instead of an item, so each call yields a new tip without a parent.
    LayerItem::setExerciseTipMaker([] { return new DragDropExerciseTip; });
}
