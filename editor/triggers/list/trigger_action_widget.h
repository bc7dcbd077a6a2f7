#pragma once

#include <QFrame>
#include <QUndoCommand>

class Page;
class QLabel;

namespace ztc {
class Object;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// One action of a case in the trigger list: its text with marks for an incomplete action, the first member of a
/// group and a delay. It makes the action current, asks for the trigger dialog, and copies, pastes and deletes through
/// undo commands, which it yields. It borrows the model objects, which the trigger manager keeps alive while the row
/// is shown.
class TriggerActionWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    TriggerActionWidget(const Page* page, ztc::Object* object, ztc::Trigger* trigger, ztc::TriggerCase* triggerCase,
                        ztc::TriggerAction* action, QWidget* parent);

    const ztc::TriggerAction* action() const { return m_action; }
    void updateData();
    /// The action's whole text, which the row wraps to its width.
    QString text() const { return m_fullText; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    void copy();
    /// Inserts the clipboard's actions after this one; false when it holds none.
    bool paste();
    void del();

signals:
    void editRequested(ztc::Trigger* trigger, int case_index, int action_index);
    void undoCommandYielded(QUndoCommand* command);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showContextMenu(const QPoint& pos);
    int caseIndex() const;
    int actionIndex() const;
    /// Whether the mark of a group's first member or of an ungrouped action belongs here.
    bool leadsItsGroup() const;

    const Page* m_page;
    ztc::Object* m_object;
    ztc::Trigger* m_trigger;
    ztc::TriggerCase* m_case;
    ztc::TriggerAction* m_action;
    bool m_selected = false;

    QFrame* m_warning;
    QLabel* m_member;
    QFrame* m_delay;
    QLabel* m_text;
    QString m_fullText;
};
