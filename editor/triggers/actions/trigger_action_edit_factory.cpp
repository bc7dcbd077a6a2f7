// Which editor serves which kind of action.

#include "editor/triggers/actions/assignment_action_widget.h"
#include "editor/triggers/actions/change_element_state_action_widget.h"
#include "editor/triggers/actions/dynamic_panel_action_widget.h"
#include "editor/triggers/actions/effect_action_widget.h"
#include "editor/triggers/actions/media_action_widget.h"
#include "editor/triggers/actions/no_choice_action_widgets.h"
#include "editor/triggers/actions/page_action_widgets.h"
#include "editor/triggers/actions/sound_effect_action_widget.h"
#include "editor/triggers/actions/target_action_widgets.h"
#include "editor/triggers/actions/trigger_action_edit.h"
#include "model/triggers/trigger_action.h"

// Chooses by the action's kind at the moment of the call. An editor keeps its class for life, so
// an action that changes kind needs another call. The editor belongs to `parent` and holds bare
// pointers to the layer, trigger and action, which must stay alive while it uses them.
TriggerActionEdit* TriggerActionEdit::create(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                             QWidget* parent)
{
    // Must come before the switch, which reads the type through the pointer.
    if (!action)
        return nullptr;
    using Type = ztc::ActionType;
    switch (action->type) {
    case Type::OpenUrl:
        return new OpenUrlActionWidget(layer, trigger, action, parent);
    case Type::GotoStory:
        return new GotoStoryActionWidget(layer, trigger, action, parent);
    case Type::GotoPage:
        return new GotoPageActionWidget(layer, trigger, action, parent);
    // Play and pause share an editor, which gets the action and can read from it which of the two
    // it is.
    case Type::PlayMedia:
    case Type::PauseMedia:
        return new MediaActionWidget(layer, trigger, action, parent);
    case Type::PlayMainMedia:
    case Type::PauseMainMedia:
        return new MainMediaActionWidget(layer, trigger, action, parent);
    case Type::SoundEffect:
        return new SoundEffectActionWidget(layer, trigger, action, parent);
    case Type::DynamicPanel:
        return new DynamicPanelActionWidget(layer, trigger, action, parent);
    case Type::Effect:
        return new EffectActionWidget(layer, trigger, action, parent);
    case Type::Assignment:
        return new AssignmentActionWidget(layer, trigger, action, parent);
    case Type::RescissionRestrictions:
        return new AllowedToSPActionWidget(layer, trigger, action, parent);
    case Type::ShowLayer:
    case Type::HideLayer:
        // The flag comes from the kind: true for ShowLayer, false for HideLayer. The widget
        // touches hideOther only when it is true.
        return new SetLayerVisibleActionWidget(layer, trigger, action, action->type == Type::ShowLayer, parent);
    case Type::ShowAllLayers:
    case Type::HideAllLayers:
        return new SetAllLayersVisibleActionWidget(layer, trigger, action, parent);
    case Type::ChangeElementState:
        return new ChangeElementStateActionWidget(layer, trigger, action, parent);
    case Type::RestudyPages:
        return new RestudyPagesActionWidget(layer, trigger, action, parent);
    // A kind without a case gets null, which callers must check; TriggerActionEditView then shows
    // the kind and the delay alone. As a default also silences the compiler's usual warning about
    // unhandled enum values, a new kind needs its case added here by hand.
    default:
        return nullptr;
    }
}
