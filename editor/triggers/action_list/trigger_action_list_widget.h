#pragma once

#include <QFrame>

class Page;
class QLabel;
class QPushButton;
class TriggerActionListView;

namespace ztc {
struct DragDropExercise;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// The middle column of the trigger dialog: buttons to append and remove actions, the guard of the case in words,
/// and the grouped list of its actions. The exercise, when there is one, only names questions in the guard's text.
class TriggerActionListWidget : public QFrame
{
    Q_OBJECT

public:
    TriggerActionListWidget(const Page* page, ztc::DragDropExercise* exercise, ztc::Trigger* trigger,
                            QWidget* parent = nullptr);

    TriggerActionListView* view() const { return m_view; }
    /// Shows the case with the action at `index` current; none when it is out of range.
    void setTriggerCase(ztc::TriggerCase* triggerCase, int index);
    ztc::TriggerAction* currentAction() const;
    void replaceCurrentAction(ztc::TriggerAction* action);
    void updateCurrentActionData();
    /// Reads the case's guard again.
    void updateExpression();

    /// An effect action after the selection, made current.
    void appendDefaultAction();
    /// Removes the selected actions.
    void remove();

signals:
    void currentActionChanged(ztc::TriggerAction* action);
    /// After an append or a removal.
    void changed();

private:
    void updateUiStatus();

    const Page* m_page;
    ztc::DragDropExercise* m_exercise;
    ztc::Trigger* m_trigger;
    QPushButton* m_append;
    QPushButton* m_remove;
    QLabel* m_expression;
    TriggerActionListView* m_view;
};
