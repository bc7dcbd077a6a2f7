#include "editor/undo/layers/related_content.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/resource_manager.h"

namespace undo_cmds::related_content {

void collect(MimeData& related, const Courseware& courseware, const QList<Element*>& elements)
{
    ztc::ResourceIdSet ids;
    for (const Element* element : elements) {
        element->model()->GetResourceList(ids);
        for (const Page* page : element->relatedPages()) {
            page->model()->GetResourceList(ids);
            related.addRelatedPage({static_cast<int>(page->id()), page_util::toXml(*page)});
        }
    }
    const ResourceManager& resources = *courseware.resourceManager();
    for (const std::string& id : ids) {
        const QString resourceId = fromLatin1(id);
        if (resources.contains(resourceId))
            related.addRelatedResource(&courseware, resourceId);
    }
}

void addMissingResources(Courseware& courseware, const QList<ResourceMimeItem>& resources)
{
    ResourceManager& manager = *courseware.resourceManager();
    for (const ResourceMimeItem& item : resources) {
        if (!item.id.isEmpty() && !manager.contains(item.id))
            manager.add(item);
    }
}

QList<SharedPage> remakePages(Courseware& courseware, const QList<PageMimeItem>& pages)
{
    QList<SharedPage> held;
    for (const PageMimeItem& item : pages) {
        if (SharedPage page = courseware.pageManager()->newPage(item.pageId, false, item.xml))
            held.append(page);
    }
    return held;
}

} // namespace undo_cmds::related_content
