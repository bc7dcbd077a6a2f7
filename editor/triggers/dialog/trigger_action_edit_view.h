#pragma once

#include <QFrame>

class ComboSelection;
class TriggerActionEdit;
class Layer;
class QDoubleSpinBox;
class QHBoxLayout;
class QScrollArea;

namespace ztc {
class Trigger;
struct TriggerAction;
} // namespace ztc

/// The right column of the trigger dialog: the kind and delay of the current action, and below them the editor of
/// that kind, made anew for each action shown. It edits the case's action in place and keeps no copy; a change of
/// kind is left to the dialog, which replaces the action.
class TriggerActionEditView : public QFrame
{
    Q_OBJECT

public:
    TriggerActionEditView(const Layer* layer, ztc::Trigger* trigger, QWidget* parent = nullptr);

    ztc::TriggerAction* triggerAction() const { return m_action; }
    /// Stores what the previous action's editor shows, then shows the action; null shows none.
    void setTriggerAction(ztc::TriggerAction* action);
    /// Stores what the editor shows into the current action.
    void setActionValue();
    /// Lists the kinds again, as after the event changed.
    void updateTypeComboItemEnabled();
    ComboSelection* typeCombo() const { return m_typeCombo; }

signals:
    /// The author chose another kind for the current action.
    void typeChanged(int type);
    /// The delay or a value in the editor changed.
    void changed();

private:
    void setTypeCombo();
    void createActionEdit();
    void onTypeChanged();
    void onDelay(double seconds);

    const Layer* m_layer;
    ztc::Trigger* m_trigger;
    ztc::TriggerAction* m_action = nullptr;
    /// The editor of the current action's kind; none for the kinds that no editor offers.
    TriggerActionEdit* m_editor = nullptr;

    ComboSelection* m_typeCombo;
    QDoubleSpinBox* m_delay;
    QWidget* m_editorContainer;
    QHBoxLayout* m_editorLayout;
    QScrollArea* m_area;
};
