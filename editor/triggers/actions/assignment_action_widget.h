#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

class ComboSelection;
class Element;
class LineEdit;
class QLabel;

namespace ztc {
struct AssignmentAction;
}

/// Edits an assignment: a variable, or the text of a text element, takes a value of a kind that fits it (a literal,
/// an expression, another variable, an element's content or an oral item's result). Every choice is written at once.
/// Each side is written back as stored until the author changes it; one that the lists cannot show (not set yet, its
/// variable or element gone, or of a kind they do not offer) shows no item.
class AssignmentActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    enum TargetType { kVariableTarget = 0, kTextTarget = 1 };
    enum ValueType {
        kVariableValue = 0,
        kElementValue = 1,
        kExpressionValue = 2,
        kBooleanValue = 5,
        kNumberValue = 6,
        kStringValue = 7,
        kElementResultValue = 21,
    };

    AssignmentActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    /// The value kind of the target (script_util), -1 for none.
    int getVariableOperandType(int targetType, int id) const;

    ComboSelection* targetTypeCombo() const { return m_targetTypeCombo; }
    ComboSelection* targetLayerCombo() const { return m_targetLayerCombo; }
    ComboSelection* targetCombo() const { return m_targetCombo; }
    ComboSelection* valueTypeCombo() const { return m_valueTypeCombo; }
    ComboSelection* valueLayerCombo() const { return m_valueLayerCombo; }
    ComboSelection* valueCombo() const { return m_valueCombo; }
    LineEdit* textEdit() const { return m_textEdit; }
    LineEdit* numberEdit() const { return m_numberEdit; }

private:
    void initVarLayerCombo(int targetType);
    void initVarCombo(int targetType);
    void initValueTypeCombo(int targetType, int valueKind);
    void initValueLayerCombo(int valueType);
    void initValueCombo(int targetId, int valueKind, int valueType);
    /// Target and value rebuilt as far as the target decides them.
    void rebuildValueSide(int targetType, int targetId, bool valueLayerSignals);

    void onVariableTypeChanged(int index);
    void onVariableLayerChanged(int index);
    void onVariableChanged(int index);
    void onValueTypeChanged(int index);
    void onValueLayerChanged(int index);
    void onValueChanged(int index);
    void onValueEditingFinished();
    void writeAndTell();

    ztc::AssignmentAction* assignment() const;
    bool isStoryPage() const;
    int currentTargetType() const;
    int currentValueType() const;
    int currentTargetId() const;
    /// The elements that the lists may offer: those of the chosen layer on a story page, else of every layer.
    QList<const Element*> walkedElements(ComboSelection* layerCombo) const;

    ComboSelection* m_targetTypeCombo;
    ComboSelection* m_targetLayerCombo;
    ComboSelection* m_targetCombo;
    ComboSelection* m_valueTypeCombo;
    ComboSelection* m_valueLayerCombo;
    ComboSelection* m_valueCombo;
    LineEdit* m_textEdit;
    LineEdit* m_numberEdit;
    /// Whether a side is written back as stored: until the author changes it, also before updateAction() ran.
    bool m_keepTarget = true;
    bool m_keepValue = true;
};
