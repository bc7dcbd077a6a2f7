#pragma once

#include "editor/document/id.h"

#include <QObject>

class Element;
class Page;
class State;

/// Knows which element state, if any, is being edited on a page. While one is, its element stands at the top of its
/// siblings in the view (Element::shownZValue); the lift is not stored, so stacking, saving and what commands record
/// keep the element's own z value, and ending the edit, however it comes, only drops the lift. The page owns it.
class StateManager : public QObject
{
    Q_OBJECT
    // Its signals are its own to emit, and the elements' whose states it tells of.
    friend class Element;
    friend class ElementManager;
    friend class State;

public:
    StateManager(Page* page, QObject* parent);

    Page* page() { return m_page; }
    const Page* page() const { return m_page; }
    /// Null while no state is edited.
    State* currentEditState() { return m_currentEditState; }
    const State* currentEditState() const { return m_currentEditState; }
    /// Stores the state and announces it, nothing else.
    void setCurrentEditState(State* state);
    /// Shows the state on its element, selects both, and lifts the element to the top of its siblings. A switch to a
    /// state of another element drops the lift of the previous one first.
    void beginEditState(State* state);
    /// Drops the lift and shows the element's default state; nothing while no state is edited.
    void endEidtState();
    /// Lets go of a state that is being deleted, without touching the document.
    void forgetState(const State* state);

    /// Tells the state items that the user's choice of how other elements show while a state is edited changed. A
    /// notice of a setting, no change of the document.
    void announceColorizeEffect() const { emit const_cast<StateManager*>(this)->useColorizeEffect(QPrivateSignal()); }

signals:
    void stateIndexChanged(int state_id, QPrivateSignal);
    void elementStateAdded(State* state, QPrivateSignal);
    void elementStateRemove(State* state, QPrivateSignal);
    void stateElementAdded(Element* element, QPrivateSignal);
    void stateElementRemove(Element* element, QPrivateSignal);
    void currentEditStateChanged(State* state, QPrivateSignal);
    void stateEditBegin(State* state, QPrivateSignal);
    void stateEditEnd(State* state, QPrivateSignal);
    /// For listeners; nothing here emits it.
    void elementStateChanged(Element* parent_element, QPrivateSignal);
    /// Emitted by the state editor when the other elements are to be greyed or no longer.
    void useColorizeEffect(QPrivateSignal);

private:
    void lift(Element& owner);
    void dropLift();

    Page* m_page;
    State* m_currentEditState = nullptr;
    // The element that stands lifted, found by id: commands may have replaced its wrapper since.
    Id m_liftedLayerId = 0;
    Id m_liftedElementId = 0;
};
