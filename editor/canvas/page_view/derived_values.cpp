#include "editor/canvas/page_view/derived_values.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QDeadlineTimer>

namespace derived_values {

void storeForPagesNotShown(Courseware& courseware, const Page* shown)
{
    for (Page* page : courseware.pageManager()->pages()) {
        if (page == shown || !page->isModified())
            continue;
        PageGraphicsScene scene;
        scene.setStoresOnLeave(false);
        scene.setPage(page);
        while (!scene.buildMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
        }
        scene.beginToSave();
        scene.setPage(nullptr);
    }
}

} // namespace derived_values
