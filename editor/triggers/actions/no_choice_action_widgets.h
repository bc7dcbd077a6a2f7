#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

/// Playing or pausing the page's narration: nothing to choose.
class MainMediaActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    using TriggerActionEdit::TriggerActionEdit;
};

/// Showing or hiding every layer: nothing to choose.
class SetAllLayersVisibleActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    SetAllLayersVisibleActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                    QWidget* parent);
};
