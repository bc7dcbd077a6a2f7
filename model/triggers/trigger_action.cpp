/*
 * Creates the action object that belongs to a type, for callers that know only the type, and
 * passes the type on where one class serves two.
 */
#include "model/triggers/trigger_action.h"

namespace ztc {

std::unique_ptr<TriggerAction> NewAction(ActionType type)
{
    // With no default label, a compiler that checks switches over enums can report an enumerator
    // that has no case.
    switch (type) {
    case ActionType::None:
        break;
    case ActionType::OpenUrl:
        return std::make_unique<OpenUrlAction>();
    case ActionType::GotoStory:
    case ActionType::GotoPage:
        return std::make_unique<GotoAction>(type);
    // The type has to be passed on: a MediaAction made as PauseMedia reports a duration of 0
    // whatever its duration field holds.
    case ActionType::PlayMedia:
    case ActionType::PauseMedia:
        return std::make_unique<MediaAction>(type);
    case ActionType::PlayMainMedia:
    case ActionType::PauseMainMedia:
        return std::make_unique<MainMediaAction>(type);
    case ActionType::SoundEffect:
        return std::make_unique<SoundEffectAction>();
    case ActionType::DynamicPanel:
        return std::make_unique<DynamicPanelAction>();
    case ActionType::Effect:
        return std::make_unique<EffectAction>();
    // The default argument makes lvalue a variable operand, so a caller that assigns to an
    // element's property has to replace it.
    case ActionType::Assignment:
        return std::make_unique<AssignmentAction>();
    case ActionType::RescissionRestrictions:
        return std::make_unique<RescissionRestrictionsAction>();
    case ActionType::ShowLayer:
        return std::make_unique<ShowLayerAction>();
    case ActionType::HideLayer:
        return std::make_unique<HideLayerAction>();
    case ActionType::ShowAllLayers:
        return std::make_unique<ShowAllLayersAction>();
    case ActionType::HideAllLayers:
        return std::make_unique<HideAllLayersAction>();
    case ActionType::ChangeElementState:
        return std::make_unique<ChangeElementStateAction>();
    case ActionType::Restudy:
        return std::make_unique<RestudyTriggerAction>();
    case ActionType::RestudyPages:
        return std::make_unique<RestudyPagesTriggerAction>();
    }
    return nullptr;
}

} // namespace ztc
