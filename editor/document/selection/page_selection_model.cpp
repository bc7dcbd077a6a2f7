/*
 * Keeps a page's current layer as an id, its selected effects as a list, and its current trigger
 * as four values that are compared and announced together. Each effect in the list also carries a
 * selected flag, and clearEffects(), addEffect() and unselectEffect() change both so that they
 * agree. Selected layers are read from the layers' own flags, and element selection is left to
 * each layer's selection model.
 */
#include "editor/document/selection/page_selection_model.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"

#include <algorithm>

PageSelectionModel::PageSelectionModel(Page* page)
    : QObject(page)
    , m_page(page)
{}

const Layer* PageSelectionModel::currentLayer() const
{
    // The layer is looked up by id on each call, so no layer pointer is held that could outlive
    // its layer.
    return m_page->layerById(m_currentLayerId);
}

Layer* PageSelectionModel::currentLayerToEdit()
{
    return m_page->layerById(m_currentLayerId);
}

void PageSelectionModel::setCurrentLayer(Layer* layer)
{
    if (!layer || layer->id() == m_currentLayerId)
        return;
    // Effects are dropped first, so listeners to effectsChanged() still find the old layer
    // current.
    unselectAllEffects();
    Layer* previous = currentLayerToEdit();
    // Only the previous current layer loses its flag; other layers that are flagged stay in
    // selectedLayers().
    if (previous)
        previous->setSelected(false);
    layer->setSelected(true);
    m_currentLayerId = layer->id();
    emit currentLayerChanged(layer, previous);
}

QList<const Layer*> PageSelectionModel::selectedLayers() const
{
    return constParts(gatherSelectedLayers());
}

QList<Layer*> PageSelectionModel::selectedLayersToEdit()
{
    return gatherSelectedLayers();
}

QList<const Effect*> PageSelectionModel::selectedEffects() const
{
    return constParts(m_effects);
}

QList<Layer*> PageSelectionModel::gatherSelectedLayers() const
{
    QList<Layer*> selected;
    for (Layer* layer : m_page->layers()) {
        if (layer->isSelected())
            selected.append(layer);
    }
    return selected;
}

bool PageSelectionModel::clearEffects()
{
    if (m_effects.isEmpty())
        return false;
    for (Effect* effect : qAsConst(m_effects))
        effect->setSelected(false);
    m_effects.clear();
    return true;
}

void PageSelectionModel::addEffect(Effect* effect)
{
    effect->setSelected(true);
    m_effects.append(effect);
}

void PageSelectionModel::selectEffect(Effect* effect, bool exclusive)
{
    bool changed = false;
    const bool alone = m_effects.size() == 1 && m_effects.first() == effect;
    // The first effect can speak for the whole list because the selection keeps to one purpose.
    const bool otherPurpose = !m_effects.isEmpty() && effect && m_effects.first()->purpose() != effect->purpose();
    // Selecting the sole selected effect again changes nothing and stays silent. A null effect
    // with `exclusive` just empties the selection, and is announced even if it was empty.
    if ((exclusive || otherPurpose) && !alone) {
        clearEffects();
        changed = true;
    }
    if (effect && !m_effects.contains(effect)) {
        addEffect(effect);
        changed = true;
    }
    if (changed)
        emit effectsChanged();
}

void PageSelectionModel::selectEffects(const QList<Effect*>& effects)
{
    // A list of mixed purposes is refused as a whole and the old selection stays.
    if (!EffectGroup::isSamePurpose(effects))
        return;
    clearEffects();
    for (Effect* effect : effects)
        addEffect(effect);
    emit effectsChanged();
}

void PageSelectionModel::shiftSelectEffect(const QList<Effect*>& effects, Effect* effect)
{
    if (!EffectGroup::isSamePurpose(effects) || !effect)
        return;
    if (m_effects.isEmpty()) {
        addEffect(effect);
    } else if (m_effects.first()->purpose() != effect->purpose()) {
        clearEffects();
        addEffect(effect);
    } else {
        // The selection's outermost positions in the list give `lo` and `hi`. With 2 to 5
        // selected, a click on 4 leaves 4 to 5, a click on 7 gives 5 to 7, and a click on 1 gives
        // 1 to 2. A click on 2 leaves 2 alone.
        const int c = effects.indexOf(effect);
        int lo = effects.indexOf(m_effects.first());
        int hi = lo;
        for (Effect* selected : qAsConst(m_effects)) {
            lo = std::min(lo, effects.indexOf(selected));
            hi = std::max(hi, effects.indexOf(selected));
        }
        int from = c;
        int to = lo;
        if (c > lo && c <= hi)
            to = hi;
        else if (c > hi)
            from = hi, to = c;
        // The bounds are taken from m_effects, so it may be emptied only after they are known.
        clearEffects();
        // indexOf() gives -1 for an effect that is not in the list, hence the lower limit of 0.
        for (int k = std::max(0, std::min(from, to)); k <= std::max(from, to) && k < effects.size(); ++k)
            addEffect(effects.at(k));
    }
    emit effectsChanged();
}

void PageSelectionModel::unselectEffect(Effect* effect)
{
    if (!effect || !m_effects.contains(effect))
        return;
    effect->setSelected(false);
    m_effects.removeOne(effect);
    emit effectsChanged();
}

void PageSelectionModel::unselectAllEffects()
{
    if (clearEffects())
        emit effectsChanged();
}

void PageSelectionModel::unselectAllElements()
{
    // Goes through all layers of the page, not just the current one, and each layer's model sends
    // its own signal.
    for (Layer* layer : m_page->layers())
        layer->selectionModel()->unselectAllElements();
}

void PageSelectionModel::highlightElement(Id id)
{
    emit elementsHighlighted({id});
}

void PageSelectionModel::highlightElements(const QList<Id>& ids)
{
    emit elementsHighlighted(ids);
}

// The owner is only compared, stored and passed on here, never dereferenced.
void PageSelectionModel::setCurrentTrigger(ztc::Object* owner, Id triggerId, int caseIndex, int actionIndex, bool force)
{
    const bool same =
        owner == m_triggerOwner && triggerId == m_triggerId && caseIndex == m_caseIndex && actionIndex == m_actionIndex;
    if (same && !force)
        return;
    m_triggerOwner = owner;
    m_triggerId = triggerId;
    m_caseIndex = caseIndex;
    m_actionIndex = actionIndex;
    emit currentTriggerChanged(owner, triggerId, caseIndex, actionIndex);
}

void PageSelectionModel::clearSelection()
{
    // Listeners receive a list holding the id 0, not an empty list. The current layer and the
    // current trigger are left as they are.
    highlightElement(0);
    unselectAllElements();
    unselectAllEffects();
}
