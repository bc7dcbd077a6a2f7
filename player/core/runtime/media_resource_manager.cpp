#include "player/core/runtime/media_resource_manager.h"

#include "player/core/runtime/resource_ids.h"

namespace ztcp {

int MediaResourceManager::resourceIndexOf(const QString& id) const
{
    return m_value->FindIndex(
        [res = resource_ids::toModel(id)](const ztc::MediaResource& slice) { return slice.res == res; });
}

int MediaResourceManager::nextResourceIndexOf(qint64 time) const
{
    qint64 position = 0;
    for (int index = 0; index < count(); ++index) {
        if (time < position)
            return index;
        position += at(index)->GetDuration();
        if (time <= position)
            return index + 1 < count() ? index + 1 : -1;
    }
    return -1;
}

} // namespace ztcp
