/*
 * Drives two sets of effects on one page: cues, which the page's clock starts and advances in
 * `tick`, and performers, which triggers start and which run on their own timers. Before an effect
 * starts, whatever changes the same property of the same item is stopped in both sets. A seek
 * drops the cues' components and replays cues and performers up to the new time. Calls into
 * components can come back and seek or change the page, so loops work on shared or copied lists,
 * and `m_epoch` tells them when their work is out of date.
 */
#include "player/interaction/effects/effect_component_manager.h"

#include "base/text_util.h"
#include "model/elements/element_video.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/page.h"
#include "player/interaction/effects/effect_performer.h"
#include "player/interaction/effects/effect_util.h"
#include "player/scene/items/dynamic_panel_element_item.h"
#include "player/scene/page_graphics_scene.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ztcp {

using namespace effect_util;

namespace {

/// An effect is started this early, so that its first tick does not find it already under way.
constexpr qint64 kLeadMs = 50;
// Works as a limit in two ways: no performer is later than it, so clearPerformEffects drops none,
// and it lets interruptPerformers reach those started at any earlier time.
constexpr qint64 kAnyTime = std::numeric_limits<qint64>::max();

template <class T, class Predicate>
void eraseIf(std::vector<T>& values, Predicate predicate)
{
    values.erase(std::remove_if(values.begin(), values.end(), predicate), values.end());
}

// The filter keeps a copy of the new effect's value, not a reference to the effect. It also
// matches an earlier run of the same effect if that effect changes any property at all.
auto conflictsWith(const Effect& newEffect)
{
    return [value = newEffect.effectValue()](const EffectComponent& other) {
        return needInterrupt(*other.item()->element(), other.effect().effectValue(), value);
    };
}

bool isTextFill(const EffectComponent& component)
{
    return component.effect().effectValue() == ztc::EffectActionType::TextFill && isText(*component.item()->element());
}

void pauseLeavingVideo(ElementItem& item, const Effect& effect)
{
    if (effect.type() == ztc::EffectType::Exit && item.elementType() == ztc::ElementVideo::kTypeName
        && item.isPlaying())
        item.pause();
}

/// A panel that a trigger has brought in or sent away stays so, wherever the clock goes.
void forcePanel(ElementItem& item, const Effect& effect)
{
    using Override = DynamicPanelElement::VisibilityOverride;

    // Both the item and its element must be of the panel kind. Emphasis effects leave the override
    // as it is. Once it is set, timelineItem gives null for the panel and the clock's effects pass
    // it by.
    auto* panelItem = dynamic_cast<DynamicPanelElementItem*>(&item);
    auto* panel = item.element()->as<DynamicPanelElement>();
    if (!panelItem || !panel)
        return;
    if (effect.type() == ztc::EffectType::Enter) {
        panel->setVisibilityOverride(Override::ShownByEffect);
        panelItem->initPanel();
    } else if (effect.type() == ztc::EffectType::Exit) {
        panel->setVisibilityOverride(Override::HiddenByEffect);
    }
}

} // namespace

template <class Step>
void EffectComponentManager::forEachCue(Step step)
{
    // The local shared pointer keeps the cues alive if a step calls setPage, which puts a new
    // vector in `m_cues`. The epoch then ends the loop after that step, but the step itself still
    // runs to its end and has to cope with the change.
    const quint64 epoch = m_epoch;
    const auto cues = m_cues;
    for (auto cue = cues->begin(); cue != cues->end() && epoch == m_epoch; ++cue)
        step(*cue);
}

EffectComponentManager::EffectComponentManager(PageGraphicsScene* scene)
    : m_scene(scene)
{}

// The page

void EffectComponentManager::setPage(Page* page)
{
    // Has to come first, since it stops the components of the old page through the old cues. A
    // fresh vector is made below instead of emptying the old one, because a loop further up the
    // stack may still be walking it.
    clear();
    m_page = page;
    m_effects = page ? PageEffects(*page) : PageEffects();
    m_cues = std::make_shared<std::vector<Cue>>();
    for (const PageEffects::Entry& entry : m_effects.entries()) {
        for (const Effect& effect : entry.effects) {
            if (isOnTimeline(effect))
                m_cues->push_back({entry.element, effect, nullptr});
        }
    }
}

void EffectComponentManager::clear()
{
    // Stopping needs the components, so it precedes the reset. The cues stay in the list without
    // components, and componentFor can build new ones for them.
    stop();
    ++m_epoch;
    for (Cue& cue : *m_cues)
        cue.component.reset();
    m_performers.clear();
    m_currentTime = 0;
}

void EffectComponentManager::removeItem(const ElementItem* item)
{
    for (Cue& cue : *m_cues) {
        if (cue.component && cue.component->item() == item)
            cue.component.reset();
    }
    eraseIf(m_performers, [item](const PerformerPtr& performer) { return performer->component().item() == item; });
}

void EffectComponentManager::setBeginState()
{
    m_scene->setElementItemsVisible(m_effects.hiddenAtBegin(), false);
    m_scene->hidePartTexts(m_effects.lettersHiddenAtBegin());
    m_scene->showPartTexts(m_effects.lettersShownAtBegin());
}

// Blanks in texts

bool EffectComponentManager::restoresFills() const
{
    // Recorded blanks count only if the page has the feature enabled and a leaving state was in
    // fact recorded.
    return m_page && m_page->isRecordLeavingStateEnabled() && m_page->leavingStateRecorded();
}

void EffectComponentManager::dealFill(qint64 time)
{
    // Starts from empty blanks, then adds what has been filled, so going back in time also empties
    // those filled later.
    m_scene->setPartTextFills(m_effects.textFills([](const TextElement&, const Effect&) { return true; }), false);

    // Iterates over a copy, because a call into a performer may lead to changes in `m_performers`.
    // The other loops that call performers do the same.
    for (const PerformerPtr& performer : std::vector(m_performers)) {
        if (isTextFill(performer->component()) && performer->component().canRestore())
            performer->gotoEnd();
    }

    // A timeline fill counts from its start, not its end: at 3000 a fill that starts at 3000 is
    // complete, and one that starts at 3001 is still blank.
    const auto isFilled = [time, restores = restoresFills()](const TextElement& text, const Effect& fill) {
        return (isOnTimeline(fill) && fill.startTime() <= time)
               || (restores && text.fillEffectIds().contains(fill.id()));
    };
    m_scene->setPartTextFills(m_effects.textFills(isFilled), true);
}

void EffectComponentManager::recordFillText()
{
    // The result is complete before the first setFillEffectIds below, because the test reads the
    // same ids that the loop then overwrites.
    const PartTextEffects filled = m_effects.textFills([this](const TextElement& text, const Effect& fill) {
        if (isOnTimeline(fill))
            return fill.startTime() <= m_currentTime;
        // What a trigger filled on an earlier visit has no performer now, and is filled all the same.
        return (restoresFills() && text.fillEffectIds().contains(fill.id()))
               || std::any_of(m_performers.begin(), m_performers.end(), [&](const PerformerPtr& performer) {
                      const EffectComponent& component = performer->component();
                      return component.effect().value() == fill.value() && component.canRestore();
                  });
    });

    for (const PageEffects::Entry& entry : m_effects.entries()) {
        if (auto* text = entry.element->as<TextElement>()) {
            // Texts without a filled blank are written too, with an empty list, which replaces
            // what an earlier visit noted.
            QList<int> ids;
            for (const Effect& fill : filled.value(text))
                ids.append(fill.id());
            text->setFillEffectIds(ids);
        }
    }
}

// The timeline

ElementItem* EffectComponentManager::timelineItem(const Cue& cue) const
{
    return forceDynamicPanelVisible(*cue.element) ? nullptr : m_scene->elementItem(cue.element);
}

// Builds the component on first use and keeps it in the cue, so later ticks go on with the same
// one. If the factory knows no component, the result is null and the factory is asked again next
// time. The duration is the span, which is above zero even for an instant effect.
EffectComponentManager::ComponentPtr EffectComponentManager::componentFor(Cue& cue, ElementItem* item)
{
    if (!cue.component) {
        cue.component = m_factory.create(item, cue.effect);
        if (cue.component)
            cue.component->setDuration(span(cue.effect));
    }
    return cue.component;
}

void EffectComponentManager::tick(qint64 time)
{
    const quint64 epoch = m_epoch;
    m_currentTime = time;
    // Within a cue, the hold time is dealt with before the start. A cue taken back here is not
    // started again by the next line, as its span is over and it has a component.
    forEachCue([&](Cue& cue) {
        dealHoldTime(cue, time);
        startEffect(cue, time);
    });
    // A callback may have sought or changed the page, and `time` is then stale. The second loop
    // would not notice by itself, since it takes the new epoch as its own.
    if (epoch != m_epoch)
        return;

    forEachCue([time](const Cue& cue) {
        const ComponentPtr component = cue.component;
        if (!component || component->isStopped())
            return;
        // With start 1000 and a total of 500, a tick at 960 shows position 0 because of the early
        // start, 1200 shows 200, and 1500 ends the effect. An effect with a total of 0 ends at the
        // first tick from its start time on.
        const qint64 age = time - cue.effect.startTime();
        if (age < 0 || age < cue.effect.totalDuration())
            component->setCurrentTime(std::max<qint64>(age, 0));
        else
            component->stop(false);
    });
}

void EffectComponentManager::dealHoldTime(const Cue& cue, qint64 time)
{
    // A held effect that starts at 1000 with a span of 500 and a hold time of 2000 is taken back
    // from 3500 on. Conflicting effects are stopped first, so that they do not go on animating
    // what is restored.
    if (!isHeld(cue.effect) || time - cue.effect.startTime() < holdSpan(cue.effect))
        return;
    if (const ComponentPtr component = cue.component; component && component->canRestore()) {
        interruptEffects(*component->item(), cue.effect);
        component->restore();
    }
}

// Starts a cue inside its window, or applies its result if the clock has already passed it. With
// start 1000 and span 500, it begins to act at 950, and from 1500 on the cue is over.
void EffectComponentManager::startEffect(Cue& cue, qint64 time)
{
    const qint64 age = time - cue.effect.startTime();
    if (age < -kLeadMs)
        return;

    const bool isOver = age >= span(cue.effect);
    // The interrupted mark keeps a stopped effect from being started again by the next tick while
    // its window lasts. After the window it has no more use and is cleared.
    if (cue.component && isOver)
        cue.component->setInterrupted(false);
    if (cue.component && (isOver || !cue.component->isStopped() || cue.component->isInterrupted()))
        return;

    ElementItem* item = timelineItem(cue);
    // The premise is tested only for an effect that would still play. One that was passed over
    // goes to its end whatever the item looks like.
    if (!item || (!isOver && !isPremiseCondition(*item, cue.effect)))
        return;
    const ComponentPtr component = componentFor(cue, item);
    if (!component)
        return;

    // Must precede the start: the filter can match this cue's own component, as with a fade, and
    // would stop and mark it if it were already running.
    interruptEffects(*item, cue.effect);
    if (isOver) {
        component->gotoEnd();
    } else {
        component->start(component->currentRepeatIndex(time) < 1);
        pauseLeavingVideo(*item, cue.effect);
    }
}

void EffectComponentManager::pause()
{
    forEachCue([](const Cue& cue) {
        if (cue.component)
            cue.component->pause();
    });
}

void EffectComponentManager::resume()
{
    forEachCue([](const Cue& cue) {
        if (cue.component)
            cue.component->resume();
    });
}

void EffectComponentManager::stop()
{
    // The largest time keeps the performers in the list, so that the loop below can stop them.
    stopForSeek(kAnyTime);
    for (const PerformerPtr& performer : std::vector(m_performers))
        performer->stop();
}

void EffectComponentManager::stopForSeek(qint64 time)
{
    forEachCue([](const Cue& cue) {
        if (const ComponentPtr component = cue.component)
            component->stop(true);
    });
    // A performer started exactly at `time` stays, as only later ones are dropped.
    clearPerformEffects(time);
}

void EffectComponentManager::seek(qint64 time)
{
    // The new epoch ends any cue loop that is still running further up the stack. The components
    // are dropped here without a stop, which is why stopForSeek has to come before.
    const quint64 epoch = ++m_epoch;
    m_currentTime = time;
    for (Cue& cue : *m_cues)
        cue.component.reset();
    clearPerformEffects(time);

    m_scene->setElementItemsVisible(m_effects.hiddenAt(time), false);
    // Hiding items can set off triggers that seek or change the page. That inner call has then
    // done its own work, and going on with this `time` would overwrite it.
    if (epoch == m_epoch)
        seekEffects(time);
    if (epoch == m_epoch)
        dealFill(time);
}

/// Goes through all that has happened up to `time`, the timeline's effects and the triggers' in turn.
void EffectComponentManager::seekEffects(qint64 time)
{
    // Marks how far the triggers' effects have been replayed. With cues at 1000 and 4000 on one
    // element, a trigger at 2500 and a seek to 5000, the ranges are [0, 1000), [1000, 4000) and
    // [4000, 5000), so the trigger's result lands between the two cues. Cues go by element, so
    // `start` can fall back at the next element; a range such as [4000, 1000) is empty.
    qint64 performedUpTo = 0;
    forEachCue([&](Cue& cue) {
        const qint64 start = cue.effect.startTime();
        ElementItem* item = start <= time ? timelineItem(cue) : nullptr;
        if (!item)
            return;
        restoreHeldEffects(cue);
        const ComponentPtr component = componentFor(cue, item);
        if (!component)
            return;

        // Limited to performers started before this cue. A later one would have interrupted the
        // cue, not the other way round.
        interruptPerformers(*item, conflictsWith(cue.effect), start);
        applyPerformEffects(std::exchange(performedUpTo, start), start);
        // Compares with the total and not the span, so an instant effect goes straight to its end.
        // One still under way is started and paused, then set to its position.
        if (time - start >= cue.effect.totalDuration()) {
            component->gotoEnd();
        } else if (isPremiseCondition(*item, cue.effect)) {
            component->start(false);
            component->pause();
            component->setCurrentTime(time - start);
        }
    });
    applyPerformEffects(performedUpTo, time);
}

/// Takes back the effects on the same element whose hold time has run out before `next` starts.
void EffectComponentManager::restoreHeldEffects(const Cue& next)
{
    if (!isText(*next.element))
        return;
    forEachCue([&](const Cue& cue) {
        const ComponentPtr component = cue.element == next.element && isHeld(cue.effect) ? cue.component : nullptr;
        // The comparison is strict: with start 1000 and a hold span of 2500, an effect at 3600
        // finds this one taken back, one at 3500 does not. If nothing follows on the element,
        // dealHoldTime takes it back at the next tick.
        if (component && next.effect.startTime() - cue.effect.startTime() > holdSpan(cue.effect))
            component->restore();
    });
}

// Effects that triggers start

EffectComponentManager::Target EffectComponentManager::findTarget(int pageId, int elementId, int effectId) const
{
    // Callers test only `item`, so an unknown effect id must clear it as well, even when the item
    // was found.
    ElementItem* item = m_scene->elementItem(pageId, elementId, true);
    const ztc::Effect* effect = item ? item->element()->value()->GetEffects().GetById(effectId) : nullptr;
    return effect ? Target{item, Effect(effect)} : Target{nullptr, Effect()};
}

EffectComponentManager::PerformerPtr EffectComponentManager::findPerformer(const Target& target) const
{
    for (const PerformerPtr& performer : m_performers) {
        if (performer->component().item() == target.item && performer->component().effect().id() == target.effect.id())
            return performer;
    }
    return nullptr;
}

/// The target's performer, new if need be, as the one that was started last. Null when it has nothing to do.
EffectComponentManager::PerformerPtr EffectComponentManager::enlistPerformer(const Target& target)
{
    // A refusal leaves an existing performer where it is, with its old time.
    if (target.item->isRetired() || !isPremiseCondition(*target.item, target.effect))
        return nullptr;

    PerformerPtr performer = findPerformer(target);
    // Takes the performer out so that it can be added again at the end, which keeps the list in
    // order of starting. The local pointer keeps it alive in between.
    if (performer)
        eraseIf(m_performers, [&](const PerformerPtr& other) { return other == performer; });
    else if (auto component = m_factory.create(target.item, target.effect))
        performer = std::make_shared<EffectPerformer>(std::move(component));
    else
        return nullptr;

    performer->setExcuteTime(m_currentTime);
    m_performers.push_back(performer);
    return performer;
}

void EffectComponentManager::performEffect(int pageId, int elementId, int effectId)
{
    const Target target = findTarget(pageId, elementId, effectId);
    if (!target.item)
        return;
    // Comes before the premise test in enlistPerformer, which thus sees the item as the stopped
    // effects left it. The interruption stands even if nothing is started afterwards.
    interruptEffects(*target.item, target.effect);
    if (const PerformerPtr performer = enlistPerformer(target)) {
        performer->start();
        forcePanel(*target.item, target.effect);
        pauseLeavingVideo(*target.item, target.effect);
    }
}

void EffectComponentManager::restoreEffect(int pageId, int elementId, int effectId)
{
    const Target target = findTarget(pageId, elementId, effectId);
    if (!target.item)
        return;
    interruptEffects(*target.item, target.effect);
    if (const PerformerPtr performer = findPerformer(target))
        performer->restore();
}

void EffectComponentManager::gotoEndEffect(int pageId, int elementId, int effectId)
{
    const Target target = findTarget(pageId, elementId, effectId);
    if (!target.item)
        return;
    interruptEffects(*target.item, target.effect);
    // An effect that never ran has no end to go to: an exit would hide what the learner has not yet seen leave.
    if (const PerformerPtr performer = findPerformer(target))
        performer->gotoEnd();
}

/// Shows again the results of the effects that triggers started in [from, to).
void EffectComponentManager::applyPerformEffects(qint64 from, qint64 to)
{
    for (const PerformerPtr& performer : std::vector(m_performers)) {
        const EffectComponent& component = performer->component();
        const Element& element = *component.item()->element();
        // A running performer is left out, because its own timer still moves it. Effects on pages
        // inside a panel are left out too, since triggers can reach other pages than `m_page`.
        const bool isDue = performer->excuteTime() >= from && performer->excuteTime() < to;
        const bool hasResult = component.isStopped() && component.canRestore();
        if (isDue && hasResult && element.page() == m_page && !forceDynamicPanelVisible(element))
            performer->gotoEnd();
    }
}

void EffectComponentManager::clearPerformEffects(qint64 time)
{
    // Performers of a panel with an override survive, just as the override itself does.
    eraseIf(m_performers, [time](const PerformerPtr& performer) {
        return performer->excuteTime() > time && !forceDynamicPanelVisible(*performer->component().item()->element());
    });
}

// Conflicts

void EffectComponentManager::interruptEffects(const ElementItem& item, const Effect& newEffect)
{
    interruptTimeline(item, conflictsWith(newEffect));
    interruptPerformers(item, conflictsWith(newEffect), kAnyTime);
}

void EffectComponentManager::interruptElementTextEffect(int pageId, int elementId)
{
    const ElementItem* item = m_scene->elementItem(pageId, elementId, true);
    if (!item || !isText(*item->element()))
        return;
    const auto changesLetters = [](const EffectComponent& component) {
        return ztcb::text_util::isPartTextEffect(component.effect().effectValue());
    };
    interruptTimeline(*item, changesLetters);
    interruptPerformers(*item, changesLetters, kAnyTime);
}

void EffectComponentManager::interruptTimeline(const ElementItem& item, const ComponentFilter& filter)
{
    forEachCue([&](const Cue& cue) {
        const ComponentPtr component = cue.element == item.element() ? cue.component : nullptr;
        if (!component || !filter(*component))
            return;
        // The mark has to be set before the stop, while it can still be seen that the effect was
        // running. Without it, startEffect could start the effect again at the next tick.
        if (!component->isStopped())
            component->setInterrupted(true);
        component->stop(true);
    });
}

void EffectComponentManager::interruptPerformers(const ElementItem& item, const ComponentFilter& filter,
                                                 qint64 executedBefore)
{
    // `executedBefore` is exclusive: with 4000, a performer started at 4000 is spared and one
    // started at 3999 is stopped.
    for (const PerformerPtr& performer : std::vector(m_performers)) {
        const EffectComponent& component = performer->component();
        if (component.item() == &item && performer->excuteTime() < executedBefore && filter(component))
            performer->stop();
    }
}

} // namespace ztcp
