/*
 * Creates, copies and renumbers an object, keeping its trigger list's owner id and the IdIndex it
 * is attached to in step with its id.
 */
#include "model/object.h"

#include "model/id_index.h"

namespace ztc {

Object::Object(ObjectType type, int id)
    : m_type(type)
    , m_id(id)
    , m_triggers(id)
{}

// m_idIndex stays null, so the copy is attached to no index.
Object::Object(const Object& other)
    : m_type(other.m_type)
    , m_id(other.m_id)
    , m_name(other.m_name)
    , m_triggers(other.m_triggers)
{}

Object::~Object()
{
    if (m_idIndex)
        m_idIndex->Remove(*this);
}

void Object::SetId(int id)
{
    IdIndex* const index = m_idIndex;
    // Removal comes first, while the object still has its old id.
    if (index)
        index->Remove(*this);
    m_id = id;
    m_triggers.SetOwnerId(id);
    if (index)
        index->Add(*this);
}

} // namespace ztc
