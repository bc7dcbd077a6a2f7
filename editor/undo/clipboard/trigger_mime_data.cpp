/*
 * Turns triggers, cases and actions into clipboard items, each an XML fragment with, except for
 * cases, its type number. The shared add picks the itemOf overload by the model type, gathers the
 * variables of the objects it kept and hands them to addRelatedDependencies.
 */
#include "editor/undo/clipboard/trigger_mime_data.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "parser/trigger_fragments.h"

const QString TriggerMimeData::kType = QStringLiteral("application/x.zt.trigger");
const QString TriggerCaseMimeData::kType = QStringLiteral("application/x.zt.triggercase");
const QString TriggerActionMimeData::kType = QStringLiteral("application/x.zt.triggeraction");

namespace {

bool itemOf(const ztc::Trigger& trigger, TriggerMimeItem& item)
{
    // The event gives the item its condition type, so a trigger without one cannot become an item.
    const ztc::TriggerCondition* event = trigger.GetEventCondition();
    if (!event)
        return false;
    item = {static_cast<int>(event->type), QString::fromStdString(ztcparser::util::ConvertTriggerToXml(&trigger))};
    return true;
}

bool itemOf(const ztc::TriggerCase& triggerCase, TriggerCaseMimeItem& item)
{
    item = {QString::fromStdString(ztcparser::util::ConvertTriggerCaseToXml(&triggerCase))};
    return true;
}

bool itemOf(const ztc::TriggerAction& action, TriggerActionMimeItem& item)
{
    item = {static_cast<int>(action.type), QString::fromStdString(ztcparser::util::ConvertTriggerActionToXml(&action))};
    return true;
}

} // namespace

template <typename Model, typename Item>
void TriggerRecord<Model, Item>::add(const Courseware& courseware, const QList<Model*>& objects)
{
    QSet<int> variableIds;
    for (const Model* object : objects) {
        Item item;
        // Skipping comes before the variables are gathered, so an object left out brings none
        // along.
        if (!object || !itemOf(*object, item))
            continue;
        m_items.append(item);
        trigger_util::relatedVariables(courseware, *object, variableIds);
    }
    // The empty set means that no resource items are added.
    addRelatedDependencies(&courseware, {}, variableIds);
}

// The header declares these instantiations extern and add is defined only here, so a further
// record type needs its own line.
template class TriggerRecord<ztc::Trigger, TriggerMimeItem>;
template class TriggerRecord<ztc::TriggerCase, TriggerCaseMimeItem>;
template class TriggerRecord<ztc::TriggerAction, TriggerActionMimeItem>;
