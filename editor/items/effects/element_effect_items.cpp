/*
 * Keeps an element's label column and at most one edit item for its effects. Label calls go
 * straight to the column, while editEffect() ends the former edit, builds the item that suits the
 * new effect, puts it into the scene and starts it. The scene scale is remembered between edit
 * items.
 */
#include "editor/items/effects/element_effect_items.h"

#include "base/text_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/items/effects/edit/curve_move_effect_edit_item.h"
#include "editor/items/effects/edit/free_path_move_effect_edit_item.h"
#include "editor/items/effects/edit/line_move_effect_edit_item.h"
#include "editor/items/effects/edit/part_text_effect_edit_item.h"
#include "editor/items/effects/effect_label_items.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"

#include <QGraphicsScene>

// The column hangs under the layer item but is owned here, so it must go before the layer item,
// which deletes its children.
ElementEffectItems::ElementEffectItems(ElementItem& item)
    : m_item(item)
    , m_labels(std::make_unique<EffectLabelListItem>(item.elementToEdit(), item.layerItem()))
{}

ElementEffectItems::~ElementEffectItems()
{
    delete m_editItem.data();
}

void ElementEffectItems::install()
{
    ElementComponent::setEffectPartsMaker([](ElementItem& item) -> std::unique_ptr<ElementEffectParts> {
        return std::make_unique<ElementEffectItems>(item);
    });
}

QGraphicsItem* ElementEffectItems::labelRow()
{
    return m_labels.get();
}

void ElementEffectItems::addEffect(Effect* effect)
{
    m_labels->addEffect(effect);
}

void ElementEffectItems::removeEffect(const Effect* effect)
{
    m_labels->removeEffect(effect);
}

void ElementEffectItems::layoutLabels()
{
    m_labels->layout();
}

int ElementEffectItems::firstNumber() const
{
    return m_labels->firstNumber();
}

void ElementEffectItems::editEffect(Effect* effect)
{
    dropEditItem();
    // Remembered even when the effect gets no edit item; null just ends the former edit.
    m_editedEffect = effect;
    std::unique_ptr<EffectEditItem> item = makeEditItem(effect);
    if (!item)
        return;
    item->setSceneScale(m_sceneScale);
    // Ownership leaves the smart pointer here: from now on dropEditItem() or the destructor frees
    // the item.
    m_editItem = item.release();
    if (m_item.scene())
        m_item.scene()->addItem(m_editItem);
    m_editItem->updateLayout();
    m_editItem->beginToEdit();
}

std::unique_ptr<EffectEditItem> ElementEffectItems::makeEditItem(Effect* effect) const
{
    // An effect of another element gets no edit item here.
    if (!effect || !effect->model() || effect->element() != m_item.element())
        return nullptr;
    const auto value = static_cast<ztc::EffectActionType>(effect->effectValue());
    if (value == ztc::EffectActionType::Move) {
        switch (effect->moveType()) {
        case ztc::EffectMoveType::Line:
            return std::make_unique<LineMoveEffectEditItem>(&m_item, effect);
        case ztc::EffectMoveType::FreePath:
            return std::make_unique<FreePathMoveEffectEditItem>(&m_item, effect);
        case ztc::EffectMoveType::Curve:
            return std::make_unique<CurveMoveEffectEditItem>(&m_item, effect);
        }
    }
    if (m_item.element()->isType("text") && ztcb::text_util::isPartTextEffect(value))
        return std::make_unique<PartTextEffectEditItem>(&m_item, effect);
    return nullptr;
}

void ElementEffectItems::dropEditItem()
{
    if (!m_editItem)
        return;
    EffectEditItem* item = m_editItem;
    // Cleared before endEdit(), so that a call back into this object finds no edit item.
    m_editItem = nullptr;
    item->endEdit();
    item->hide();
    // removeItem() hands ownership back to the caller, and deleteLater() then frees the item once
    // control is back in the event loop.
    if (item->scene())
        item->scene()->removeItem(item);
    item->deleteLater();
}

QGraphicsItem* ElementEffectItems::editItem() const
{
    return m_editItem.data();
}

void ElementEffectItems::layoutEditItem()
{
    if (m_editItem)
        m_editItem->updateLayout();
}

void ElementEffectItems::setSceneScale(double scale)
{
    // Kept for edit items made later, too.
    m_sceneScale = scale;
    if (m_editItem)
        m_editItem->setSceneScale(scale);
}
