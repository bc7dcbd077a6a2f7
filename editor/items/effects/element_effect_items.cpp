#include "editor/items/effects/element_effect_items.h"

#include "editor/items/effects/effect_label_items.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"

ElementEffectItems::ElementEffectItems(ElementItem& item)
    : m_labels(std::make_unique<EffectLabelListItem>(item.element(), item.layerItem()))
{}

ElementEffectItems::~ElementEffectItems() = default;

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

void ElementEffectItems::removeEffect(Effect* effect)
{
    m_labels->removeEffect(effect);
}

void ElementEffectItems::layoutLabels()
{
    m_labels->layout();
}

void ElementEffectItems::editEffect(Effect* effect)
{
    m_editedEffect = effect;
}

void ElementEffectItems::setSceneScale(double) {}
