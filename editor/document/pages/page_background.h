#pragma once

#include <QColor>
#include <QString>

#include <functional>

class Page;

/// One page background: a colour or a picture, and whether it goes to every story page.
struct PageBackground
{
    enum Type { None = 0, Colour = 1, Picture = 2 };

    QColor color; ///< Invalid for a page that stores none, which shows Page::kDefaultBackgroundColor.
    QString url;  ///< The local file of the picture resource; empty without a picture.
    int type = None;
    bool applyToAll = false;
};

/// The background state of the page panel: the background of the page being edited, and the one last applied to all
/// story pages, whose apply-to-all flag keeps it in force for pages added later. The courseware keeps the applied one.
struct PageBackgroundSetting
{
    PageBackground current;
    PageBackground applied;
};

namespace page_util {

/// The page's own background: its picture when it has one, otherwise its colour; never applied to all.
PageBackground backgroundOf(const Page& page);

/// Runs `change` on the page, or with `allStoryPages` on every page of every story, last first (a page in several
/// stories gets it more than once). Null does nothing.
void setBackground(Page* page, const std::function<void(Page&)>& change, bool allStoryPages);
/// Gives the page that background alone; a colour background with an invalid colour makes the page store none.
void restoreBackground(Page& page, const PageBackground& background);
/// Gives the page the setting's current background, or every story page when its apply-to-all flag is set; a
/// picture without a url and an invalid colour change nothing. The courseware then keeps the applied background.
void setBackground(Page& page, const PageBackgroundSetting& setting);

} // namespace page_util
