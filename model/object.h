#pragma once

#include "model/triggers/trigger_list.h"

#include <string>

namespace ztc {

class IdIndex;

enum class ObjectType { Page = 1, Layer = 2, Element = 3 };

/// What pages, layers and elements have in common: an id, a name and triggers. Copies keep the id.
class Object
{
public:
    using ObjectType = ztc::ObjectType;

    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectType GetObjectType() const { return m_type; }

    int GetId() const { return m_id; }
    /// Also becomes the owner id of the trigger list.
    void SetId(int id);

    /// A page's name is its title.
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    TriggerList& GetTriggers() { return m_triggers; }
    const TriggerList& GetTriggers() const { return m_triggers; }

protected:
    Object(ObjectType type, int id);
    Object(const Object& other);

private:
    friend class IdIndex;

    ObjectType m_type;
    int m_id;
    std::string m_name;
    TriggerList m_triggers;
    IdIndex* m_idIndex = nullptr;
};

} // namespace ztc
