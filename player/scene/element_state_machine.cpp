/*
 * Turns events into state names and applies them later, through a queued signal from the object to
 * itself.
 */
#include "player/scene/element_state_machine.h"

#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"

#include <QCoreApplication>

namespace ztcp {

ElementStateMachine::ElementStateMachine(ElementItem& item)
    : m_item(item)
{
    connect(this, &ElementStateMachine::changeRequested, this, &ElementStateMachine::changeState, Qt::QueuedConnection);
}

void ElementStateMachine::triggerEvent(const Event& event)
{
    if (const QString name = EventTypeToStateName(event); !name.isEmpty())
        emit changeRequested(name);
}

void ElementStateMachine::dropRequests()
{
    // Queued signals wait as MetaCall events, so this removes every pending request, whichever
    // state it names.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void ElementStateMachine::changeState(const QString& name)
{
    m_item.element()->setCurrentState(name, nullptr);
}

} // namespace ztcp
