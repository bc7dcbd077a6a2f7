#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

class ComboSelection;

/// Switches an element of the page to one of its states: the elements with states, of every layer, and the states of
/// the chosen one. The action changes when a state is chosen.
class ChangeElementStateActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    ChangeElementStateActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                   QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    ComboSelection* elementCombo() const { return m_elementCombo; }
    ComboSelection* stateCombo() const { return m_stateCombo; }

private:
    void updateElementState();
    void onStateComboChanged();

    ComboSelection* m_elementCombo;
    ComboSelection* m_stateCombo;
};
