#include "player/interaction/triggers/navigation_trigger_components.h"

#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/scene/page_view.h"

#include <QDesktopServices>
#include <QUrl>

namespace ztcp {

void OpenUrlTriggerComponent::act()
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(action()->url), QUrl::TolerantMode));
}

GotoStoryTriggerComponent::GotoStoryTriggerComponent(PageView* view, Page* page, const ztc::GotoAction* action)
    : TriggerComponentFor(view, page, action)
{
    connect(this, &GotoStoryTriggerComponent::gotoStoryLater, view, &PageView::gotoStory, Qt::QueuedConnection);
}

void GotoStoryTriggerComponent::act()
{
    emit gotoStoryLater(action()->storyId, action()->pageId, true);
}

RestudyTriggerComponent::RestudyTriggerComponent(PageView* view, Page* page, const ztc::RestudyTriggerAction* action)
    : TriggerComponentFor(view, page, action)
{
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
    if (Page* target = story ? story->pageById(action()->pageId) : courseware->pageById(action()->pageId))
        target->setCurrentProhibitSkip(false);
}

} // namespace ztcp
