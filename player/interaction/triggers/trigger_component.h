#pragma once

#include "model/triggers/trigger_action.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QTimer;

namespace ztcp {

class Page;
class PageView;

/// Carries out one action of a trigger, and remembers what it takes to undo it.
///
/// An action may make its owner drop the component. Hence it is held by shared pointers, and a caller keeps one.
class TriggerComponent : public QObject, public std::enable_shared_from_this<TriggerComponent>
{
    Q_OBJECT

public:
    /// `page` is the one whose trigger runs, which may be the page of a dynamic panel. The action is borrowed.
    TriggerComponent(PageView* view, Page* page, const ztc::TriggerAction* action);

    const ztc::TriggerAction* action() const { return m_action; }

    void execute();
    /// Executes once the action's delay has passed, unless it is cancelled or destroyed before.
    void delayExecute();
    void cancelDelayExecute();
    bool isWaiting() const;
    bool isExecuted() const { return m_executed; }

    /// Undoes the execution, where that makes sense.
    virtual void restore() {}
    /// Leaves the page as the action would have left it, for a seek that jumps over it.
    virtual void gotoEnd() {}

protected:
    virtual void act() = 0;

    PageView* view() const { return m_view; }
    /// Null once the courseware is closed.
    Page* page() const;
    int pageId() const;

private:
    PageView* const m_view;
    const QPointer<Page> m_page;
    const ztc::TriggerAction* const m_action;
    QTimer* m_delayTimer = nullptr;
    bool m_executed = false;
};

/// The component of one class of action.
template <class Action>
class TriggerComponentFor : public TriggerComponent
{
public:
    using ActionClass = Action;

    TriggerComponentFor(PageView* view, Page* page, const Action* action)
        : TriggerComponent(view, page, action)
    {}

    const Action* action() const { return static_cast<const Action*>(TriggerComponent::action()); }
};

/// The same for an action whose result lasts, so that a seek past it has to carry it out.
template <class Action>
class LastingTriggerComponent : public TriggerComponentFor<Action>
{
public:
    using TriggerComponentFor<Action>::TriggerComponentFor;

    void gotoEnd() override { this->execute(); }
};

} // namespace ztcp
