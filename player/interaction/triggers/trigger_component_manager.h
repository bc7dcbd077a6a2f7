#pragma once

#include "model/triggers/trigger.h"
#include "player/interaction/triggers/trigger_component_factory.h"
#include "player/scene/event.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace ztc {
class TriggerList;
}

namespace ztcp {

class ScriptInterpreter;

/// The kind of trigger that an event sets off, or `None`.
ztc::ConditionType EventTypeToConditionType(EventType type);

/// Runs the triggers of the page on show, of its layers and of its elements. Times are milliseconds on that page.
///
/// Actions run inside these calls, and may call back: they raise events, assign variables and even change the page.
class TriggerComponentManager : public QObject, public TriggerComponentFactory
{
    Q_OBJECT

public:
    /// Triggers that set one another off are abandoned at this depth.
    static constexpr int kMaxDepth = 200;

    /// The `view` becomes its parent.
    TriggerComponentManager(PageView* view, ScriptInterpreter* interpreter);
    ~TriggerComponentManager() override;

    /// Runs the leave triggers of the old page first.
    void setPage(Page* page);
    /// Runs the page's first enter trigger, once a visit.
    void executeEnterTriggers();

    void tick(qint64 time);
    /// Also leaves the page as the time triggers before `time` would have.
    void seek(qint64 time);

    void triggerEvent(const Event& event);
    /// Runs the cases whose guards hold, on `page` or else on the current one.
    void executeMatchedCases(const ztc::Trigger& trigger, Page* page = nullptr);

    /// Both drop the actions that have run or still wait for their delay, and re-arm the time triggers.
    void discard() { clear(); }
    void clear();

private:
    struct TimeTrigger
    {
        const ztc::Trigger* trigger;
        qint64 time; ///< -1 when it names none.
        bool fired = false;
    };
    using ComponentPtr = std::shared_ptr<TriggerComponent>;

    Page* whichPage(const Event& event) const;
    void executeLayerTrigger(const Event& event);
    void executeElementTrigger(const Event& event);
    /// Calls `step` for each trigger of that kind, until the visit ends.
    template <class Step>
    void forEachTrigger(const ztc::TriggerList& triggers, ztc::ConditionType type, Step step);
    void executeTriggers(const ztc::TriggerList& triggers, ztc::ConditionType type, Page* page);
    void onVariableValueChanged(const ztc::Operand& operand);

    void collectTimeTriggers();
    void excuteTimeTriggers(qint64 time, bool seeking);
    bool isInWindow(const TimeTrigger& entry, qint64 time) const;

    std::vector<const ztc::TriggerCase*> matchedCases(const ztc::Trigger& trigger) const;
    /// Calls `step` for each action of the matched cases, as one link of a chain of triggers.
    template <class Step>
    void forEachMatchedAction(const ztc::Trigger& trigger, Page* page, Step step);
    ComponentPtr addComponent(const ztc::TriggerAction& action, Page* page);
    void gotoEndTrigger(const ztc::Trigger& trigger);
    void restoreMatchedCases(const ztc::Trigger& trigger, Page* page);

    PageView* const m_view;
    ScriptInterpreter* const m_interpreter;
    QPointer<Page> m_page;
    /// Counts the changes of page, so that a loop sees when an action has ended the visit that it works for.
    quint64 m_visit = 0;
    bool m_entered = false;
    bool m_leaving = false;

    /// Shared with whatever call is running one, which `clear` must not pull it away from.
    std::vector<ComponentPtr> m_components;
    std::vector<TimeTrigger> m_timeTriggers; ///< By time.
    qint64 m_currentTime = 0;

    int m_depth = 0;
    bool m_abandoned = false;
};

} // namespace ztcp
