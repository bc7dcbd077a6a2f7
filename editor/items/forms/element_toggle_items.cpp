/*
 * Shows a check box or radio button as one of two pictures picked by the model's flag, and flips
 * the flag on a mouse press. The flag is not cached here: checked() reads it from the model each
 * time. A press makes an undo command, changes flag and picture, calls the subclass hook,
 * announces the change and pushes the command. Changes reported through onElementChanged() make
 * the item read the model again and swap the picture.
 */
#include "editor/items/forms/element_toggle_items.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/style/style_resources.h"
#include "editor/undo/elements/change_checked_command.h"
#include "editor/undo/for_command.h"
#include "model/elements/element_check_box.h"
#include "model/elements/element_radio_button.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>

#include <memory>

namespace {

constexpr QSizeF kSize{60, 60};
// Serves both the interactive margin and the cursor test, which have to agree.
constexpr double kBorder = 10;

} // namespace

const QString ElementCheckBoxItem::kType = QStringLiteral("checkBox");
const QString ElementRadioBoxItem::kType = QStringLiteral("radioButton");

ElementToggleItem::ElementToggleItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent, QString picture,
                                     QString checkedPicture)
    : ElementItem(layerItem, element, parent)
    , m_picture(new QGraphicsPixmapItem(this))
    , m_uncheckedFile(std::move(picture))
    , m_checkedFile(std::move(checkedPicture))
{
    m_picture->setTransformationMode(Qt::SmoothTransformation);
    // Equal limits pin the element to the size that the pictures are scaled to.
    element->setMinimumSize(kSize);
    element->setMaximumSize(kSize);
    updateLabelStyle();
    setAutoInteractiveMargin(false, false);
    setInteractiveMargin(kBorder, kBorder);
}

bool ElementToggleItem::checked() const
{
    if (element()->isType(ztc::ElementCheckBox::kTypeName))
        return static_cast<const ztc::ElementCheckBox&>(*element()->model()).GetChecked();
    // Whatever is not a check box is cast to a radio button unchecked, so this class must be given
    // one of those two kinds.
    return static_cast<const ztc::ElementRadioButton&>(*element()->model()).GetChecked();
}

void ElementToggleItem::setChecked(bool checked)
{
    if (element()->isType(ztc::ElementCheckBox::kTypeName))
        static_cast<ztc::ElementCheckBox&>(*elementToEdit()->model()).SetChecked(checked);
    else
        static_cast<ztc::ElementRadioButton&>(*elementToEdit()->model()).SetChecked(checked);
    updateLabelStyle();
}

void ElementToggleItem::updateLabelStyle()
{
    const QPixmap picture(checked() ? m_checkedFile : m_uncheckedFile);
    m_picture->setPixmap(picture.scaled(kSize.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ElementToggleItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ElementItem::onElementChanged(kind, property, value);
    if (kind == element_change::Checked)
        updateLabelStyle();
}

QCursor ElementToggleItem::interactiveCursor(const QPointF& point)
{
    // With a rectangle of 60 x 60 at the origin the inner square runs from 10 to 50: (30, 30) gets
    // the arrow, (5, 30) the move cursor.
    const QRectF inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    return inner.contains(point) ? QCursor(Qt::ArrowCursor) : style_resources::cursors::moveCursor();
}

void ElementToggleItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepted even when nothing toggles below, so the press does not go on to the items
    // underneath.
    event->accept();
    // The flag is what a learner starts with, changed by a click as in the player, and the click is a step of its own.
    // Only a page scene takes the step, so no other scene toggles.
    auto* pageScene = dynamic_cast<PageGraphicsScene*>(scene());
    if (!pageScene || !element()->page())
        return;
    // Made while the flag still has its old value; takeClick() follows once the new one is set and
    // announced.
    auto command = std::make_unique<undo_cmds::ChangeCheckedCommand>(undo_cmds::forCommand(*element()));
    setChecked(!checked());
    onToggled();
    elementToEdit()->notifyChanged(element_change::Checked, element_change::kNoProperty, this);
    command->takeClick();
    pageScene->pushUndoCommand(command.release());
}

ElementCheckBoxItem::ElementCheckBoxItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementToggleItem(layerItem, element, parent, QStringLiteral(":/images/ppt/item/check_box_item.png"),
                        QStringLiteral(":/images/ppt/item/check_box_item_checked.png"))
{}

ElementRadioBoxItem::ElementRadioBoxItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementToggleItem(layerItem, element, parent, QStringLiteral(":/images/ppt/item/radio_button_item.png"),
                        QStringLiteral(":/images/ppt/item/radio_button_item_checked.png"))
{
    setCursor(style_resources::cursors::moveCursor());
}

int ElementRadioBoxItem::radioGroupId() const
{
    return static_cast<const ztc::ElementRadioButton&>(*element()->model()).GetRadioGroupId();
}

void ElementRadioBoxItem::setRadioGroupId(int id)
{
    static_cast<ztc::ElementRadioButton&>(*elementToEdit()->model()).SetRadioGroupId(id);
}

// Runs after setChecked(), so checked() is already the new value: a press that checks emits, one
// that clears the flag stays silent. Directly connected slots finish before the change is
// announced.
void ElementRadioBoxItem::onToggled()
{
    if (checked())
        emit radioChecked();
}
