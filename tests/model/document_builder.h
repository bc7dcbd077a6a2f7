#pragma once

#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "model/elements/element_factory_manager.h"

#include <memory>
#include <utility>
#include <vector>

/// Short ways to put a document together in a test.
namespace builder {

inline ztc::ElementFactoryManager& Factories()
{
    static ztc::ElementFactoryManager factories;
    return factories;
}

/// A page with a base layer, which nothing holds but the result.
inline ztc::PagePtr NewPage(ztc::Courseware& courseware, int id = 0)
{
    ztc::PagePtr page = courseware.GetPageManager().NewPage(id);
    page->SetWidth(courseware.GetWidth());
    page->SetHeight(courseware.GetHeight());
    page->NewLayer(0, 0);
    return page;
}

inline ztc::Page& AddPage(ztc::Story& story, int id = 0)
{
    const ztc::PagePtr page = NewPage(*story.GetCourseware(), id);
    story.Insert(-1, page);
    return *page;
}

template <class Kind>
Kind& Add(ztc::ElementList& elements, int id = 0)
{
    auto element = std::make_unique<Kind>(id);
    Kind& added = *element;
    elements.AddElement(std::move(element));
    return added;
}

/// Gives the element its rectangle, in page pixels.
template <class Kind>
Kind& Placed(Kind& element, int x, int y, int width, int height)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = x;
    layout.y = y;
    layout.width = width;
    layout.height = height;
    return element;
}

/// Adds to the base layer.
template <class Kind>
Kind& Add(const ztc::Page& page, int id = 0)
{
    return Add<Kind>(page.GetLayerAt(0)->GetElements(), id);
}

template <class Kind>
Kind& Add(ztc::ElementGroup& group, int id = 0)
{
    return static_cast<Kind&>(*group.AddChild(std::make_unique<Kind>(id)));
}

/// Gives `parent` a panel whose one state shows a new page, and returns that page.
template <class Parent>
ztc::Page& AddPanelPage(ztc::Courseware& courseware, Parent& parent, int pageId = 0)
{
    return *Add<ztc::ElementDynamicPanel>(parent).AddPanel("shown", NewPage(courseware, pageId))->page;
}

/// Adds a trigger with one case, and returns that case.
inline ztc::TriggerCase& AddTrigger(ztc::TriggerList& triggers, ztc::ConditionType event = ztc::ConditionType::Click)
{
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::NewCondition(event).get());
    trigger.AddCase("case");
    return *triggers.Add(trigger)->GetCaseAt(0);
}

template <class Action>
Action& AddAction(ztc::TriggerCase& triggerCase, ztc::ActionType type)
{
    return *triggerCase.AddAction(ztc::NewAction(type))->As<Action>();
}

inline void AddSound(ztc::TriggerList& triggers, std::string resourceId)
{
    AddAction<ztc::SoundEffectAction>(AddTrigger(triggers), ztc::ActionType::SoundEffect).resourceId =
        std::move(resourceId);
}

inline ztc::MediaResource Slice(std::string res, std::int64_t start, std::int64_t end,
                                ztc::MediaType type = ztc::MediaType::Audio)
{
    ztc::MediaResource slice;
    slice.type = type;
    slice.startTime = start;
    slice.endTime = end;
    slice.maxEndTime = end;
    slice.genRes = res.empty() ? res : "gen-" + res;
    slice.res = std::move(res);
    return slice;
}

inline std::vector<int> PageIds(const ztc::Story& story)
{
    std::vector<int> ids;
    for (const ztc::PageRef& reference : story.GetPages())
        ids.push_back(reference.page->GetId());
    return ids;
}

} // namespace builder
