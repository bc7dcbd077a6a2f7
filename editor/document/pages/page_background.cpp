/*
 * Reads a page's background into a PageBackground and writes one back, to a single page or to all
 * story pages. The overload that takes a setting picks the change and its reach, then leaves the
 * loop over pages to the overload that takes a function. backgroundOf() and restoreBackground()
 * form a pair, in which an invalid colour stands for a page that stores none.
 */
#include "editor/document/pages/page_background.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "model/page.h"

namespace page_util {

PageBackground backgroundOf(const Page& page)
{
    const QString url = page.backgroundUrl();
    // The colour is taken from the page only when the model stores one, so the default colour is
    // not mistaken for a chosen one.
    const std::string& stored = page.model()->GetBackgroundColor();
    const QColor color = stored.empty() ? QColor() : page.backgroundColor();
    return {color, url, url.isEmpty() ? PageBackground::Colour : PageBackground::Picture, false};
}

void restoreBackground(Page& page, const PageBackground& background)
{
    if (background.type == PageBackground::Picture && !background.url.isEmpty()) {
        page.setBackgroundUrl(background.url);
    } else if (background.type == PageBackground::Colour) {
        page.setBackgroundColor(background.color.isValid() ? background.color : Page::kDefaultBackgroundColor);
        // Once the default colour has gone through the page's setter, the stored one is emptied,
        // so that backgroundOf() yields an invalid colour again.
        if (!background.color.isValid())
            page.model()->SetBackgroundColor({});
    }
}

void setBackground(Page* page, const std::function<void(Page&)>& change, bool allStoryPages)
{
    if (!page)
        return;
    if (!allStoryPages) {
        change(*page);
        return;
    }
    Courseware* courseware = page->courseware();
    for (int i = courseware->storyPageCount() - 1; i >= 0; --i) {
        if (Page* storyPage = courseware->storyPageAt(i))
            change(*storyPage);
    }
}

void setBackground(Page& page, const PageBackgroundSetting& setting)
{
    const PageBackground& current = setting.current;
    if (current.type == PageBackground::Picture && !current.url.isEmpty()) {
        setBackground(
            &page, [&current](Page& target) { target.setBackgroundUrl(current.url); }, current.applyToAll);
    } else if (current.type == PageBackground::Colour && current.color.isValid()) {
        setBackground(
            &page, [&current](Page& target) { target.setBackgroundColor(current.color); }, current.applyToAll);
    }
    // Also reached when neither branch changed a page.
    page.courseware()->setAppliedBackground(setting.applied);
}

} // namespace page_util
