/*
 * Keeps an index from trigger id to the owning object and the live trigger, and routes trigger
 * edits on one page through it. The constructor indexes what the page already holds and then
 * connects to the signals that keep the index in step with layers and elements. Edits of cases and
 * actions name a trigger by id and resolve it through the index, while inserting or removing a
 * whole trigger also names its object. Removals are announced before the model changes, so
 * listeners can still read what is about to go; for cases and actions a second signal follows.
 */
#include "editor/document/triggers/trigger_manager.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_list.h"

#include <memory>

namespace {

constexpr char kSummaryControlType[] = "summaryControl";

} // namespace

TriggerManager::TriggerManager(Page* page, QObject* parent)
    : QObject(parent)
    , m_page(page)
{
    // Existing content is indexed by direct calls before the connections are made, since no signal
    // will come for it. Nobody can be connected to this object yet, so the triggersAdded() signals
    // sent here reach no listener.
    addTriggers(page->model());
    for (Layer* layer : page->layers())
        onLayerAdded(layer);
    connect(page, &Page::layerAdded, this, &TriggerManager::onLayerAdded);
    connect(page, &Page::layersAboutToBeRemoved, this, &TriggerManager::onLayerAboutToBeRemoved);
}

void TriggerManager::addTriggers(ztc::Object* obj)
{
    // An object without triggers is passed over silently, so listeners hear only of objects that
    // have some.
    if (!obj || obj->GetTriggers().IsEmpty())
        return;
    for (ztc::Trigger* trigger : obj->GetTriggers())
        m_index.insert(trigger->GetId(), Entry(obj, trigger));
    emit triggersAdded(obj, QPrivateSignal());
}

void TriggerManager::removeTriggers(ztc::Object* obj)
{
    if (!obj || obj->GetTriggers().IsEmpty())
        return;
    // The ids leave the index before the signal. During triggersAboutToBeRemoved() triggerById()
    // answers nulls for them, while the object still lists its triggers.
    for (const ztc::Trigger* trigger : obj->GetTriggers())
        m_index.remove(trigger->GetId());
    emit triggersAboutToBeRemoved(obj, QPrivateSignal());
}

void TriggerManager::onLayerAdded(Layer* layer)
{
    addTriggers(layer->model());
    for (Element* element : layer->elementManager()->elements())
        onElementAdded(element);
    connect(layer->elementManager(), &ElementManager::elementAdded, this, &TriggerManager::onElementAdded);
    connect(layer->elementManager(), &ElementManager::elementAboutToBeRemoved, this,
            &TriggerManager::onElementAboutToBeRemoved);
}

void TriggerManager::onLayerAboutToBeRemoved(const QList<Id>& ids)
{
    // The layers are still on the page at this point and can be looked up by id; an id without a
    // layer is skipped.
    for (Id id : ids) {
        Layer* layer = m_page->layerById(id);
        if (!layer)
            continue;
        removeTriggers(layer->model());
        for (Element* element : layer->elementManager()->elements())
            onElementAboutToBeRemoved(element);
    }
}

void TriggerManager::onElementAdded(Element* element)
{
    addTriggers(element->model());
    // Just one level of children is covered. onElementAboutToBeRemoved() must make the same
    // choices, or entries would stay in the index with pointers to deleted triggers.
    if (element->isType(kSummaryControlType))
        return;
    for (Element* child : element->children())
        addTriggers(child->model());
}

void TriggerManager::onElementAboutToBeRemoved(Element* element)
{
    removeTriggers(element->model());
    if (element->isType(kSummaryControlType))
        return;
    for (Element* child : element->children())
        removeTriggers(child->model());
}

void TriggerManager::insertTrigger(ztc::Object* obj, int index, const ztc::Trigger& trigger)
{
    if (!obj)
        return;
    ztc::TriggerList& triggers = obj->GetTriggers();
    if (triggers.GetById(trigger.GetId()))
        return;
    ztc::Trigger* copy = triggers.Insert(index, trigger);
    if (!copy)
        return;
    // The index and the signal carry the stored copy, because the argument belongs to the caller
    // and may not outlive the call.
    m_index.insert(copy->GetId(), Entry(obj, copy));
    emit triggerInserted(obj, index, copy, QPrivateSignal());
}

void TriggerManager::removeTrigger(ztc::Object* obj, Id id)
{
    if (!obj)
        return;
    ztc::TriggerList& triggers = obj->GetTriggers();
    if (triggers.GetById(id)) {
        // Listeners run while the trigger is still listed and indexed, so they can look it up by
        // id.
        emit triggerAboutToBeRemoved(obj, id, QPrivateSignal());
        triggers.RemoveById(id);
    }
    m_index.remove(id);
}

void TriggerManager::insertCase(Id triggerId, int caseIndex, const ztc::TriggerCase& triggerCase)
{
    const Entry entry = triggerById(triggerId);
    if (!entry.second)
        return;
    ztc::TriggerCase* copy = entry.second->InsertCase(caseIndex, triggerCase);
    emit caseInserted(entry.first, triggerId, caseIndex, copy, QPrivateSignal());
}

void TriggerManager::removeCase(Id triggerId, int caseIndex)
{
    // The entry is a copy of the two pointers, so it stays usable if a listener changes the index
    // during the signals.
    const Entry entry = triggerById(triggerId);
    if (!entry.second)
        return;
    emit caseAboutToBeRemoved(entry.first, triggerId, caseIndex, QPrivateSignal());
    entry.second->RemoveCaseAt(caseIndex);
    emit caseRemoved(entry.first, triggerId, caseIndex, QPrivateSignal());
}

// `owner` must not be null: it is always written, with null for an unknown trigger id.
ztc::TriggerCase* TriggerManager::caseOf(Id triggerId, int caseIndex, ztc::Object** owner) const
{
    const Entry entry = triggerById(triggerId);
    *owner = entry.first;
    return entry.second ? entry.second->GetCaseAt(caseIndex) : nullptr;
}

void TriggerManager::insertAction(Id triggerId, int caseIndex, int actionIndex, ztc::TriggerAction* action)
{
    // Wrapped at once: an action that finds no case is deleted.
    std::unique_ptr<ztc::TriggerAction> owned(action);
    ztc::Object* owner = nullptr;
    ztc::TriggerCase* triggerCase = owned ? caseOf(triggerId, caseIndex, &owner) : nullptr;
    if (!triggerCase)
        return;
    ztc::TriggerAction* inserted = triggerCase->InsertAction(actionIndex, std::move(owned));
    emit actionInserted(owner, triggerId, caseIndex, actionIndex, inserted, QPrivateSignal());
}

void TriggerManager::removeAction(Id triggerId, int caseIndex, int actionIndex)
{
    ztc::Object* owner = nullptr;
    ztc::TriggerCase* triggerCase = caseOf(triggerId, caseIndex, &owner);
    if (!triggerCase)
        return;
    emit actionAboutToBeRemoved(owner, triggerId, caseIndex, actionIndex, QPrivateSignal());
    triggerCase->RemoveActionAt(actionIndex);
    emit actionRemoved(owner, triggerId, caseIndex, actionIndex, QPrivateSignal());
}

void TriggerManager::setCaseName(Id triggerId, int caseIndex, const QString& name)
{
    ztc::Object* owner = nullptr;
    ztc::TriggerCase* triggerCase = caseOf(triggerId, caseIndex, &owner);
    if (!triggerCase)
        return;
    triggerCase->SetName(name.toStdString());
    emit caseNameChanged(owner, triggerId, caseIndex, name, QPrivateSignal());
}
