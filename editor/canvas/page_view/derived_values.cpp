#include "editor/canvas/page_view/derived_values.h"

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/dynamic_panel_page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/page_view/snapshot_file.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QDeadlineTimer>
#include <QList>
#include <QSet>

#include <memory>
#include <optional>

namespace derived_values {

namespace {

/// Stores the view's picture of its page as the page's thumbnail; nothing where the view takes none now.
void storeThumbnail(PageView& view, Page& page)
{
    const QImage picture = view.snapshotNow();
    if (picture.isNull())
        return;
    const QImage thumbnail = snapshot_file::thumbnail(picture, page.courseware()->snapshotSize());
    if (const std::optional<snapshot_file::Written> written =
            snapshot_file::write(thumbnail, snapshot_file::temporaryNames()))
        snapshot_file::storeSnapshot(page, *written);
}

bool needsDeriving(const Page& page)
{
    return page.isModified() || derived_kinds::pageLacksAny(page);
}

} // namespace

void storePanelPictures(Page& page)
{
    if (page.isModified())
        DynamicPanelPageEdit::storeMissingSnapshots(page);
}

void storeForPagesNotShown(Courseware& courseware, const Page* shown, const PicturedCheck& pictured)
{
    std::unique_ptr<PageView> view;
    const auto build = [&](Page& page, bool picture) {
        if (!view)
            view.reset(PageView::makeOffscreen(courseware.size()));
        PageGraphicsScene& scene = *view->pageEdit()->scene();
        view->setPage(&page);
        while (!scene.buildMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
        }
        scene.beginToSave();
        derived_kinds::noteBuilt(page);
        // What the items wrote may have changed what the page shows, which a thumbnail of before no longer pictures.
        if (picture && !pictured(page))
            storeThumbnail(*view, page);
        view->setPage(nullptr);
        storePanelPictures(page);
    };
    // The pages of panels' states first: what they get shows in the picture of the story page that holds the panel.
    QSet<const Page*> holdingDerived;
    QList<Page*> storyPages;
    for (Page* page : courseware.pageManager()->pages()) {
        if (page->isStoryPage()) {
            storyPages << page;
        } else if (page != shown && needsDeriving(*page)) {
            build(*page, false);
            holdingDerived << courseware_util::getStoryPageByStatePage(courseware, page);
        }
    }
    for (Page* page : std::as_const(storyPages)) {
        if (page == shown)
            continue;
        if (needsDeriving(*page))
            build(*page, bool(pictured));
        else if (pictured && holdingDerived.contains(page) && !pictured(*page))
            build(*page, true);
    }
}

} // namespace derived_values
