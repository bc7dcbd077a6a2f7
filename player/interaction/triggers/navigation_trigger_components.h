#pragma once

#include "player/interaction/triggers/trigger_component.h"

#include <QList>

// The actions that take the learner elsewhere, or allow them to go.
namespace ztcp {

class OpenUrlTriggerComponent : public TriggerComponentFor<ztc::OpenUrlAction>
{
public:
    using TriggerComponentFor::TriggerComponentFor;

private:
    void act() override;
};

/// Goes to a story or a page once the rest of the trigger has run.
class GotoStoryTriggerComponent : public TriggerComponentFor<ztc::GotoAction>
{
    Q_OBJECT

public:
    GotoStoryTriggerComponent(PageView* view, Page* page, const ztc::GotoAction* action);

signals:
    void gotoStoryLater(int story_id, int page_id, bool ignore_limit);

private:
    void act() override;
};

/// Starts afresh once the rest of the trigger has run.
class RestudyTriggerComponent : public TriggerComponentFor<ztc::RestudyTriggerAction>
{
    Q_OBJECT

public:
    RestudyTriggerComponent(PageView* view, Page* page, const ztc::RestudyTriggerAction* action);

signals:
    void restudyLater();

private:
    void act() override;
};

/// Acts at once, so that the actions after it find the pages reset.
class RestudyPagesTriggerComponent : public TriggerComponentFor<ztc::RestudyPagesTriggerAction>
{
    Q_OBJECT

public:
    RestudyPagesTriggerComponent(PageView* view, Page* page, const ztc::RestudyPagesTriggerAction* action);

signals:
    void restudyPagesLater(const QList<int>& page_ids);

private:
    void act() override;
};

/// Allows the learner to skip a page.
class RescissionRestrictionsTriggerComponent : public LastingTriggerComponent<ztc::RescissionRestrictionsAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

private:
    void act() override;
};

} // namespace ztcp
