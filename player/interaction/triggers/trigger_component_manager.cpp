/*
 * Decides when the triggers of the current page run, and carries out their actions. Element, layer
 * and variable events look up the triggers of the matching kind, while `tick` and `seek` walk a
 * list of time triggers gathered by `setPage`; both ways end in `forEachMatchedAction`, which
 * picks the cases and steps through their actions. Components made for actions stay in
 * `m_components` so that a hover can be undone later. An action may re-enter this class in the
 * middle of a loop, so the loops compare `m_visit` or watch the page before they touch the
 * document again.
 */
#include "player/interaction/triggers/trigger_component_manager.h"

#include "base/log_stream.h"
#include "base/util.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/interaction/script/script_interpreter.h"
#include "player/interaction/triggers/trigger_component.h"
#include "player/scene/page_view.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace ztcp {

using ztc::ConditionType;

namespace {

/// How long after its time a trigger still fires. The clock moves in steps and never hits a time exactly.
constexpr qint64 kTimeWindowMs = 200;
constexpr qint64 kNoTime = -1;

// `HoverLeave` has no row, since it undoes hover triggers in `executeElementTrigger` instead of
// running a kind of its own.
constexpr std::pair<EventType, ConditionType> kConditionTypes[] = {
    {EventType::Click, ConditionType::Click},
    {EventType::HoverEnter, ConditionType::Hover},
    {EventType::FocusIn, ConditionType::FocusIn},
    {EventType::FocusOut, ConditionType::FocusOut},
    {EventType::Checked, ConditionType::Checked},
    {EventType::Unchecked, ConditionType::Unchecked},
    {EventType::MediaPlay, ConditionType::MediaPlay},
    {EventType::MediaPause, ConditionType::MediaPause},
    {EventType::MediaStop, ConditionType::MediaFinish},
    {EventType::OralRecordingBegan, ConditionType::OralStartRecord},
    {EventType::OralResultClosed, ConditionType::OralRecorded},
    {EventType::LayerShown, ConditionType::LayerShown},
    {EventType::LayerHidden, ConditionType::LayerHidden},
};

template <class Condition>
const Condition* conditionOf(const ztc::Trigger& trigger)
{
    const ztc::TriggerCondition* condition = trigger.GetEventCondition();
    return condition ? condition->As<Condition>() : nullptr;
}

// Both ends count: with a start of 1000 and a length of 200, times 1000 to 1200 pass and 1201 does
// not.
bool isWithin(qint64 time, qint64 start, qint64 length)
{
    return time >= start && time - start <= length;
}

} // namespace

ConditionType EventTypeToConditionType(EventType type)
{
    for (const auto& [eventType, conditionType] : kConditionTypes) {
        if (eventType == type)
            return conditionType;
    }
    return ConditionType::None;
}

TriggerComponentManager::TriggerComponentManager(PageView* view, ScriptInterpreter* interpreter)
    : QObject(view)
    , m_view(view)
    , m_interpreter(interpreter)
{
    connect(interpreter, &ScriptInterpreter::variableValueChanged, this,
            &TriggerComponentManager::onVariableValueChanged);
}

TriggerComponentManager::~TriggerComponentManager() = default;

// Pages

void TriggerComponentManager::setPage(Page* page)
{
    // A null page goes through even when `m_page` is null, because the page may have been
    // destroyed by itself and its time triggers must still be dropped.
    if (page && page == m_page)
        return;

    // A leave trigger may itself change the page, and must not be run again by that.
    if (m_page && !m_leaving) {
        const QScopedValueRollback leaving(m_leaving, true);
        executeTriggers(m_page->value()->GetTriggers(), ConditionType::PageLeave, m_page);
    }

    // The new count stops the loops of `forEachTrigger` and `excuteTimeTriggers` further up the
    // stack, whose triggers belong to the old visit.
    ++m_visit;
    m_page = page;
    m_entered = false;
    // Dropping a component that waits also destroys its timer, so a delayed action of the old page
    // does not run on the new one.
    m_components.clear();
    collectTimeTriggers();
}

void TriggerComponentManager::executeEnterTriggers()
{
    if (!m_page || std::exchange(m_entered, true))
        return;
    const std::vector<ztc::Trigger*> triggers = m_page->value()->GetTriggers().GetTriggers(ConditionType::PageEnter);
    if (!triggers.empty())
        executeMatchedCases(*triggers.front());
}

void TriggerComponentManager::clear()
{
    m_components.clear();
    for (TimeTrigger& entry : m_timeTriggers)
        entry.fired = false;
}

// Events

template <class Step>
void TriggerComponentManager::forEachTrigger(const ztc::TriggerList& triggers, ConditionType type, Step step)
{
    if (type == ConditionType::None)
        return;
    const quint64 visit = m_visit;
    for (const ztc::Trigger* trigger : triggers.GetTriggers(type)) {
        if (visit != m_visit || !m_page)
            return;
        step(*trigger);
    }
}

void TriggerComponentManager::executeTriggers(const ztc::TriggerList& triggers, ConditionType type, Page* page)
{
    forEachTrigger(triggers, type, [&](const ztc::Trigger& trigger) { executeMatchedCases(trigger, page); });
}

void TriggerComponentManager::triggerEvent(const Event& event)
{
    if (!m_page)
        return;
    if (event.type == EventType::LayerShown || event.type == EventType::LayerHidden)
        executeLayerTrigger(event);
    else
        executeElementTrigger(event);
}

Page* TriggerComponentManager::whichPage(const Event& event) const
{
    // The event may come from another page, such as that of a dynamic panel. `triggerEvent` has
    // checked that `m_page` is not null.
    return event.pageId == m_page->id() ? m_page.data() : m_page->courseware()->pageById(event.pageId);
}

void TriggerComponentManager::executeLayerTrigger(const Event& event)
{
    Page* page = whichPage(event);
    if (const Layer* layer = page ? page->layerById(event.elementId) : nullptr)
        executeTriggers(layer->value()->GetTriggers(), EventTypeToConditionType(event.type), page);
}

void TriggerComponentManager::executeElementTrigger(const Event& event)
{
    Page* page = whichPage(event);
    const Element* element = page ? page->elementById(event.elementId, true) : nullptr;
    if (!element)
        return;

    const ztc::TriggerList& triggers = element->value()->GetTriggers();
    if (event.type != EventType::HoverLeave) {
        executeTriggers(triggers, EventTypeToConditionType(event.type), page);
        return;
    }
    forEachTrigger(triggers, ConditionType::Hover, [&](const ztc::Trigger& trigger) {
        if (const auto* hover = conditionOf<ztc::HoverCondition>(trigger); hover && hover->restoreState)
            restoreMatchedCases(trigger, page);
    });
}

void TriggerComponentManager::onVariableValueChanged(const ztc::Operand& operand)
{
    if (!m_page)
        return;
    forEachTrigger(m_page->value()->GetTriggers(), ConditionType::VariableChanged, [&](const ztc::Trigger& trigger) {
        const auto* condition = conditionOf<ztc::VariableChangedCondition>(trigger);
        if (condition && condition->ContainsObservable(operand))
            executeMatchedCases(trigger);
    });
}

// The clock

void TriggerComponentManager::collectTimeTriggers()
{
    m_timeTriggers.clear();
    if (!m_page)
        return;

    const auto collect = [this](const ztc::TriggerList& triggers) {
        for (const ztc::Trigger* trigger : triggers) {
            if (const auto* condition = conditionOf<ztc::TimeCondition>(*trigger)) {
                const QString time = QString::fromStdString(condition->time);
                m_timeTriggers.push_back({trigger, ztcb::util::stringToMilliseconds(time)});
            }
        }
    };
    collect(m_page->value()->GetTriggers());
    for (const Layer* layer : m_page->layers())
        collect(layer->value()->GetTriggers());
    // Equal times keep the order of collection, page before layers, and entries without a time
    // come first.
    std::stable_sort(m_timeTriggers.begin(), m_timeTriggers.end(),
                     [](const TimeTrigger& a, const TimeTrigger& b) { return a.time < b.time; });
}

void TriggerComponentManager::tick(qint64 time)
{
    m_currentTime = time;
    excuteTimeTriggers(time, false);
}

void TriggerComponentManager::seek(qint64 time)
{
    m_currentTime = time;
    for (TimeTrigger& entry : m_timeTriggers)
        entry.fired = false;
    excuteTimeTriggers(time, true);
}

// Walks the list by index and tests `m_visit` first, because an action that changes the page
// rebuilds the list and `entry` then dangles. For the same reason `fired` is set before the cases
// run, and `entry` is not read after them.
void TriggerComponentManager::excuteTimeTriggers(qint64 time, bool seeking)
{
    const quint64 visit = m_visit;
    for (size_t i = 0; visit == m_visit && m_page && i < m_timeTriggers.size(); ++i) {
        TimeTrigger& entry = m_timeTriggers[i];
        // On a seek to 5000, a trigger at 4700 lies before 4800 and is brought to its end state,
        // while one at 4900 goes on to the window test and may fire. An ordinary tick passes over
        // the older one.
        if (entry.time < time - kTimeWindowMs) {
            if (seeking)
                gotoEndTrigger(*entry.trigger);
        } else if (!isInWindow(entry, m_currentTime)) {
            // Outside its window a trigger is re-armed, so a clock that moves back and comes round
            // again fires it once more.
            entry.fired = false;
        } else if (!std::exchange(entry.fired, true)) {
            executeMatchedCases(*entry.trigger);
        }
    }
}

bool TriggerComponentManager::isInWindow(const TimeTrigger& entry, qint64 time) const
{
    switch (entry.trigger->GetConditionType()) {
    case ConditionType::TimelineBegin:
        return isWithin(time, 0, kTimeWindowMs);
    case ConditionType::TimelineEnd:
        return m_page->endTime() - m_page->startTime() - time <= kTimeWindowMs;
    case ConditionType::TimelinePosition: {
        // The clock may stop short of a position in the last moments of the page.
        const qint64 lastMoments = m_page->duration() - kTimeWindowMs;
        // In a page of 10000 ms the last moments begin at 9800, so a position of 9950 already
        // fires at 9800, even if the clock stops at 9900.
        return entry.time != kNoTime
               && (isWithin(time, entry.time, kTimeWindowMs) || (entry.time >= lastMoments && time >= lastMoments));
    }
    case ConditionType::TimeSpan:
        return entry.time != kNoTime
               && isWithin(time, entry.time, conditionOf<ztc::TimeCondition>(*entry.trigger)->duration);
    default:
        return false;
    }
}

// Cases and actions

std::vector<const ztc::TriggerCase*> TriggerComponentManager::matchedCases(const ztc::Trigger& trigger) const
{
    // The guards are evaluated here before the first action runs, so an assignment in one case
    // does not alter the choice of later ones. An else case is skipped once the one before it
    // matched, and the skip leaves `previousMatched` true, so a whole run of else cases is passed
    // over. A case without else is tested on its own and starts a new run.
    std::vector<const ztc::TriggerCase*> cases;
    bool previousMatched = false;
    for (const ztc::TriggerCase* triggerCase : trigger.GetCases()) {
        if (previousMatched && triggerCase->IsElseEnabled())
            continue;
        const ztc::ExpressionCondition* guard = triggerCase->GetExpressionCondition();
        previousMatched = !guard || m_interpreter->evaluateExpression(guard->expression).toBool();
        if (previousMatched)
            cases.push_back(triggerCase);
    }
    return cases;
}

template <class Step>
void TriggerComponentManager::forEachMatchedAction(const ztc::Trigger& trigger, Page* page, Step step)
{
    // Depth 0 is the start of a new chain, which clears the mark of an abandoned one. Up to
    // `kMaxDepth` calls may nest, and the next one sets `m_abandoned`, logs once and makes the
    // callers up the stack stop too.
    if (m_depth == 0) {
        m_abandoned = false;
    } else if (m_depth >= kMaxDepth && !std::exchange(m_abandoned, true)) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug()
            << "dozerovez: abandoned triggers that set one another off without end, at trigger" << trigger.GetId();
    }
    if (m_abandoned)
        return;

    const QScopedValueRollback depth(m_depth, m_depth + 1);
    // The host may close the courseware when it hears of an action, and the trigger goes with that.
    const QPointer<Page> document(page);
    for (const ztc::TriggerCase* triggerCase : matchedCases(trigger)) {
        for (const ztc::TriggerAction* action : triggerCase->GetActions()) {
            if (!m_abandoned)
                step(*action);
            // Tested after each step and before the loop moves on, since advancing would read the
            // trigger's actions, which may be gone with the page.
            if (m_abandoned || !document)
                return;
        }
    }
}

TriggerComponentManager::ComponentPtr TriggerComponentManager::addComponent(const ztc::TriggerAction& action,
                                                                            Page* page)
{
    // Converting to a shared pointer is also what makes `weak_from_this` work in the component's
    // delay timer.
    ComponentPtr component = create(action.type, m_view, page, &action);
    if (!component)
        return nullptr;

    // Only the latest run of an action can be undone, but an earlier one that still waits will have its turn.
    const auto isSuperseded = [&](const ComponentPtr& other) {
        return other->action() == &action && !other->isWaiting();
    };
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(), isSuperseded), m_components.end());
    m_components.push_back(component);
    return component;
}

void TriggerComponentManager::executeMatchedCases(const ztc::Trigger& trigger, Page* page)
{
    if (!page)
        page = m_page;
    if (!page)
        return;

    forEachMatchedAction(trigger, page, [&](const ztc::TriggerAction& action) {
        // The local pointer keeps the component alive if its own action clears `m_components`. A
        // delay of 0 runs the action at once, so `act` returns before the next action is looked
        // at.
        const ComponentPtr component = addComponent(action, page);
        if (component && action.delayTime > 0)
            component->delayExecute();
        else if (component)
            component->execute();
    });
}

void TriggerComponentManager::gotoEndTrigger(const ztc::Trigger& trigger)
{
    Page* page = m_page;
    // Delays are ignored here, and a component that does not override `gotoEnd` changes nothing.
    forEachMatchedAction(trigger, page, [&](const ztc::TriggerAction& action) {
        if (const ComponentPtr component = addComponent(action, page))
            component->gotoEnd();
    });
}

// The cases are matched afresh, so guards count as they stand now and not as they stood when the
// trigger ran.
void TriggerComponentManager::restoreMatchedCases(const ztc::Trigger& trigger, Page* page)
{
    forEachMatchedAction(trigger, page, [this](const ztc::TriggerAction& action) {
        // A copy is walked because `restore` may call back and change `m_components`.
        const std::vector<ComponentPtr> components = m_components;
        for (const ComponentPtr& component : components) {
            if (component->action() != &action)
                continue;
            if (component->isExecuted())
                component->restore();
            else
                component->cancelDelayExecute();
        }
    });
}

} // namespace ztcp
