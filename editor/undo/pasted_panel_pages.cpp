/*
 * The first make() generates ids and fills m_ids; later calls take the ids from there, so that the
 * ids held by pasted layers still lead to their pages.
 */
#include "editor/undo/pasted_panel_pages.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "model/courseware.h"
#include "model/page_manager.h"

namespace undo_cmds {

bool isMadeFromXml(const Courseware& courseware, Id pageId)
{
    return pageId == 0 || !courseware.model()->GetPageManager().Exist(pageId);
}

QList<SharedPage> PastedPanelPages::make(Courseware& courseware, const QList<PageMimeItem>& pages,
                                         const QHash<int, int>& variableIds,
                                         const QHash<QString, QString>& variableNames)
{
    QList<SharedPage> held;
    for (const PageMimeItem& item : pages) {
        // On later calls, an item whose page could not be made the first time has no entry, so
        // value() gives 0 and it is skipped again.
        const Id id = m_made ? m_ids.value(item.pageId) : courseware.model()->GetPageManager().GenNewId();
        if (id == 0)
            continue;
        // Asked before newPage(), which may add the page to the model. A page left there by an
        // earlier paste has its variables mapped already and must not be mapped twice.
        const bool fromXml = isMadeFromXml(courseware, id);
        SharedPage page = courseware.pageManager()->newPage(id, false, item.xml);
        if (!page)
            continue;
        if (!m_made)
            m_ids.insert(item.pageId, id);
        if (fromXml)
            page_util::mapNewVariableId(*page->model(), variableIds, variableNames);
        held.append(page);
    }
    m_made = true;
    return held;
}

} // namespace undo_cmds
