#include "editor/canvas/page_view/derived_values.h"

#include "editor/canvas/page_view/dynamic_panel_page_edit.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QDeadlineTimer>

namespace derived_values {

void storePanelPictures(Page& page)
{
    if (page.isModified())
        DynamicPanelPageEdit::storeMissingSnapshots(page);
}

void storeForPagesNotShown(Courseware& courseware, const Page* shown)
{
    for (Page* page : courseware.pageManager()->pages()) {
        if (page == shown || !(page->isModified() || derived_kinds::pageLacksAny(*page)))
            continue;
        PageGraphicsScene scene;
        scene.setStoresOnLeave(false);
        scene.setPage(page);
        while (!scene.buildMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
        }
        scene.beginToSave();
        derived_kinds::noteBuilt(*page);
        scene.setPage(nullptr);
        storePanelPictures(*page);
    }
}

} // namespace derived_values
