/*
 * Turns an action type into the component that carries it out. `create` scans a constant table for
 * the type and calls the maker beside it, and the maker casts the action to the class its
 * component expects before building one. Null comes back when the type has no row, the action is
 * null or the cast fails, so a caller has to test the result.
 */
#include "player/interaction/triggers/trigger_component_factory.h"

#include "player/interaction/triggers/element_trigger_components.h"
#include "player/interaction/triggers/layer_trigger_components.h"
#include "player/interaction/triggers/media_trigger_components.h"
#include "player/interaction/triggers/navigation_trigger_components.h"

namespace ztcp {

namespace {

using Maker = std::unique_ptr<TriggerComponent> (*)(PageView*, Page*, const ztc::TriggerAction&);

template <class Component>
std::unique_ptr<TriggerComponent> make(PageView* view, Page* page, const ztc::TriggerAction& action)
{
    // A failed cast yields null, so a component is built around an action of its own class or not
    // at all.
    const auto* typed = action.As<typename Component::ActionClass>();
    return typed ? std::make_unique<Component>(view, page, typed) : nullptr;
}

using Type = ztc::ActionType;

// Types may share a component, as `GotoStory` and `GotoPage` do. The first row that matches a type
// wins.
constexpr std::pair<Type, Maker> kMakers[] = {
    {Type::OpenUrl, make<OpenUrlTriggerComponent>},
    {Type::GotoStory, make<GotoStoryTriggerComponent>},
    {Type::GotoPage, make<GotoStoryTriggerComponent>},
    {Type::PlayMedia, make<PlayTriggerComponent>},
    {Type::PauseMedia, make<PlayTriggerComponent>},
    {Type::PlayMainMedia, make<MainMediaTriggerComponent>},
    {Type::PauseMainMedia, make<MainMediaTriggerComponent>},
    {Type::SoundEffect, make<PlayAudioTriggerComponent>},
    {Type::DynamicPanel, make<ChangeDynamicPanelTriggerComponent>},
    {Type::Effect, make<ShowTriggerComponent>},
    {Type::Assignment, make<AssignmentTriggerComponent>},
    {Type::RescissionRestrictions, make<RescissionRestrictionsTriggerComponent>},
    {Type::ShowLayer, make<ShowLayerTriggerComponent>},
    {Type::HideLayer, make<HideLayerTriggerComponent>},
    {Type::ShowAllLayers, make<ShowAllLayersTriggerComponent>},
    {Type::HideAllLayers, make<HideAllLayersTriggerComponent>},
    {Type::ChangeElementState, make<ChangeElementStateTriggerComponent>},
    {Type::Restudy, make<RestudyTriggerComponent>},
    {Type::RestudyPages, make<RestudyPagesTriggerComponent>},
};

} // namespace

std::unique_ptr<TriggerComponent> TriggerComponentFactory::create(ztc::ActionType type, PageView* view, Page* page,
                                                                  const ztc::TriggerAction* action)
{
    for (const auto& [madeType, maker] : kMakers) {
        // The action is tested here because the maker takes it by reference.
        if (madeType == type && action)
            return maker(view, page, *action);
    }
    return nullptr;
}

} // namespace ztcp
