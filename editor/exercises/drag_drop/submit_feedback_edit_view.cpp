/*
 * Builds a grid with one row each for submit, reset and redo, and writes each choice into the
 * exercise at once. The rows share one implementation: kOperations names the exercise fields, the
 * trigger factory and the object names of a row, and the Operation value indexes that table as
 * well as the combo and button arrays. A combo stores the id of the chosen element and highlights
 * the hovered one on the layer. A feedback button opens the trigger editor, stores the id that
 * comes back and refreshes its own look.
 */
#include "editor/exercises/drag_drop/submit_feedback_edit_view.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/triggers/trigger_templates.h"
#include "editor/exercises/drag_drop/drag_drop_util.h"
#include "editor/triggers/dialog/trigger_edit_dialog.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/triggers/trigger.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using Operation = SubmitFeedbackEditView::Operation;

/// What tells the three operations apart.
struct OperationTraits
{
    // Source text, marked for translation in the table and translated by tr() when the row is
    // built.
    const char* label;
    const char* labelName;
    const char* container;
    const char* combo;
    const char* feedbackContainer;
    const char* feedbackButton;
    // Pointers to members: the same code reads and writes submitButton, resetButton or redoButton,
    // depending on the row. The field holds an element id, 0 for none.
    int ztc::DragDropExercise::*button;
    // The exercise field that holds the id of this operation's feedback trigger.
    int ztc::DragDropExercise::*trigger;
    // Makes the trigger for an operation; setFeedback passes it on to editFeedback, wrapped in a
    // lambda.
    std::unique_ptr<ztc::Trigger> (*makeTrigger)(const ztc::DragDropExercise&);
    ztc::ConditionType forcedCondition; ///< The event that a stored trigger is given, None for any.
};

// Indexed by Operation, so the entries must keep the order of the enum; a swapped entry would
// write one operation's button and trigger into the fields of another.
const OperationTraits kOperations[SubmitFeedbackEditView::kOperationCount] = {
    {QT_TRANSLATE_NOOP("SubmitFeedbackEditView", "submit exercise"), "submit_exercise", "submit_container",
     "submit_combo", "submit_feedback_container", "submit_setting_button", &ztc::DragDropExercise::submitButton,
     &ztc::DragDropExercise::onSubmit, &trigger_util::createExerciseSubmitTrigger, ztc::ConditionType::None},
    {QT_TRANSLATE_NOOP("SubmitFeedbackEditView", "reset exercise"), "reset_exercise", "reset_container", "reset_combo",
     "reset_feedback_container", "reset_setting_button", &ztc::DragDropExercise::resetButton,
     &ztc::DragDropExercise::onReset, &trigger_util::createExerciseResetTrigger, ztc::ConditionType::Reset},
    {QT_TRANSLATE_NOOP("SubmitFeedbackEditView", "redo exercise"), "redo_exercise", "redo_container", "redo_combo",
     "redo_feedback_container", "redo_setting_button", &ztc::DragDropExercise::redoButton,
     &ztc::DragDropExercise::onRedo, &trigger_util::createExerciseRedoTrigger, ztc::ConditionType::Redo},
};

QLabel* newLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(10, 0, 0, 0);
    return label;
}

} // namespace

// setupUi fills the two arrays that the other calls dereference, so it has to run first.
SubmitFeedbackEditView::SubmitFeedbackEditView(const Layer* layer, ztc::DragDropExercise* exercise, QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_exercise(exercise)
{
    setupUi();
    initSubmitComboSelection();
    initResetComboSelection();
    initRedoComboSelection();
    updateSubmitFeedbackIsChecked();
    updateResetFeedbackIsChecked();
    updateRedoFeedbackIsChecked();
}

void SubmitFeedbackEditView::setupUi()
{
    setObjectName(QStringLiteral("SubmitFeedbackEditView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* title = new QLabel(tr("operate button and reflect"), this);
    title->setObjectName(QStringLiteral("submmit_label"));
    layout->addWidget(title);

    auto* grid = new QFrame(this);
    grid->setObjectName(QStringLiteral("main_container"));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    cells->addWidget(newLabel(tr("operation"), "operation_label", grid), 0, 0);
    cells->addWidget(newLabel(tr("operate button"), "button_label", grid), 0, 1);
    cells->addWidget(newLabel(tr("feedback"), "feedback_label", grid), 0, 2);
    for (int operation = 0; operation < kOperationCount; ++operation) {
        const OperationTraits& traits = kOperations[operation];
        // Row 0 holds the column titles, so Submit goes to row 1 and Redo to row 3.
        const int row = operation + 1;
        cells->addWidget(newLabel(tr(traits.label), traits.labelName, grid), row, 0);

        auto* comboCell = new QFrame(grid);
        comboCell->setObjectName(QLatin1String(traits.container));
        auto* comboLayout = new QVBoxLayout(comboCell);
        comboLayout->setContentsMargins(6, 6, 6, 6);
        comboLayout->setSpacing(0);
        auto* combo = new ComboSelection(comboCell);
        combo->setObjectName(QLatin1String(traits.combo));
        comboLayout->addWidget(combo);
        cells->addWidget(comboCell, row, 1);

        auto* feedbackCell = new QFrame(grid);
        feedbackCell->setObjectName(QLatin1String(traits.feedbackContainer));
        auto* feedbackLayout = new QHBoxLayout(feedbackCell);
        feedbackLayout->setContentsMargins(10, 0, 0, 0);
        feedbackLayout->setSpacing(0);
        auto* button = new QPushButton(feedbackCell);
        button->setObjectName(QLatin1String(traits.feedbackButton));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        feedbackLayout->addWidget(button);
        feedbackLayout->addStretch();
        cells->addWidget(feedbackCell, row, 2);

        m_combos[size_t(operation)] = combo;
        m_feedbackButtons[size_t(operation)] = button;
        // Captured by value, so that each row's handlers keep their own operation after the loop
        // has moved on.
        const auto kind = Operation(operation);
        connect(combo, &ComboSelection::currentIndexChanged, this,
                [this, kind](int index) { onComboIndexChanged(kind, index); });
        connect(combo, &ComboSelection::enter, this, [this, kind](int index) { onComboEnter(kind, index); });
        connect(combo, &ComboSelection::leave, this, &SubmitFeedbackEditView::onComboSelectionItemLeave);
        connect(button, &QPushButton::clicked, this, [this, kind] { setFeedback(kind); });
    }
    layout->addWidget(grid);
    layout->addStretch();
}

// Rebuilds the list from the layer's current elements, so it can be called again after they
// change. The entry "none" carries 0, the value that stands for no button in the exercise.
void SubmitFeedbackEditView::initComboSelection(Operation operation)
{
    ComboSelection& combo = *m_combos[size_t(operation)];
    combo.clear();
    combo.addItem(tr("none"), 0);
    // Unlike targets and drag objects, buttons may carry a move effect.
    for (const Element* element : m_layer->elements())
        if (element_util::isOperButtonElement(*element))
            combo.addItem(element->name(), element->id());
    // The subscript and the dot bind tighter than ->*, so this reads the exercise field that the
    // row's `button` points to.
    drag_drop_util::showStoredElement(combo, *m_layer, m_exercise->*kOperations[operation].button);
}

// Stores the element id behind the entry, not its position, as positions depend on which elements
// the layer holds. Data that does not convert to a number gives 0, the same as "none".
void SubmitFeedbackEditView::onComboIndexChanged(Operation operation, int index)
{
    m_exercise->*kOperations[operation].button = m_combos[size_t(operation)]->itemData(index).toInt();
}

void SubmitFeedbackEditView::onComboEnter(Operation operation, int index)
{
    drag_drop_util::highlight(*m_layer, m_combos[size_t(operation)]->itemData(index).toInt());
}

void SubmitFeedbackEditView::onComboSelectionItemLeave(int)
{
    // Id 0 stands for no element here as well, so leaving an entry ends the highlight that
    // onComboEnter set.
    drag_drop_util::highlight(*m_layer, 0);
}

void SubmitFeedbackEditView::setFeedback(Operation operation)
{
    const OperationTraits& traits = kOperations[operation];
    // A reference into the exercise: the assignment below stores the new id there directly.
    int& triggerId = m_exercise->*traits.trigger;
    // Applies to a trigger that is already stored, and just for reset and redo. Submit has None in
    // the table, so its trigger keeps whatever event it has.
    if (ztc::Trigger* stored = m_exercise->triggers.GetById(triggerId);
        stored && traits.forcedCondition != ztc::ConditionType::None) {
        // Kept even when the dialog is cancelled: the trigger must answer this operation's event.
        if (ztc::TriggerCondition* condition = stored->GetEventCondition())
            condition->type = traits.forcedCondition;
    }
    // The lambdas supply what differs here: how to make a trigger for this operation, and which
    // dialog edits it.
    triggerId = drag_drop_util::editFeedback(
        m_exercise->triggers, triggerId, [this, &traits] { return traits.makeTrigger(*m_exercise); },
        [this](ztc::Trigger& trigger, bool editing) {
            return std::make_unique<TriggerEditDialog>(*m_layer, *m_exercise, trigger, editing, this);
        });
    // Needed after a cancelled dialog too: a click on a checkable button has already flipped its
    // checked state, and this sets it back to match the stored trigger.
    updateFeedbackIsChecked(operation);
}

// The button shows as checked exactly when the operation's trigger has actions.
void SubmitFeedbackEditView::updateFeedbackIsChecked(Operation operation)
{
    QPushButton* button = m_feedbackButtons[size_t(operation)];
    const bool checked =
        drag_drop_util::hasActions(m_exercise->triggers.GetById(m_exercise->*kOperations[operation].trigger));
    // Must come before setChecked, which has no effect on a button that is not checkable. Without
    // feedback the button is not checkable, so a click cannot leave it looking checked.
    button->setCheckable(checked);
    button->setChecked(checked);
    // A picture alone: its tooltip says what a click does.
    button->setToolTip(checked ? tr("edit feedback") : tr("set feedback"));
}
