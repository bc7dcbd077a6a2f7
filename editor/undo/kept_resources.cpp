/*
 * Keeps copies of resource records by id and puts them back into the courseware's table when they
 * are missing there. The overloads for elements, effects and copied content gather ids and hand
 * them to the one that takes an id set. Copying from the table to the kept records is the work of
 * keep and refresh; restore goes the other way and writes only to the table.
 */
#include "editor/undo/kept_resources.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/latin1.h"
#include "editor/document/resources/resource_manager.h"
#include "model/effects/effect.h"
#include "model/element.h"
#include "model/resource_manager.h"

namespace undo_cmds {

namespace {

ztc::ResourceIdSet referencedBy(const ztc::Element& element)
{
    ztc::ResourceIdSet ids;
    element.CollectResources(ids, ztc::ResourceScope::Referenced);
    return ids;
}

ztc::ResourceIdSet referencedBy(const ztc::Effect& effect)
{
    ztc::ResourceIdSet ids;
    effect.GetResourceList(ids);
    return ids;
}

} // namespace

void KeptResources::keep(const Courseware& courseware, const ztc::ResourceIdSet& ids)
{
    const ztc::ResourceManager& table = *courseware.resourceManager()->model();
    for (const std::string& id : ids) {
        if (m_records.count(id) != 0)
            continue;
        // An id without a record in the table is skipped, so restore has nothing to add for it.
        if (const ztc::Resource* record = table.GetById(id))
            m_records.emplace(id, *record);
    }
}

void KeptResources::keepUsedBy(const Courseware& courseware, const ztc::Element& element)
{
    keep(courseware, referencedBy(element));
}

void KeptResources::keepUsedBy(const Courseware& courseware, const ztc::Effect& effect)
{
    keep(courseware, referencedBy(effect));
}

void KeptResources::keep(const Courseware& courseware, const QList<ResourceMimeItem>& items)
{
    ztc::ResourceIdSet ids;
    for (const ResourceMimeItem& item : items)
        ztc::AddResourceId(ids, toLatin1(item.id));
    keep(courseware, ids);
}

void KeptResources::refresh(const Courseware& courseware)
{
    const ztc::ResourceManager& table = *courseware.resourceManager()->model();
    for (auto& [id, record] : m_records) {
        // A record that the table has lost keeps its last copy, which is the one restore needs.
        if (const ztc::Resource* current = table.GetById(id))
            record = *current;
    }
}

void KeptResources::refresh(const Courseware& courseware, const QList<ResourceMimeItem>& items)
{
    // New ids have to be kept first, because refresh only rereads records that are already in the
    // map.
    keep(courseware, items);
    refresh(courseware);
}

void KeptResources::restore(Courseware& courseware) const
{
    if (m_records.empty())
        return;
    ztc::ResourceManager& table = *courseware.resourceManager()->model();
    for (const auto& [id, record] : m_records) {
        // A record still in the table stays as it is there; the kept copy may be older.
        if (!table.Contains(id))
            table.Add(record);
    }
}

void KeptResources::renew(Courseware& courseware)
{
    refresh(courseware);
    restore(courseware);
}

} // namespace undo_cmds
