#pragma once

#include "editor/document/resources/resource_mime_item.h"
#include "model/resource.h"
#include "model/resource_id_set.h"

#include <QList>

#include <map>
#include <string>

class Courseware;

namespace ztc {
class Effect;
class Element;
} // namespace ztc

namespace undo_cmds {

/// Copies of the resource records that a command's steps may refer to again. Every save drops the records that
/// nothing uses, so a step that brings a reference back first puts its record back when it is missing.
class KeptResources
{
public:
    /// Copies the records of those ids that the courseware has; a record kept before is kept as it was.
    void keep(const Courseware& courseware, const ztc::ResourceIdSet& ids);
    /// The same for what the element, its members and its states refer to.
    void keepUsedBy(const Courseware& courseware, const ztc::Element& element);
    void keepUsedBy(const Courseware& courseware, const ztc::Effect& effect);
    /// The same for the resources that a record of copied content lists.
    void keep(const Courseware& courseware, const QList<ResourceMimeItem>& items);
    /// Takes the kept records again as the courseware has them now, where it has them. A step that takes the
    /// references away calls it first, so that a record comes back as it was last used: a save may have uploaded the
    /// file since the command was made.
    void refresh(const Courseware& courseware);
    /// The same, after keeping the records of `items` that were not kept yet: those that a paste added.
    void refresh(const Courseware& courseware, const QList<ResourceMimeItem>& items);

    /// Adds again the kept records that the courseware no longer has, before a step refers to them. A record that
    /// then turns out unused is dropped by the next save.
    void restore(Courseware& courseware) const;

    /// refresh() and then restore(), for a step that takes some of the references away and brings others back.
    void renew(Courseware& courseware);

    bool isEmpty() const { return m_records.empty(); }

private:
    std::map<std::string, ztc::Resource, std::less<>> m_records;
};

} // namespace undo_cmds
