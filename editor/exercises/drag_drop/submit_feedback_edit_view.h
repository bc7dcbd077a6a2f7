/*
 * Declares the view as one generic set of private methods that take an Operation, with thin public
 * methods that fix the operation for callers. Both arrays are indexed by that value, and the
 * constructor fills them before it uses them.
 */
#pragma once

#include <QFrame>

#include <array>

// Forward declarations are enough, since the header uses these types just through pointers.
class ComboSelection;
class Layer;
class QPushButton;

namespace ztc {
struct DragDropExercise;
}

/// The lower section of the exercise dialog: the elements that submit, reset and redo the exercise, and the feedback
/// trigger of each, written into the exercise at once.
class SubmitFeedbackEditView : public QFrame
{
    Q_OBJECT

public:
    /// The three operations, in the order of their rows.
    enum Operation { Submit = 0, Reset = 1, Redo = 2 };
    // Must match the number of enumerators: it sizes both arrays and the table of traits, and
    // bounds the loop that builds the rows.
    static constexpr int kOperationCount = 3;

    SubmitFeedbackEditView(const Layer* layer, ztc::DragDropExercise* exercise, QWidget* parent = nullptr);

    // These forwarders hold no logic of their own; a change in behaviour belongs in the private
    // method, where it applies to all three operations.
    void initSubmitComboSelection() { initComboSelection(Submit); }
    void initResetComboSelection() { initComboSelection(Reset); }
    void initRedoComboSelection() { initComboSelection(Redo); }
    void onSubmitComboIndexChanged(int index) { onComboIndexChanged(Submit, index); }
    void onResetComboIndexChanged(int index) { onComboIndexChanged(Reset, index); }
    void onRedoComboIndexChanged(int index) { onComboIndexChanged(Redo, index); }
    void onSubmitComboEnter(int index) { onComboEnter(Submit, index); }
    void onResetComboEnter(int index) { onComboEnter(Reset, index); }
    void onRedoComboEnter(int index) { onComboEnter(Redo, index); }
    void onComboSelectionItemLeave(int index);
    void setSubmitFeedback() { setFeedback(Submit); }
    void setResetFeedback() { setFeedback(Reset); }
    void setRedoFeedback() { setFeedback(Redo); }
    void updateSubmitFeedbackIsChecked() { updateFeedbackIsChecked(Submit); }
    void updateResetFeedbackIsChecked() { updateFeedbackIsChecked(Reset); }
    void updateRedoFeedbackIsChecked() { updateFeedbackIsChecked(Redo); }

private:
    void setupUi();
    void initComboSelection(Operation operation);
    void onComboIndexChanged(Operation operation, int index);
    void onComboEnter(Operation operation, int index);
    void setFeedback(Operation operation);
    void updateFeedbackIsChecked(Operation operation);

    // Neither the layer nor the exercise is owned, so both must outlive the view.
    const Layer* m_layer;
    ztc::DragDropExercise* m_exercise;
    // Null until setupUi has run; the widgets belong to their Qt parents.
    std::array<ComboSelection*, kOperationCount> m_combos{};
    std::array<QPushButton*, kOperationCount> m_feedbackButtons{};
};
