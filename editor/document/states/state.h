#pragma once

#include "editor/document/id.h"
#include "editor/document/read_only_list.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>
#include <utility>

class Element;
class StateManager;

namespace ztc {
class Element;
class State;
} // namespace ztc

/// The editor's handle on one state of an element: a named look made of elements of its own, which the canvas shows in
/// place of the element while the state is current. Every addition or removal of a state's elements goes through it,
/// and the page's state manager hears of each.
///
/// The model state belongs to the owning element's model; the member wrappers belong to this object, which belongs to
/// the owning element.
class State
{
public:
    /// Wraps every element of `value`; `parentElement` is required. Its id becomes the state's parent element id, and
    /// the state's id that of every member.
    State(ztc::State* value, Element* parentElement);
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    ztc::State* value() { return m_value; }
    const ztc::State* value() const { return m_value; }
    const QList<Element*>& elementList() { return m_elements; }
    ReadOnlyList<Element> elementList() const { return ReadOnlyList<Element>(m_elements); }
    int elementCount() const { return m_elements.size(); }
    Element* elementAt(int index) { return m_elements.value(index); }
    const Element* elementAt(int index) const { return m_elements.value(index); }
    const Element* elementById(Id id) const;
    Element* elementById(Id id) { return const_cast<Element*>(std::as_const(*this).elementById(id)); }

    // The model state's fields, written unchecked
    Id id() const;
    void setId(Id id);
    QString name() const;
    void setName(const QString& name);
    Id parentElementId() const;
    void setParentElementId(Id id);

    Element* parentElement() { return m_parentElement; }
    const Element* parentElement() const { return m_parentElement; }
    /// The state manager of the owner's page, or null.
    const StateManager* stateManager() const;
    StateManager* stateManager() { return const_cast<StateManager*>(std::as_const(*this).stateManager()); }
    /// The copy of the owner that carries its look in this state, or null.
    const Element* mainElement() const;
    Element* mainElement() { return const_cast<Element*>(std::as_const(*this).mainElement()); }

    /// Appends a wrapper of an element that the model state holds already; null is ignored.
    void addElement(Element* element);
    /// Takes the model element into the state, placed relative to the owner, and answers its wrapper. Null, and the
    /// element deleted, when the state holds its id already.
    Element* addElementByValue(std::unique_ptr<ztc::Element> element);
    /// A new element of an editor type above the owner and the state's elements. An element with a non-zero `id` that
    /// the state holds already is answered instead; null for a type that no factory makes.
    /// Constants::kInvalidElementPos lets the layer choose the place.
    Element* addNewElement(const QString& type, Id id, const QPoint& pos);
    /// A picture of the file, which joins the courseware's resources, placed and stacked as addNewElement() does.
    Element* addPictureElement(const QString& path, const QPoint& pos, Id id);
    /// Deletes the element, its wrapper and its model; null and unknown ids are ignored.
    void removeElement(Element* element);
    void removeElementById(Id id);

    /// Orders the wrappers by z value, lowest first; the model's order stays.
    void sortElements();
    /// Sorts, then numbers the z values from 0 in that order.
    void resetElementsZValue();
    /// Gives the main element the geometry of the default state's main element and deletes every other element.
    void reset();

private:
    /// Places a new element at `pos`, above the owner and the state's elements, and adopts it.
    Element* placeNew(std::unique_ptr<ztc::Element> element, const QPoint& pos);

    ztc::State* m_value;
    QList<Element*> m_elements;
    Element* m_parentElement;
};

/// Whether `a` lies below `b`.
bool sortByZValue(const Element* a, const Element* b);
