/*
 * Files objects under their ids and keeps a pointer back to the index in each object. Each change
 * to the map updates those pointers as well.
 */
#include "model/id_index.h"

#include "model/object.h"

#include <algorithm>

namespace ztc {

void IdIndex::Add(Object& object)
{
    m_objects.emplace(object.GetId(), &object);
    object.m_idIndex = this;
}

void IdIndex::Remove(Object& object)
{
    // Looks under the object's present id, so that must still be the id it was filed under.
    const auto [first, last] = m_objects.equal_range(object.GetId());
    // Compares addresses, because another object may share the id.
    const auto entry = std::find_if(first, last, [&object](const auto& other) { return other.second == &object; });
    if (entry == last)
        return;
    m_objects.erase(entry);
    object.m_idIndex = nullptr;
}

void IdIndex::Clear()
{
    for (const auto& [id, object] : m_objects)
        object->m_idIndex = nullptr;
    m_objects.clear();
}

void IdIndex::Swap(IdIndex& other)
{
    m_objects.swap(other.m_objects);
    // The entries have changed sides, but their objects still point to the old index.
    for (IdIndex* index : {this, &other}) {
        for (const auto& [id, object] : index->m_objects)
            object->m_idIndex = index;
    }
}

Object* IdIndex::Find(int id) const
{
    const auto entry = m_objects.find(id);
    return entry == m_objects.end() ? nullptr : entry->second;
}

} // namespace ztc
