#pragma once

#include <QFrame>
#include <QList>
#include <QUndoCommand>

class Page;
class QLabel;
class QPushButton;

class TriggerActionWidget;

namespace ztc {
class Object;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// One case of a trigger in the trigger list: its name, its guard in words and a row per action, with a mark while the
/// case is incomplete. It makes the case current, asks for the trigger dialog, and copies, pastes, renames and deletes
/// through undo commands, which it yields along with those of its action rows. It borrows the model objects.
class TriggerCaseWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    TriggerCaseWidget(const Page* page, ztc::Object* object, ztc::Trigger* trigger, ztc::TriggerCase* triggerCase,
                      QWidget* parent);

    const ztc::TriggerCase* triggerCase() const { return m_case; }
    const QList<TriggerActionWidget*>& actionRows() const { return m_actionRows; }

    /// Rebuilds the whole row from the case, keeping the marked action, then sizes it once and says so.
    void updateData();
    /// The same without sizing or saying it, for a caller that refreshes many rows and lays out once.
    void refresh();
    void updateName(const QString& name);
    /// A negative index appends.
    void insertTriggerAction(int index, ztc::TriggerAction* action);
    void removeTriggerAction(int index);
    void updateTriggerActionData(int index);
    /// Marks the action row at `actionIndex` and unmarks the others; -1 unmarks all.
    void setCurrent(int actionIndex);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    void copy();
    /// Appends the clipboard's actions to the case or, without actions, inserts its cases after this one.
    bool paste();
    void del();
    /// Edits the name in place; a new name that is not blank becomes a rename command.
    void rename();

signals:
    void editRequested(ztc::Trigger* trigger, int case_index, int action_index);
    void resized();
    void undoCommandYielded(QUndoCommand* command);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showContextMenu(const QPoint& pos);
    void onExpandClicked(bool expanded);
    void addActionRow(int index, ztc::TriggerAction* action);
    void takeActionRow(int index);
    void updateDescription();
    void fitToContent();
    int caseIndex() const;

    const Page* m_page;
    ztc::Object* m_object;
    ztc::Trigger* m_trigger;
    ztc::TriggerCase* m_case;
    QList<TriggerActionWidget*> m_actionRows;
    int m_currentAction = -1;
    bool m_selected = false;

    QFrame* m_descPanel;
    QFrame* m_warning;
    QPushButton* m_expand;
    QLabel* m_name;
    QLabel* m_description;
    QFrame* m_actionPanel;
};
