/*
 * Plays effects as animations on items of the current layer and brings each item back when its
 * animation stops. A request reaches performEffects(), which starts the effects at once or queues
 * them; performEffect() finds the item, lets makeComponent() choose the animation and starts it.
 * Control then returns through stateChanged: onEffectStateChanged() restores the item, drops the
 * component from the running list and starts the next queued effect. The methods share that list
 * and the queue, and stopAll() must empty the queue before it stops anything.
 */
#include "editor/items/effects/effect_performer.h"

#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/effects/effect_components.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "model/effects/effect.h"

#include <algorithm>

namespace {

using Value = ztc::EffectActionType;

constexpr int kMinimumDurationMs = 100;

bool isText(const Element& element)
{
    return element.type() == QLatin1String("text");
}

// One end other than 0 is enough: 0 to 4 is a range, 0 to 0 is none.
bool hasLetterRange(const ztc::Effect& effect)
{
    return effect.startLetter != 0 || effect.endLetter != 0;
}

// The element keeps its alpha in percent, the item its opacity from 0 to 1: 40 gives 0.4.
double alphaOf(const ElementItem* item)
{
    return item->element()->alpha() / 100.0;
}

} // namespace

EffectPerformer::EffectPerformer(PageGraphicsScene* scene, QObject* parent)
    : QObject(parent)
    , m_scene(scene)
{
    // The previews must stop while the old page's items can still be restored, and before the page
    // is let go.
    connect(scene, &PageGraphicsScene::sceneAboutToBeReset, this, [this] {
        stopAll();
        unbindPage();
    });
    connect(scene, &PageGraphicsScene::sceneReset, this, &EffectPerformer::bindPage);
    bindPage();
}

EffectPerformer::~EffectPerformer()
{
    // Stopped here rather than left to the QObject destructor, which deletes the children only
    // after the lists that onEffectStateChanged() uses are gone.
    stopAll();
}

void EffectPerformer::bindPage()
{
    // Binding twice to one page would otherwise connect its signals twice.
    unbindPage();
    m_page = m_scene ? m_scene->page() : nullptr;
    if (!m_page)
        return;
    connect(m_page->selectionModel(), &PageSelectionModel::previewEffectsRequested, this,
            &EffectPerformer::performEffects);
    // A preview holds pointers to the effect and its element's item: it stops before either changes or goes.
    const EffectManager* effects = m_page->effectManager();
    connect(effects, &EffectManager::effectPropertyChanged, this, &EffectPerformer::stopAll);
    connect(effects, &EffectManager::effectAboutToBeRemoved, this, &EffectPerformer::stopAll);
}

void EffectPerformer::unbindPage()
{
    if (!m_page)
        return;
    // With no signal or slot named, each call cuts every connection from that sender to the
    // performer.
    disconnect(m_page->selectionModel(), nullptr, this, nullptr);
    disconnect(m_page->effectManager(), nullptr, this, nullptr);
    m_page = nullptr;
}

void EffectPerformer::performEffects(const QList<Effect*>& effects, bool stopFirst, bool together)
{
    if (!m_scene || !m_scene->page())
        return;
    // An empty request stops nothing.
    if (stopFirst && !effects.isEmpty())
        stopAll();
    // Two effects of one item do not overlap even here: the second stops the first in
    // performEffect().
    if (together) {
        for (Effect* effect : effects)
            performEffect(effect);
        return;
    }
    m_pendingEffects.append(effects);
    startNextPending();
}

void EffectPerformer::startNextPending()
{
    // An effect with nothing to preview is passed over, so that it does not hold up the rest.
    while (!m_pendingEffects.isEmpty()) {
        // Ends at the first preview that starts; its stop calls this method again for the next.
        if (performEffect(m_pendingEffects.dequeue()))
            return;
    }
}

bool EffectPerformer::performEffect(Effect* effect)
{
    LayerItem* layer = m_scene ? m_scene->currentLayerItem() : nullptr;
    ElementItem* item = layer && effect ? layer->elementItem(effect->element()->id()) : nullptr;
    if (!item)
        return false;
    // A second preview of an item that is still animating would save and restore its mid-run state. Stopping a
    // sequence's preview starts the next one, which may animate the same item again, so this repeats until the item
    // is free.
    const auto animating = [this, item] {
        return std::find_if(m_runningComponents.begin(), m_runningComponents.end(),
                            [item](const VariantEffectComponent* running) { return running->item() == item; });
    };
    // stop() runs onEffectStateChanged() before it returns, which takes the component out of the
    // list and voids the iterator, hence the new search each time.
    for (auto found = animating(); found != m_runningComponents.end(); found = animating())
        (*found)->stop();
    VariantEffectComponent* component = makeComponent(item, effect);
    if (!component)
        return false;
    // Connected and listed before the start: the change to Running must hide the item's parts, and
    // the stop takes the component out of the list.
    connect(component, &QAbstractAnimation::stateChanged, this,
            [this, component](QAbstractAnimation::State now, QAbstractAnimation::State before) {
                onEffectStateChanged(component, now, before);
            });
    m_runningComponents.append(component);
    component->start();
    return true;
}

VariantEffectComponent* EffectPerformer::makeComponent(ElementItem* item, Effect* effect)
{
    ztc::Effect* model = effect->model();
    if (!model)
        return nullptr;
    const bool text = isText(*item->element());
    const bool range = hasLetterRange(*model);
    switch (model->type) {
    case ztc::EffectType::Enter:
        switch (model->effectValue) {
        case Value::FadeIn:
        case Value::Appear:
            // A text without a letter range fades as a whole, like other elements; with letters 2
            // to 5 it goes to the text component.
            return text && range ? performTextEffect(item, model) : fadeIn(item, model);
        case Value::WipeIn:
            return wipeIn(item, model);
        case Value::ZoomIn:
            return zoomIn(item, model);
        case Value::TextType:
        case Value::TextFill:
            return text ? performTextEffect(item, model) : nullptr;
        default:
            return nullptr;
        }
    case ztc::EffectType::Exit:
        switch (model->effectValue) {
        case Value::FadeOut:
        case Value::Disappear:
            return text && range ? performTextEffect(item, model) : fadeOut(item, model);
        case Value::ZoomOut:
            return zoomOut(item, model);
        default:
            return nullptr;
        }
    case ztc::EffectType::Emphasis:
        switch (model->effectValue) {
        case Value::Spark:
            return text ? performTextEffect(item, model) : spark(item, model);
        case Value::Rotation:
            return rotate(item, model);
        case Value::Move:
            return model->points.empty() ? nullptr : move(item, model);
        case Value::Pop:
            return pop(item, model);
        case Value::TextColorChanged:
        case Value::TextUnderline:
        case Value::TextHighlight:
        case Value::TextBold:
        case Value::TextStrikeOut:
        case Value::TextItalic:
            return text ? performTextEffect(item, model) : nullptr;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

// The origin is what restoreToOrigin() puts back, whatever the last key was. The duration stays
// the one that the constructor took from the effect, and each loop runs all keys in that time.
VariantEffectComponent* EffectPerformer::simpleComponent(ElementItem* item, ztc::Effect* effect,
                                                         const QString& property, const QVariant& origin,
                                                         const QVariantAnimation::KeyValues& keys, int loops)
{
    auto* component = new VariantEffectComponent(item, effect, property, this);
    component->setOriginValue(origin);
    component->setKeyValues(keys);
    component->setLoopCount(loops);
    component->setEasingCurve(QEasingCurve::Linear);
    return component;
}

VariantEffectComponent* EffectPerformer::fadeIn(ElementItem* item, ztc::Effect* effect)
{
    const double a = alphaOf(item);
    // Appearing shows nothing until the end, where the stop puts the element back.
    const QVariantAnimation::KeyValues keys = effect->effectValue == Value::Appear
                                                  ? QVariantAnimation::KeyValues{{0, 0.0}, {0.99, 0.0}}
                                                  : QVariantAnimation::KeyValues{{0, 0.0}, {1, a}};
    auto* component = simpleComponent(item, effect, QStringLiteral("alpha"), a, keys, 1);
    // Replaces the constructor's duration, which is doubled for a reversed effect: 500 stays 500
    // here.
    component->setDuration(effect->duration > 0 ? effect->duration : kMinimumDurationMs);
    return component;
}

VariantEffectComponent* EffectPerformer::fadeOut(ElementItem* item, ztc::Effect* effect)
{
    const double a = alphaOf(item);
    // Disappearing starts at 0 and so hides the element at once, while a fade-out sinks evenly:
    // from 0.8 it is at 0.4 near half time. The last hundredth leads back to the element's alpha.
    const double first = effect->effectValue == Value::Disappear ? 0.0 : a;
    return simpleComponent(item, effect, QStringLiteral("alpha"), a, {{0, first}, {0.99, 0.0}, {1, a}}, 1);
}

VariantEffectComponent* EffectPerformer::spark(ElementItem* item, ztc::Effect* effect)
{
    const double a = alphaOf(item);
    // A repeat count of 2 plays three times, the first run included.
    return simpleComponent(item, effect, QStringLiteral("alpha"), a, {{0, a}, {0.5, 0.0}, {1, a}},
                           effect->repeatCount + 1);
}

VariantEffectComponent* EffectPerformer::rotate(ElementItem* item, ztc::Effect* effect)
{
    // The keys are turns added to the element's own angle: with 90 on an element at 30, a
    // clockwise run goes from 30 to 120. Halving an int drops the fraction, so 45 gives 22 at half
    // time.
    const int r = effect->rotation;
    return simpleComponent(item, effect, QStringLiteral("rotation"), item->element()->rotation(),
                           {{0, 0}, {0.5, r / 2}, {1, r}}, effect->repeatCount + 1);
}

VariantEffectComponent* EffectPerformer::pop(ElementItem* item, ztc::Effect* effect)
{
    return simpleComponent(item, effect, QStringLiteral("scale"), 1.0, {{0, 1.0}, {0.5, 1.5}, {0.9999, 1.0}, {1, 1.0}},
                           1);
}

VariantEffectComponent* EffectPerformer::zoomOut(ElementItem* item, ztc::Effect* effect)
{
    return simpleComponent(item, effect, QStringLiteral("scale"), 1.0, {{0, 1.0}, {0.5, 0.0}, {0.9999, 0.0}, {1, 1.0}},
                           1);
}

VariantEffectComponent* EffectPerformer::wipeIn(ElementItem* item, ztc::Effect* effect)
{
    auto* component = new WipeEffectComponent(item, effect, this);
    component->setEasingCurve(QEasingCurve::Linear);
    return component;
}

VariantEffectComponent* EffectPerformer::performTextEffect(ElementItem* item, ztc::Effect* effect)
{
    // An item of another class gives null, which counts as nothing to preview.
    auto* text = qobject_cast<ElementTextItem*>(item);
    return text ? new TextEffectComponent(text, effect, this) : nullptr;
}

VariantEffectComponent* EffectPerformer::zoomIn(ElementItem* item, ztc::Effect* effect)
{
    return new ZoomEffectComponent(item, effect, this);
}

VariantEffectComponent* EffectPerformer::move(ElementItem* item, ztc::Effect* effect)
{
    return new MoveEffectComponent(item, effect, this);
}

// Called for each state change of a component, also from within its stop(). Pausing and resuming
// have no effect here: only a start from Stopped and a stop count.
void EffectPerformer::onEffectStateChanged(VariantEffectComponent* component, QAbstractAnimation::State newState,
                                           QAbstractAnimation::State oldState)
{
    ElementItem* item = component->item();
    LayerItem* layer = m_scene ? m_scene->currentLayerItem() : nullptr;
    if (newState == QAbstractAnimation::Running && oldState == QAbstractAnimation::Stopped) {
        if (item && layer)
            layer->setPartsVisible(item, false);
        if (item)
            emit previewStarted(item);
        return;
    }
    if (newState != QAbstractAnimation::Stopped)
        return;
    // Restored first, so that the parts that reappear and the listeners of previewStopped() meet
    // the item as it was.
    component->restoreToOrigin();
    if (item && layer)
        layer->setPartsVisible(item, true);
    if (item)
        emit previewStopped(item);
    m_runningComponents.removeOne(component);
    // Deleted later because the component is the sender of the signal being handled.
    component->deleteLater();
    startNextPending();
}

void EffectPerformer::stopAll()
{
    // Emptied first: the stop of each component calls startNextPending(), which would start what
    // is still queued.
    m_pendingEffects.clear();
    // A copy, since each stop removes its component from the member list. The latest one stops
    // first.
    const QList<VariantEffectComponent*> running = m_runningComponents;
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->stop();
        (*it)->deleteLater();
    }
    m_runningComponents.clear();
}
