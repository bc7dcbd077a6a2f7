#pragma once

#include "editor/document/id.h"

#include <QFrame>
#include <QList>
#include <QUndoCommand>

class Page;
class QLabel;
class QPushButton;

class TriggerCaseWidget;

namespace ztc {
class Object;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// One trigger of a card in the trigger list: its event as the title, and a row per case below it while the trigger
/// is expanded. The expand flag is written into the model directly, since it is no edit of the trigger. It borrows the
/// model objects, which it hands on in its signals, and reads the page through const.
class TriggerListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    TriggerListViewItem(const Page* page, ztc::Object* object, ztc::Trigger* trigger, QWidget* parent);

    const ztc::Trigger* trigger() const { return m_trigger; }
    QString title() const;
    const QList<TriggerCaseWidget*>& caseRows() const { return m_caseRows; }
    TriggerCaseWidget* caseWidget(int index) const { return m_caseRows.value(index); }

    /// Rebuilds the title and every case row.
    void updateData();
    void resizeToContent();
    void insertCase(int caseIndex, ztc::TriggerCase* triggerCase);
    void removeCase(int caseIndex);
    void updateCaseName(int caseIndex, const QString& name);
    void insertTriggerAction(int caseIndex, int actionIndex, ztc::TriggerAction* action);
    void removeTriggerAction(int caseIndex, int actionIndex);
    void updateTriggerActionData(int caseIndex, int actionIndex);
    void updateCaseData(int caseIndex);
    /// What variables, elements and panels read as changed: the title, guards, action texts and marks are read again.
    void updateCasesExpressions();
    /// Every case row reads its case again: after a case or an action has gone, the names, guards and marks of the
    /// others may change with it.
    void refreshCases();
    void setCurrent(int caseIndex, int actionIndex);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    void copy();
    /// Appends the clipboard's cases; false when it holds none.
    bool paste();
    /// Asks first; on Yes the card is asked to delete the trigger.
    void del();

signals:
    void editRequested(ztc::Trigger* trigger, int case_index, int action_index);
    void delRequested(Id trigger_id);
    void resized();
    void undoCommandYielded(QUndoCommand* command);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showContextMenu(const QPoint& pos);
    void onExpandClicked(bool expanded);
    TriggerCaseWidget* addCaseRow(int index, ztc::TriggerCase* triggerCase);
    void updateTitle();
    void showCasePanel(bool expanded);

    const Page* m_page;
    ztc::Object* m_object;
    ztc::Trigger* m_trigger;
    QList<TriggerCaseWidget*> m_caseRows;
    bool m_selected = false;

    QFrame* m_conditionPanel;
    QPushButton* m_expand;
    QLabel* m_title;
    QFrame* m_casePanel;
};
