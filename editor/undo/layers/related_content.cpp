/*
 * Brings back what re-added elements rely on: missing resource records go into the courseware's
 * resource manager, and the pages come back as shared handles.
 */
#include "editor/undo/layers/related_content.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/resource_manager.h"

namespace undo_cmds::related_content {

void addMissingResources(Courseware& courseware, const QList<ResourceMimeItem>& resources)
{
    ResourceManager& manager = *courseware.resourceManager();
    for (const ResourceMimeItem& item : resources) {
        // A record already there is left as it is.
        if (!item.id.isEmpty() && !manager.contains(item.id))
            manager.add(item);
    }
}

QList<SharedPage> remakePages(Courseware& courseware, const QList<PageMimeItem>& pages)
{
    QList<SharedPage> held;
    for (const PageMimeItem& item : pages) {
        // A page that could not be made is left out of the result.
        if (SharedPage page = courseware.pageManager()->newPage(item.pageId, false, item.xml))
            held.append(page);
    }
    return held;
}

} // namespace undo_cmds::related_content
