#include "editor/undo/elements/resource_replacement.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/undo/kept_resources.h"

namespace undo_cmds::resource_replacement {

QString importFile(Courseware& courseware, const QString& file)
{
    if (file.isEmpty())
        return {};
    return courseware.resourceManager()->add(file, ztc::ResourceLocation::Local).id();
}

QString restoredId(Courseware& courseware, const KeptResources& kept, const QString& id, const QString& file)
{
    if (id.isEmpty())
        return {};
    kept.restore(courseware);
    if (courseware.resourceManager()->contains(id))
        return id;
    return importFile(courseware, file);
}

QString localFile(const Page& page, const QString& id)
{
    return id.isEmpty() ? QString() : page.resourceLocalFileName(id);
}

} // namespace undo_cmds::resource_replacement
