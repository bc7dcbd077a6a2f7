#pragma once

#include <QFrame>
#include <QPointer>

class LineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ztc {
class Trigger;
class TriggerCase;
} // namespace ztc

/// The cases of the trigger being edited, in order, with buttons to append, remove and move them; a double click
/// renames one in place. Its rows mirror the trigger's cases one to one, and it changes the trigger, which it borrows,
/// directly: the dialog's working copy. A trigger keeps at least one case.
class TriggerCaseListView : public QFrame
{
    Q_OBJECT

public:
    explicit TriggerCaseListView(ztc::Trigger& trigger, QWidget* parent = nullptr);

    ztc::TriggerCase* currentCase() const;
    int currentIndex() const;
    void setCurrentCase(int index);
    QListWidget* list() const { return m_list; }

    /// Appends a case holding one panel action without a panel.
    void append();
    /// Removes the current case, once the rest of the view has moved to its neighbour.
    void remove();
    void moveUp();
    void moveDown();
    void moveTop();
    void moveBottom();
    /// Renames the item's case in place; Escape cancels.
    void renameItem(QListWidgetItem* item);
    /// Commits a name being typed, so that nothing depends on the editor losing the focus.
    void endEdit();

signals:
    void currentChanged(int index);
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addItem(const QString& name);
    static void setItemText(QListWidgetItem* item, const QString& name);
    void swapCase(int a, int b);
    void moveTo(int from, int to);
    void updateUiStatus();
    void finishRename(QListWidgetItem* item, ztc::TriggerCase& triggerCase, const QString& name);

    ztc::Trigger* m_trigger;
    QPointer<LineEdit> m_nameEdit;
    QPushButton* m_append;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_top;
    QPushButton* m_bottom;
    QListWidget* m_list;
};
