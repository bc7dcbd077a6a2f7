#pragma once

#include <QFrame>

#include <functional>
#include <memory>

class Element;
class Layer;
class Page;
class QLabel;
class QPushButton;
class TriggerActionEditView;
class TriggerActionListWidget;
class TriggerCaseListView;
class TriggerConditionWidget;

namespace ztc {
class CompositeExpression;
struct DragDropExercise;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// The content of the trigger dialog: the event on top, and below it the cases with the guard button, the grouped
/// actions of the current case and the editor of the current action, kept in step. It edits the dialog's working
/// trigger, which it borrows.
class TriggerEditView : public QFrame
{
    Q_OBJECT

public:
    /// Opens the expression dialog on a guard, which it edits in place; true when the author accepted.
    using GuardEditor =
        std::function<bool(const Page& page, ztc::CompositeExpression& guard, bool editing, QWidget* parent)>;

    /// The page's or a layer's triggers.
    TriggerEditView(const Layer& layer, ztc::Trigger& trigger, int caseIndex, int actionIndex, bool conditionLocked,
                    QWidget* parent = nullptr);
    /// An element's triggers; the layer is the element's.
    TriggerEditView(const Element& element, ztc::Trigger& trigger, int caseIndex, int actionIndex, bool conditionLocked,
                    QWidget* parent = nullptr);
    /// The feedback of an exercise.
    TriggerEditView(const Layer& layer, ztc::DragDropExercise& exercise, ztc::Trigger& trigger, int caseIndex,
                    int actionIndex, QWidget* parent = nullptr);
    /// The feedback of one of its questions.
    TriggerEditView(const Layer& layer, ztc::DragDropExercise& exercise, int questionId, ztc::Trigger& trigger,
                    int caseIndex, int actionIndex, QWidget* parent = nullptr);
    ~TriggerEditView() override;

    /// What the guard button opens in place of the expression dialog; empty restores the dialog.
    static void setGuardEditor(GuardEditor editor);

    /// A new action of the kind, with its defaults; the caller owns it.
    static std::unique_ptr<ztc::TriggerAction> createTriggerAction(int type);

    void setConditionValue();
    void setActionValue();
    int getTriggerSourceType() const;

    TriggerConditionWidget* conditionWidget() const { return m_condition; }
    TriggerCaseListView* caseList() const { return m_caseList; }
    TriggerActionListWidget* actionList() const { return m_actionList; }
    TriggerActionEditView* actionEditor() const { return m_actionEditor; }
    QPushButton* guardButton() const { return m_guardButton; }

signals:
    void changed();

private:
    TriggerEditView(const Layer& layer, const Element* element, ztc::DragDropExercise* exercise, int questionId,
                    ztc::Trigger& trigger, QWidget* parent);
    void setupUi(int caseIndex, int actionIndex, bool conditionLocked);
    QLayout* caseColumn();
    QLayout* actionColumn();
    QLayout* editorColumn();
    bool isExerciseFeedback() const;

    void updateExpressionUiStatus(ztc::TriggerCase* triggerCase);
    /// Dresses the guard button to add a guard to the current case, or to edit the one it has.
    void showGuardButtonAs(bool editing);
    void updateUiStatus();
    void onConditionTypeChanged(int type);
    void onCurrentCaseChanged(int index);
    void onCurrentActionChanged(ztc::TriggerAction* action);
    void onActionTypeChanged(int type);
    void onEditExpression();

    const Page* m_page;
    const Layer* m_layer;
    const Element* m_element;
    ztc::DragDropExercise* m_exercise;
    int m_questionId;
    ztc::Trigger* m_trigger;

    TriggerConditionWidget* m_condition = nullptr;
    TriggerCaseListView* m_caseList = nullptr;
    TriggerActionListWidget* m_actionList = nullptr;
    TriggerActionEditView* m_actionEditor = nullptr;
    QPushButton* m_guardButton = nullptr;
    QFrame* m_warning = nullptr;
};
