#pragma once

#include <QObject>

namespace ztcp {

class ElementItem;
struct Event;

/// Switches an element to the states that its events name. It does so from the event loop, in order, so that within
/// one handler the element keeps its state.
class ElementStateMachine : public QObject
{
    Q_OBJECT

public:
    explicit ElementStateMachine(ElementItem& item);

    void triggerEvent(const Event& event);
    /// Forgets the requests that are still on their way.
    void dropRequests();

signals:
    void changeRequested(const QString& new_state);

private:
    void changeState(const QString& name);

    ElementItem& m_item;
};

} // namespace ztcp
