/*
 * Keeps the editor's element wrappers of one layer in step with the models in the layer's list.
 * Top-level wrappers stand in m_elements, and members are reached through their group, so lookups
 * visit both levels. Every way of adding ends in insertModel(), after which the element is named,
 * announced and marked modified, in that order. Removal announces first and then takes wrapper and
 * model apart, while grouping moves both between the layer and the group.
 */
#include "editor/document/element_manager/element_manager.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_initializer.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/services/util/text.h"
#include "model/effects/effect.h"
#include "model/element_list.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_input_text.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr char kDigitalInputType[] = "digitalInput";
constexpr char kGroupType[] = "group";
constexpr char kImageType[] = "image";
// Each element placed without a position lands this far right and down of the one before.
constexpr int kCascadeStep = 10;

} // namespace

ElementManager::ElementManager(Layer* layer, ztc::ElementList& list)
    : QObject(layer)
    , m_layer(layer)
    , m_list(list)
    , m_namer(m_elements)
{
    // A model for which no wrapper can be made stays in the list without one. Nothing is announced
    // for elements loaded here.
    for (ztc::Element* model : list) {
        if (Element* element = element_util::createNewElement(layer, model, nullptr))
            m_elements.append(element);
    }
    // Runs after the loop because it walks the wrappers just made.
    repairElementsNames();
}

ElementManager::~ElementManager()
{
    qDeleteAll(m_elements);
}

// Each element is followed directly by its children, one level down: a group G of A and B, then C,
// gives G, A, B, C.
QList<const Element*> ElementManager::allElements() const
{
    QList<const Element*> all;
    for (const Element* element : m_elements) {
        all.append(element);
        all.append(element->children().toList());
    }
    return all;
}

// An empty name finds nothing, although unnamed elements may exist. Among equal names the first in
// the order of allElements() wins.
const Element* ElementManager::elementByName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const Element* element : allElements()) {
        if (element->name() == name)
            return element;
    }
    return nullptr;
}

const Element* ElementManager::elementById(Id id, bool withChildren) const
{
    // Id 0 stands for "no id", which is why addElement() with 0 goes on to create an element
    // instead of finding one.
    if (id == 0)
        return nullptr;
    for (Element* element : m_elements) {
        if (element->id() == id)
            return element;
        if (Element* child = withChildren ? element->childById(id) : nullptr)
            return child;
    }
    return nullptr;
}

// Follows the order of the ids. Unknown ids are skipped, so the result can be shorter than the
// list and positions need not correspond.
QList<const Element*> ElementManager::elementsByIds(const QList<Id>& ids, bool withChildren) const
{
    QList<const Element*> found;
    for (Id id : ids) {
        if (const Element* element = elementById(id, withChildren))
            found.append(element);
    }
    return found;
}

// A group's members are asked before the group itself.
const Element* ElementManager::elementByEffectId(Id effectId) const
{
    const auto holds = [effectId](const Element* element) {
        return element->model()->GetEffects().GetById(effectId) != nullptr;
    };
    for (Element* element : m_elements) {
        for (Element* child : element->children()) {
            if (holds(child))
                return child;
        }
        if (holds(element))
            return element;
    }
    return nullptr;
}

// Looks at top-level elements only; the states of group members are not searched.
const Element* ElementManager::elementByStateId(Id stateId) const
{
    for (Element* element : m_elements) {
        if (element->model()->GetState(stateId))
            return element;
    }
    return nullptr;
}

// Adding and removing

Element* ElementManager::addElement(const QString& type, Id id, const QPoint& pos)
{
    // An id already in use returns the element that has it, and type and position are then
    // ignored.
    if (Element* existing = elementById(id, true))
        return existing;
    const ztc::ElementFactoryManager& factories = m_layer->page()->elementFactoryManager();
    std::unique_ptr<ztc::Element> model =
        factories.CreateElement(toLatin1(element_util::mapToTYVElementType(type)), id);
    if (!model)
        return nullptr;
    // Tests the type that was asked for, since the model was created from the mapped one.
    if (type == QLatin1String(kDigitalInputType)) {
        if (auto* input = model->As<ztc::ElementInputText>())
            input->SetDigitalOnly(true);
    }
    ElementInitializer::instance()->initElement(*m_layer->page(), type, *model);
    // One above the highest top-level element, so the new one starts in front. The position is set
    // after initElement() because centring reads the width and height of the layout.
    model->SetZValue(element_util::maxZValue(m_elements) + 1);
    if (pos == Constants::kInvalidElementPos)
        setElementInitPos(*model, Constants::kInvalidElementPos);
    else
        setElementInitPos(*model, pos);
    return addElement(std::move(model), nullptr);
}

// The name is set before the signal, so that listeners already see the final one. Returns null
// when nothing could be inserted.
Element* ElementManager::addElement(std::unique_ptr<ztc::Element> model, Element* group, bool keepNames)
{
    Element* element = insertModel(std::move(model), group);
    if (!element)
        return nullptr;
    setElementAutoName(*element, keepNames);
    emit elementAdded(element, QPrivateSignal());
    element->setModified(true);
    return element;
}

QList<Element*> ElementManager::addElements(std::vector<std::unique_ptr<ztc::Element>> models, Element* group,
                                            bool keepNames)
{
    // Gathered once for the batch and passed to each naming, which spares a new collection for
    // every element.
    ElementNamer::TakenNames names = m_namer.takenNames();
    QList<Element*> added;
    for (std::unique_ptr<ztc::Element>& model : models) {
        Element* element = insertModel(std::move(model), group);
        // A model that could not be inserted is left out, so the result can have fewer entries
        // than were passed in.
        if (!element)
            continue;
        m_namer.nameElement(*element, keepNames, names);
        emit elementAdded(element, QPrivateSignal());
        element->setModified(true);
        added.append(element);
    }
    return added;
}

Element* ElementManager::insertModel(std::unique_ptr<ztc::Element> model, Element* group)
{
    if (!model)
        return nullptr;
    // The pointer is kept because the move empties the unique_ptr, and the wrapper is made over
    // the model only once that has its owner.
    ztc::Element* raw = model.get();
    if (group) {
        group->model()->AddChild(std::move(model));
    } else {
        if (m_list.Contains(raw))
            return nullptr;
        m_list.AddElement(std::move(model));
    }
    Element* element = element_util::createNewElement(m_layer, raw, group);
    if (!group)
        m_elements.append(element);
    return element;
}

void ElementManager::setElementInitPos(ztc::Element& model, const QPoint& pos)
{
    ztc::PropertyLayout& layout = model.GetLayout();
    // A given position is taken as it is and does not advance the cascade.
    if (pos != Constants::kInvalidElementPos) {
        layout.x = pos.x();
        layout.y = pos.y();
        return;
    }
    // The cascade is kept per model type, so elements of different types do not push each other
    // along.
    const QString key = QString::fromStdString(model.GetTypeName());
    const Page* page = m_layer->page();
    const QSize pageSize = page->courseware()->size();
    // Stays at (0, 0) for the first element of a type on a page that is not a story page. On a
    // story page of 1280 by 720, an element of 200 by 100 starts at (540, 310) and the next of its
    // type at (550, 320).
    QPoint place;
    if (m_nextPositions.contains(key))
        place = m_nextPositions.value(key);
    else if (page->isStoryPage())
        place = QPoint((pageSize.width() - layout.width) / 2, (pageSize.height() - layout.height) / 2);
    layout.x = place.x();
    layout.y = place.y();

    QPoint next = place + QPoint(kCascadeStep, kCascadeStep);
    // On a page 1280 wide, an element placed at x 1270 would put the next at 1280, outside the
    // page, so that one starts over at (0, 0).
    if (next.x() >= pageSize.width())
        next = QPoint(0, 0);
    // Pictures placed without a position always take the centre.
    if (key != QLatin1String(kImageType))
        m_nextPositions.insert(key, next);
}

// Deletes the wrapper before returning, so pointers to the element and its members must not be
// used afterwards. Null is ignored.
void ElementManager::removeElement(Element* element)
{
    if (!element)
        return;
    if (element->isSelected())
        m_layer->selectionModel()->unselectElement(element);
    // A member of a state is the state's to remove.
    if (State* state = owningState(*element)) {
        state->removeElement(element);
        return;
    }
    // Backwards, because each call takes the member out of the child list; going forwards would
    // skip every second one.
    for (int k = element->childCount() - 1; k >= 0; --k)
        removeElement(element->childAt(k));
    if (!element->defaultStateName().isEmpty())
        element->removeAllStates();
    // Sent while the element is still in its list and has its model, so that listeners can read
    // it, as the effect manager must.
    emit elementAboutToBeRemoved(element, QPrivateSignal());

    std::unique_ptr<ztc::Element> model;
    if (Element* group = element->parent()) {
        // The member keeps its model, which goes with the wrapper.
        group->removeChild(element);
    } else {
        m_elements.removeOne(element);
        model = m_list.RemoveElement(element->model());
    }
    delete element;
    // Only a top-level element leaves a model here. It is destroyed after the wrapper that refers
    // to it.
    if (model)
        m_layer->page()->elementFactoryManager().DestroyElement(std::move(model));
}

// The flag and the state id are not enough: the state's list must really contain the element.
// Otherwise the result is null and removeElement() treats it like any other element.
const State* ElementManager::owningState(const Element& element) const
{
    if (!element.isStateChild())
        return nullptr;
    const Element* owner = elementByStateId(element.stateId());
    const State* state = owner ? owner->stateById(element.stateId()) : nullptr;
    return state && state->elementList().contains(&element) ? state : nullptr;
}

void ElementManager::removeElement(Id id)
{
    // An unknown id gives null, which the other overload ignores.
    removeElement(elementById(id, true));
}

void ElementManager::setModified(bool modified)
{
    for (Element* element : allElements())
        element->setModified(modified);
}

// Names

void ElementManager::setElementAutoName(Element& element, bool keepNames)
{
    m_namer.setElementAutoName(element, keepNames);
}

QString ElementManager::autoElementName(const QString& base, bool digitalInput) const
{
    return m_namer.autoElementName(base, digitalInput);
}

QString ElementManager::genElementName(const QString& name, const ztc::Element* self, int maxLength) const
{
    return m_namer.genElementName(name, self, maxLength);
}

void ElementManager::enumNames(QList<QString>& names, const QString& base, bool digitalInput, Element* element) const
{
    m_namer.enumNames(names, base, digitalInput, element);
}

void ElementManager::repairElementName(Element& element)
{
    m_namer.repairElementName(element);
}

void ElementManager::repairElementsNames()
{
    for (Element* element : allElements()) {
        if (element->name().isEmpty())
            repairElementName(*element);
    }
}

// Groups

Element* ElementManager::buildGroup(const QList<Element*>& elements, Id id, bool sceneLocation)
{
    if (elements.isEmpty() || (id != 0 && elementById(id, true)))
        return nullptr;
    // One null or already grouped entry refuses the whole call before anything has been created or
    // moved.
    if (std::any_of(elements.begin(), elements.end(), [](const Element* e) { return !e || e->parent(); }))
        return nullptr;
    std::unique_ptr<ztc::Element> model = m_layer->page()->elementFactoryManager().CreateElement(kGroupType, id);
    if (!model)
        return nullptr;
    // The group takes the place of its topmost member: members at 2, 5 and 7 give a group at 7.
    model->SetZValue(element_util::maxZValue(elements));
    Element* group = addElement(std::move(model), nullptr);
    if (!group)
        return nullptr;
    // Each entry goes beneath those moved before it, so the first in the list ends up highest
    // within the group.
    for (Element* entry : elements)
        moveToGroup(entry, group, sceneLocation);
    // Sent once, after all members have moved, instead of after each.
    group->notifyChanged(element_change::Rect, ztc::PropertyType::Layout, this);
    return group;
}

void ElementManager::moveToGroup(Element* element, Element* group, bool sceneLocation)
{
    if (!element || !group || element->parent() == group)
        return;
    // Brings the model back to the layer's list first, from where the new group can take it.
    if (element->parent())
        takeFromGroup(element->parent(), element);
    // The group takes the model from the layer's list.
    m_elements.removeOne(element);
    group->addChild(element);
    // Beneath all members: with members at 4 and 6, an element coming in at 9 gets 3.
    element->setZValue(element_util::minZValue(group->children()) - 1);
    emit elementTakeToGroup(element, group, sceneLocation, QPrivateSignal());
}

void ElementManager::takeFromGroup(Element* group, Element* element)
{
    if (!group || !element || element->parent() != group)
        return;
    // The wrapper leaves the group first; then its model, if it hands one over, returns to the
    // layer's list, so that both are top-level again.
    group->removeChild(element);
    if (std::unique_ptr<ztc::Element> model = element->takeModel())
        m_list.AddElement(std::move(model));
    m_elements.append(element);
    // The local values are relative to the group and mean nothing outside it. The z value is left
    // for the caller to set.
    element->setLocalX(0);
    element->setLocalY(0);
    element->setLocalRotation(0);
    emit elementTakeFromGroup(element, group, QPrivateSignal());
}

void ElementManager::cancelGroup(Element* group, bool remove)
{
    if (!group)
        return;
    const int groupZ = group->zValue();
    const int count = group->childCount();
    // Makes room above the group while the members are not yet in m_elements. With the group at 5
    // and three members, an element at 6 moves to 10 and the members take 6, 7 and 8.
    for (Element* element : qAsConst(m_elements)) {
        if (element->zValue() > groupZ)
            element->setZValue(element->zValue() + count + 1);
    }
    // A copy, since takeFromGroup() changes the group's own list during the loop. Sorting it keeps
    // the members' order among themselves.
    QList<Element*> members = group->children();
    element_util::sortByZValue(members);
    int z = groupZ;
    for (Element* member : qAsConst(members)) {
        takeFromGroup(group, member);
        member->setZValue(++z);
    }
    emit elementsZValuesChanged(nullptr, QPrivateSignal());
    // The group is empty by now, so no member goes with it. Without `remove` the empty group stays
    // in the layer.
    if (remove)
        removeElement(group);
}
