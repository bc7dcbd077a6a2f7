/*
 * Builds an action editor that holds nothing but an empty column without margins; it overrides
 * neither the showing nor the writing of the action.
 */
#include "editor/triggers/actions/no_choice_action_widgets.h"

#include <QVBoxLayout>

SetAllLayersVisibleActionWidget::SetAllLayersVisibleActionWidget(const Layer* layer, ztc::Trigger* trigger,
                                                                 ztc::TriggerAction* action, QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
{
    constexpr int kSpacing = 10;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
}
