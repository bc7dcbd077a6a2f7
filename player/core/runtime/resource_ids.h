#pragma once

#include "model/resource_id_set.h"

#include <QSet>
#include <QString>

/// Resource ids are bytes in the model and Latin-1 in the player.
namespace ztcp::resource_ids {

inline std::string toModel(const QString& id)
{
    return id.toLatin1().toStdString();
}

inline QString fromModel(const std::string& id)
{
    return QString::fromLatin1(id.data(), static_cast<int>(id.size()));
}

/// What playing a page or layer of the model needs.
template <class Owner>
QSet<QString> neededBy(const Owner& owner)
{
    ztc::ResourceIdSet ids;
    owner.GetResourceList(ids);
    QSet<QString> needed;
    for (const std::string& id : ids)
        needed.insert(fromModel(id));
    return needed;
}

} // namespace ztcp::resource_ids
