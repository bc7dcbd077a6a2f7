// Which editor serves which kind of action.

#include "editor/triggers/actions/no_choice_action_widgets.h"
#include "editor/triggers/actions/trigger_action_edit.h"
#include "model/triggers/trigger_action.h"

TriggerActionEdit* TriggerActionEdit::create(Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                             QWidget* parent)
{
    if (!action)
        return nullptr;
    using Type = ztc::ActionType;
    switch (action->type) {
    case Type::PlayMainMedia:
    case Type::PauseMainMedia:
        return new MainMediaActionWidget(layer, trigger, action, parent);
    case Type::ShowAllLayers:
    case Type::HideAllLayers:
        return new SetAllLayersVisibleActionWidget(layer, trigger, action, parent);
    default:
        return nullptr;
    }
}
