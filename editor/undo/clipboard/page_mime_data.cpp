/*
 * Builds a page record from live pages through collectDocument, or fills it from bytes through
 * readBlock.
 */
#include "editor/undo/clipboard/page_mime_data.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"

const QString PageMimeData::kType = QStringLiteral("application/x.zt.velbor.page-list");

PageMimeData::PageMimeData(const QList<Page*>& pages)
{
    collectDocument(pages, [this](const Page& page, QSet<int>& variableIds) {
        page_util::relatedVariables(page, variableIds);
        // `this->` is needed because the parameter `pages` hides the member of that name.
        this->pages.append({page.id(), page_util::toXml(page)});
    });
}

PageMimeData::PageMimeData(const QByteArray& bytes)
{
    readBlock(Block::Document, bytes, pages);
}
