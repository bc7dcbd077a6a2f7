#pragma once

#include "editor/document/id.h"

#include <QMap>
#include <QObject>

class Element;
class Page;
class State;

/// Knows which element state, if any, is being edited on a page. While one is, its element stands at the top of its
/// layer; ending the edit puts the layer's z values back as they were before the first edit began. The page owns it.
class StateManager : public QObject
{
    Q_OBJECT

public:
    StateManager(Page* page, QObject* parent);

    Page* page() const { return m_page; }
    /// Null while no state is edited.
    State* currentEditState() const { return m_currentEditState; }
    /// Stores the state and announces it, nothing else.
    void setCurrentEditState(State* state);
    /// Shows the state on its element, selects both, and lifts the element to the top of its layer. The z values are
    /// recorded when editing begins; a switch to a state of another element puts them back first and records anew.
    void beginEditState(State* state);
    /// Puts the recorded z values back and shows the element's default state; nothing while no state is edited.
    void endEidtState();
    /// Lets go of a state that is being deleted, without touching the document.
    void forgetState(const State* state);

signals:
    void stateIndexChanged(int state_id);
    void elementStateAdded(State* state);
    void elementStateRemove(State* state);
    void stateElementAdded(Element* element);
    void stateElementRemove(Element* element);
    void currentEditStateChanged(State* state);
    void stateEditBegin(State* state);
    void stateEditEnd(State* state);
    /// For listeners; nothing here emits it.
    void elementStateChanged(Element* parent_element);
    /// Emitted by the state editor when the other elements are to be greyed or no longer.
    void useColorizeEffect();

private:
    void recordZValues(const Element& owner);
    void restoreZValues();

    Page* m_page;
    State* m_currentEditState = nullptr;
    // The z values of the layer whose element was lifted, by element id.
    QMap<Id, int> m_savedZValues;
    Id m_savedLayerId = 0;
};
