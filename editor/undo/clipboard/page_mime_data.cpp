#include "editor/undo/clipboard/page_mime_data.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"

const QString PageMimeData::kType = QStringLiteral("application/x.zt.velbor.page-list");

PageMimeData::PageMimeData(const QList<Page*>& pages)
{
    if (pages.isEmpty())
        return;
    const Courseware* courseware = pages.first()->courseware();
    if (courseware)
        coursewareId = courseware->id();
    std::set<std::string> resourceIds;
    QSet<int> variableIds;
    for (const Page* page : pages) {
        page->model()->GetResourceList(resourceIds);
        page_util::relatedVariables(*page, variableIds);
        addPagesOfPanels(page->relatedPages(), resourceIds);
        this->pages.append({page->id(), page_util::toXml(*page)});
    }
    addRelatedDependencies(courseware, resourceIds, variableIds);
}

PageMimeData::PageMimeData(const QByteArray& bytes)
{
    readBlock(Block::Document, bytes, pages);
}
