/*
 * Keeps what removed content depends on and brings it back later. Restoring puts the resource
 * records back first and then makes the panel pages from their XML. The static functions need no
 * kept state and work on the items they are given.
 */
#include "editor/undo/content_dependencies.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/resource_manager.h"

namespace undo_cmds {

ContentDependencies::ContentDependencies(const Courseware& courseware, const QList<const Page*>& panelPages,
                                         std::set<std::string> resourceIds)
{
    // Has to run before keep, because it adds the resources of the panel pages to `resourceIds`.
    addPagesOfPanels(panelPages, resourceIds);
    m_resources.keep(courseware, resourceIds);
}

QList<SharedPage> ContentDependencies::restore(Courseware& courseware) const
{
    m_resources.restore(courseware);
    return makePanelPages(courseware, relatedPages);
}

void ContentDependencies::addMissingResources(Courseware& courseware, const QList<ResourceMimeItem>& items)
{
    ResourceManager& resources = *courseware.resourceManager();
    for (const ResourceMimeItem& item : items) {
        // An empty id comes from a resource that the source courseware did not know.
        if (!item.id.isEmpty() && !resources.contains(item.id))
            resources.add(item);
    }
}

QList<SharedPage> ContentDependencies::makePanelPages(Courseware& courseware, const QList<PageMimeItem>& pages)
{
    QList<SharedPage> held;
    for (const PageMimeItem& item : pages) {
        // A page that cannot be made is left out, so the list may be shorter than `pages`.
        if (SharedPage page = courseware.pageManager()->newPage(item.pageId, false, item.xml))
            held.append(page);
    }
    return held;
}

} // namespace undo_cmds
