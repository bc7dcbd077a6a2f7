/*
 * Carries out the actions that lead elsewhere: opening a web address, going to another page,
 * studying again and lifting a page's ban on skipping. Going to a story and restarting are passed
 * to the page view by queued signals, so they happen after act has returned.
 */
#include "player/interaction/triggers/navigation_trigger_components.h"

#include "base/log_stream.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/scene/page_view.h"

#include <QDesktopServices>
#include <QUrl>

namespace ztcp {

namespace {

/// A courseware links to web pages. Any other address would have the desktop open a local file or program.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // An address without a scheme has an empty one here and is refused, as is one that names a
    // local file.
    return url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto");
}

} // namespace

void OpenUrlTriggerComponent::act()
{
    // Tolerant parsing mends small slips such as a space in the address. A refused address is not
    // itself written to the log.
    const QUrl url(QString::fromStdString(action()->url), QUrl::TolerantMode);
    if (isWebAddress(url))
        QDesktopServices::openUrl(url);
    else
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: an action's address is no web address";
}

GotoStoryTriggerComponent::GotoStoryTriggerComponent(PageView* view, Page* page, const ztc::GotoAction* action)
    : TriggerComponentFor(view, page, action)
{
    // Queued, so that the view does not leave the page while one of its triggers is still acting.
    connect(this, &GotoStoryTriggerComponent::gotoStoryLater, view, &PageView::gotoStory, Qt::QueuedConnection);
}

void GotoStoryTriggerComponent::act()
{
    emit gotoStoryLater(action()->storyId, action()->pageId, true);
}

RestudyTriggerComponent::RestudyTriggerComponent(PageView* view, Page* page, const ztc::RestudyTriggerAction* action)
    : TriggerComponentFor(view, page, action)
{
    // Queued for the same reason as in GotoStoryTriggerComponent: the restart waits until control
    // is back in the event loop.
    connect(this, &RestudyTriggerComponent::restudyLater, view, &PageView::restudy, Qt::QueuedConnection);
}

void RestudyTriggerComponent::act()
{
    emit restudyLater();
}

RestudyPagesTriggerComponent::RestudyPagesTriggerComponent(PageView* view, Page* page,
                                                           const ztc::RestudyPagesTriggerAction* action)
    : TriggerComponentFor(view, page, action)
{
    connect(this, &RestudyPagesTriggerComponent::restudyPagesLater, view, &PageView::restudyPages);
}

void RestudyPagesTriggerComponent::act()
{
    emit restudyPagesLater(QList<int>(action()->ids.begin(), action()->ids.end()));
}

void RescissionRestrictionsTriggerComponent::act()
{
    const Courseware* courseware = page()->courseware();
    const Story* story = courseware->storyById(action()->storyId);
    // A known story is searched for the page, and no other is tried if the page is not in it.
    // Without a known story, the whole courseware is searched. If no page is found, nothing
    // changes.
    if (Page* target = story ? story->pageById(action()->pageId) : courseware->pageById(action()->pageId))
        target->setCurrentProhibitSkip(false);
}

} // namespace ztcp
