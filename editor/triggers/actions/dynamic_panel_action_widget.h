#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

class ComboSelection;
class DynamicPanelElement;
class Element;
class QGridLayout;

/// Switches a dynamic panel to one of its panels: on a story page a layer and one of its panels, on a panel's own
/// page the panels of that page's layers and then the panel that shows the page. The action changes only when both
/// a panel and a state are chosen.
class DynamicPanelActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    DynamicPanelActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    ComboSelection* layerCombo() const { return m_layerCombo; }
    ComboSelection* panelCombo() const { return m_panelCombo; }
    ComboSelection* stateCombo() const { return m_stateCombo; }

private:
    void updateDynamicLayout(bool storyPage);
    void initLayerCombo();
    void updateDynamicPanel();
    void updateDynamicState();
    void onStateComboChanged();
    /// The element of the page, or of the story page that owns it, with that id; null when there is none.
    const Element* elementById(Id id) const;
    const DynamicPanelElement* chosenPanel() const;
    /// Writes panel and state when both are chosen; false otherwise.
    bool writeChoice();

    ComboSelection* m_layerCombo;
    ComboSelection* m_panelCombo;
    ComboSelection* m_stateCombo;
    QGridLayout* m_grid;
};
