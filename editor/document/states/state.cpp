/*
 * Pairs a state of the model with a list of editor elements that wrap the model's elements, and
 * adds and removes in both so that they match. A new element is created, then given position and z
 * value by placeNew(), then stored and wrapped by addElementByValue(). The model state takes
 * ownership of the model element, while the wrappers belong to this class. Changes are announced
 * through the page's StateManager when there is one.
 */
#include "editor/document/states/state.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_initializer.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state_manager.h"
#include "model/elements/element_factory_manager.h"
#include "model/properties/property_layout.h"
#include "model/state.h"

#include <algorithm>

bool sortByZValue(const Element* a, const Element* b)
{
    return a->zValue() < b->zValue();
}

State::State(ztc::State* value, Element* parentElement)
    : m_value(value)
    , m_parentElement(parentElement)
{
    m_value->SetParentElementId(parentElement->id());
    for (ztc::Element* member : m_value->GetElements()) {
        // Members that a document stored without their state's id would count as the layer's own elements.
        member->SetStateId(m_value->GetId());
        m_elements.append(element_util::createNewElement(parentElement->layer(), member, nullptr));
    }
}

State::~State()
{
    // The manager is told while the wrappers still exist; they are deleted only afterwards.
    if (StateManager* manager = stateManager())
        manager->forgetState(this);
    qDeleteAll(m_elements);
}

const Element* State::elementById(Id id) const
{
    const auto found =
        std::find_if(m_elements.begin(), m_elements.end(), [id](const Element* e) { return e->id() == id; });
    return found != m_elements.end() ? *found : nullptr;
}

Id State::id() const
{
    return m_value->GetId();
}

void State::setId(Id id)
{
    m_value->SetId(id);
}

QString State::name() const
{
    return QString::fromStdString(m_value->GetName());
}

void State::setName(const QString& name)
{
    m_value->SetName(name.toStdString());
}

Id State::parentElementId() const
{
    return m_value->GetParentElementId();
}

void State::setParentElementId(Id id)
{
    m_value->SetParentElementId(id);
}

const StateManager* State::stateManager() const
{
    // An owner that is on no page has no manager, and then changes go unannounced.
    const Page* page = m_parentElement->page();
    return page ? page->stateManager() : nullptr;
}

const Element* State::mainElement() const
{
    const auto found =
        std::find_if(m_elements.begin(), m_elements.end(), [](const Element* e) { return e->isStateMain(); });
    return found != m_elements.end() ? *found : nullptr;
}

// Takes a finished wrapper and only lists it: the model state is not touched, unlike in
// addElementByValue(). The destructor will delete the wrapper.
void State::addElement(Element* element)
{
    if (!element)
        return;
    m_elements.append(element);
    if (StateManager* manager = stateManager())
        emit manager->stateElementAdded(element, {});
}

// Expects x, y and rotation in the layout to be set already, since the local values are derived
// from them. With the owner at (100, 50) turned by 30, an element at (120, 80) turned by 45 gets
// the local position (20, 30) and the local rotation 15.
Element* State::addElementByValue(std::unique_ptr<ztc::Element> element)
{
    if (!element)
        return nullptr;
    element->SetStateId(id());
    ztc::PropertyLayout& layout = element->GetLayout();
    layout.localX = layout.x - m_parentElement->x();
    layout.localY = layout.y - m_parentElement->y();
    // The player turns a member by its local rotation alone.
    layout.localRotation = layout.rotation - m_parentElement->rotation();
    // The plain pointer is kept because `element` is empty once it has been moved into the state.
    ztc::Element* model = element.get();
    if (!m_value->addElement(std::move(element)))
        return nullptr; // The state holds that id already; the unique_ptr deletes the element.

    Layer* layer = m_parentElement->layer();
    Element* wrapper = element_util::createNewElement(layer, model, nullptr);
    // Naming and listing come before the signal, so listeners find the element complete and in the
    // list.
    layer->elementManager()->setElementAutoName(*wrapper);
    m_elements.append(wrapper);
    if (StateManager* manager = stateManager())
        emit manager->stateElementAdded(wrapper, {});
    m_parentElement->setModified(true);
    return wrapper;
}

Element* State::addNewElement(const QString& type, Id id, const QPoint& pos)
{
    // An id already in use here answers the existing element, and `type` and `pos` are then
    // ignored. The id 0 skips the search and goes on to the factory.
    if (id != 0) {
        if (Element* existing = elementById(id))
            return existing;
    }
    Layer* layer = m_parentElement->layer();
    Page* page = layer->page();
    std::unique_ptr<ztc::Element> model =
        page->elementFactoryManager().CreateElement(toLatin1(element_util::mapToTYVElementType(type)), id);
    if (!model)
        return nullptr;
    // The initializer gets the editor's type name, while the factory above was given the mapped
    // one.
    ElementInitializer::instance()->initElement(*page, type, *model);
    return placeNew(std::move(model), pos);
}

Element* State::addPictureElement(const QString& path, const QPoint& pos, Id id)
{
    std::unique_ptr<ztc::Element> model = element_util::createImageElement(m_parentElement->page(), path, id);
    return model ? placeNew(std::move(model), pos) : nullptr;
}

Element* State::placeNew(std::unique_ptr<ztc::Element> element, const QPoint& pos)
{
    m_parentElement->layer()->elementManager()->setElementInitPos(*element, pos);
    // The owner's z value plus the number of members puts a new element above them all, unless a member already
    // stands that high: a state added after the first gives its main element that z value.
    int zValue = m_parentElement->zValue() + elementCount();
    // With the owner at 4 and two members the start value is 6; if one member already stands at 7,
    // the new element gets 8.
    for (const Element* member : qAsConst(m_elements))
        zValue = std::max(zValue, member->zValue() + 1);
    element->SetZValue(zValue);
    return addElementByValue(std::move(element));
}

// The order of steps matters. Listeners are told while the element is still alive and listed, the
// model is taken out through the wrapper before that is deleted, and the model is destroyed last,
// so the wrapper never outlives what it wraps.
void State::removeElement(Element* element)
{
    if (!element || !m_elements.contains(element))
        return;
    if (StateManager* manager = stateManager())
        emit manager->stateElementRemove(element, {});
    m_elements.removeOne(element);
    std::unique_ptr<ztc::Element> model = m_value->removeElement(element->model());
    delete element;
    if (model)
        m_parentElement->page()->elementFactoryManager().DestroyElement(std::move(model));
}

void State::removeElementById(Id id)
{
    // An id that no member has gives null, which removeElement() ignores.
    removeElement(elementById(id));
}

void State::sortElements()
{
    // A stable sort keeps members of equal z value in their present order, so repeated sorting
    // does not shuffle them.
    std::stable_sort(m_elements.begin(), m_elements.end(), sortByZValue);
}

void State::resetElementsZValue()
{
    // Sorting comes first because the place in the list becomes the z value: 3, 7, 7 turns into 0,
    // 1, 2.
    sortElements();
    for (int z = 0; z < m_elements.size(); ++z)
        m_elements.at(z)->setZValue(z);
}

// Leaves only the main element and gives it the position, size and rotation of the default state's
// main element. Without a main element the state ends up empty.
void State::reset()
{
    const State* defaultState = m_parentElement->defaultState();
    const Element* source = defaultState ? defaultState->mainElement() : nullptr;
    Element* main = mainElement();
    // Runs backwards because removeElement() shortens the list; the indexes still to come stay
    // valid.
    for (int k = m_elements.size() - 1; k >= 0; --k) {
        Element* element = m_elements.at(k);
        if (element != main) {
            removeElement(element);
            continue;
        }
        // In the default state itself the source is this very element, so there is nothing to
        // copy; without a default state the geometry stays as it is.
        if (!source || source == main)
            continue;
        main->setLocalX(source->localX());
        main->setLocalY(source->localY());
        main->setX(source->x());
        main->setY(source->y());
        main->setWidth(source->width());
        main->setHeight(source->height());
        main->setRotation(source->rotation(), nullptr, true);
    }
}
