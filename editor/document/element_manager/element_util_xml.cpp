// The XML of elements and the renewal of the ids of pasted ones.

#include "editor/document/element_manager/element_util.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/courseware.h"
#include "model/effects/effect.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_oral_control.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/state.h"
#include "model/triggers/trigger.h"
#include "parser/element_xml.h"
#include "parser/fragments.h"

#include <QFile>

namespace {

void recordNewId(QHash<int, int>& map, int id)
{
    // A repeated id replaces its earlier entry, so the last new id drawn counts. That stays
    // consistent because the elements keep their old ids while the map is filled and are rewritten
    // from it only afterwards.
    map.insert(id, ztc::Element::GenNewId());
}

// Looks at the states of this one element; callers repeat it for each member they visit.
void recordStatesElements(QHash<int, int>& map, const ztc::Element& element)
{
    for (const ztc::State* state : element.GetStates()) {
        for (const ztc::Element* member : state->GetElements())
            recordNewId(map, member->GetId());
    }
}

int mapped(const QHash<int, int>& map, int id)
{
    // Zero stands both for a missing entry and for an entry without a new id. With a map of 5 to
    // 12, id 5 gives 12 and id 7 stays 7.
    const int value = map.value(id, 0);
    return value != 0 ? value : id;
}

} // namespace

namespace element_util {

QString toXML(const Element& element, bool cut)
{
    // An element without a courseware or a page can still be written: it gets an empty courseware
    // id or page id 0.
    const Courseware* courseware = element.courseware();
    const Page* page = element.page();
    const std::string coursewareId = courseware ? toLatin1(courseware->id()) : std::string();
    return QString::fromStdString(
        ztcparser::util::ConvertElementToXml(coursewareId, page ? page->id() : 0, *element.model(), cut));
}

ztc::Element* createElementValueFromXML(Layer& layer, const QString& type, const QString& xml)
{
    // The layer must be on a page, as the factories come from there, and reading XML also needs
    // that page's courseware.
    Page* page = layer.page();
    ztc::ElementFactoryManager& factories = page->elementFactoryManager();
    std::unique_ptr<ztc::Element> element = factories.CreateElement(toLatin1(type), 0);
    // Without XML the element stays as the factory made it. If the factory made none, the reading
    // is skipped and the function returns null.
    if (element && !xml.isEmpty())
        ztcparser::util::InitElementFromXml(*element, xml.toStdString(), factories,
                                            page->courseware()->model()->GetPageManager());
    // Until here the smart pointer owns the element, so an exception while reading would free it;
    // from here on the caller must.
    return element.release();
}

void deserializeElementFromXml(const QString& filePath, ztc::Courseware& courseware, ztc::Element& element)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // The text ends at its first NUL, as a stored element file may carry padding after it.
    const int end = bytes.indexOf('\0');
    // With no NUL the index is -1 and all bytes are kept. With four characters followed by two
    // NULs it is 4, and just the four characters are parsed.
    if (end >= 0)
        bytes.truncate(end);
    // A courseware made without a registry of kinds reads through the process's one.
    ztc::ElementFactoryManager* factories = courseware.GetFactoryManager();
    ztcparser::EditorParser::DeserializeElement(bytes.constData(),
                                                factories ? *factories : *PageManager::elementFactoryManager(),
                                                courseware.GetPageManager(), element);
    // Stored files keep the line heights of stored documents.
    courseware_util::restoreLineHeights(element);
}

// Adds to the map without clearing it, so several elements can be collected into one map before
// any of them is rewritten. Null adds nothing.
void getNewElementIds(QHash<int, int>& map, ztc::Element* element)
{
    if (!element)
        return;
    recordNewId(map, element->GetId());
    recordStatesElements(map, *element);
    for (const ztc::Element* child : element->GetChildren()) {
        recordNewId(map, child->GetId());
        recordStatesElements(map, *child);
    }
}

void getNewStateIds(QHash<int, int>& map, ztc::Element* element)
{
    if (!element)
        return;
    for (const ztc::State* state : element->GetStates())
        map.insert(state->GetId(), ztc::State::GetNewId());
}

// For a state list at hand without its owning element; the ids of the states themselves are not
// collected.
void getStatesElementsNewIds(QHash<int, int>& map, ztc::StateList& states)
{
    for (const ztc::State* state : states) {
        for (const ztc::Element* member : state->GetElements())
            recordNewId(map, member->GetId());
    }
}

void getNewEffectIds(QHash<int, int>& map, ztc::Element* element)
{
    if (!element)
        return;
    const auto renew = [&map](const ztc::Element& owner) {
        for (ztc::Effect* effect : owner.GetEffects()) {
            // The group id is replaced in place and does not enter the map, so a second call would
            // change it again. Every effect draws its own.
            effect->groupId = ztc::Effect::GenNewId();
            // The effect keeps its old id for now, because mapNewEffectId() needs it as the key.
            map.insert(effect->id, ztc::Effect::GenNewId());
        }
    };
    renew(*element);
    for (const ztc::Element* child : element->GetChildren())
        renew(*child);
}

// Run this after the map holds all the ids to be renewed: each id is looked up by its old value,
// and one that is not in the map stays.
void mapNewElementId(ztc::Element& element, const QHash<int, int>& map)
{
    element.SetId(mapped(map, element.GetId()));
    for (ztc::State* state : element.GetStates()) {
        for (ztc::Element* member : state->GetElements())
            mapNewElementId(*member, map);
    }
    // The triggers get the same map as the elements, so that their references can follow the new
    // ids.
    for (ztc::Trigger* trigger : element.GetTriggers())
        trigger_util::mapNewElementId(*trigger, map);
    if (auto* oral = element.As<ztc::ElementOralControl>()) {
        // Looked up directly instead of through mapped(), because a reference to an element
        // outside the map must not be set again at all. If the map has only 5 to 12, reference 5
        // becomes 12 and reference 8 is left untouched.
        const int reference = map.value(oral->GetReferenceRef(), 0);
        if (oral->IsReferenceUseRef() && reference != 0)
            oral->SetReferenceRef(reference, std::string(), true);
    }
    for (ztc::Element* child : element.GetChildren())
        mapNewElementId(*child, map);
}

void mapNewStateId(ztc::Element& element, const QHash<int, int>& map)
{
    for (ztc::State* state : element.GetStates()) {
        state->SetId(mapped(map, state->GetId()));
        // Comes after SetId(), so the members receive the state's new id; in the reverse order
        // they would keep naming the old one.
        for (ztc::Element* member : state->GetElements())
            member->SetStateId(state->GetId());
    }
    for (ztc::Trigger* trigger : element.GetTriggers())
        trigger_util::mapNewStateId(*trigger, map);
    for (ztc::Element* child : element.GetChildren())
        mapNewStateId(*child, map);
}

// Counterpart of getStatesElementsNewIds(): it rewrites the members, with everything below them,
// and leaves the ids of the states alone.
void mapNewStatesElementsIds(ztc::StateList& states, const QHash<int, int>& map)
{
    for (const ztc::State* state : states) {
        for (ztc::Element* member : state->GetElements())
            mapNewElementId(*member, map);
    }
}

void mapNewLayerId(ztc::Element& element, const QHash<int, int>& map)
{
    // Only triggers are rewritten here, at every level of children.
    for (ztc::Trigger* trigger : element.GetTriggers())
        trigger_util::mapNewLayerId(*trigger, map);
    for (ztc::Element* child : element.GetChildren())
        mapNewLayerId(*child, map);
}

void mapNewEffectId(ztc::Element& element, const QHash<int, int>& map)
{
    // Effects and triggers must be given the same map, or a trigger would go on naming an effect
    // by its old id.
    for (ztc::Effect* effect : element.GetEffects())
        effect->id = mapped(map, effect->id);
    for (ztc::Element* child : element.GetChildren())
        mapNewEffectId(*child, map);
    for (ztc::Trigger* trigger : element.GetTriggers())
        trigger_util::mapNewEffectId(*trigger, map);
}

void mapNewVariableId(ztc::Element& element, const QHash<int, int>& ids, const QHash<QString, QString>& names)
{
    for (ztc::Trigger* trigger : element.GetTriggers())
        trigger_util::mapNewVariableId(*trigger, ids, names);
    for (ztc::Element* child : element.GetChildren())
        mapNewVariableId(*child, ids, names);
}

// Takes no map: new ids are drawn on the spot and the old ones are not recorded, so each call
// renews them again.
void renewTriggerIds(ztc::Element& element)
{
    for (ztc::Trigger* trigger : element.GetTriggers())
        trigger->SetId(ztc::Trigger::GetNewId());
    for (ztc::Element* child : element.GetChildren())
        renewTriggerIds(*child);
}

void relatedVariables(const Element& element, QSet<int>& ids)
{
    // Without a courseware the element's own triggers are skipped, but its members and related
    // pages are still searched.
    if (const Courseware* courseware = element.courseware()) {
        for (const ztc::Trigger* trigger : element.model()->GetTriggers())
            trigger_util::relatedVariables(*courseware, *trigger, ids);
    }
    // The members' triggers travel with a copy too.
    for (const Element* child : element.children())
        relatedVariables(*child, ids);
    // All results gather in the one set, so a variable used in several places is listed once.
    for (const Page* page : element.relatedPages())
        page_util::relatedVariables(*page, ids);
}

} // namespace element_util
