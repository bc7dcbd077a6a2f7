#pragma once

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>

class Page;
class QVBoxLayout;
class TriggerActionListGroupItem;
class TriggerActionListItem;

namespace ztc {
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// The actions of the case being edited, as numbered groups: an action group with its members in the case's order,
/// or one action of no group. Clicks select and make an action current; drags within the list regroup and reorder,
/// and the case's action order follows what the list shows. It changes the case, the dialog's working copy, in place
/// and pushes no commands.
class TriggerActionListView : public QFrame
{
    Q_OBJECT

public:
    /// A place to drop: inside group `group` before row `index` (-1: after its last), or with group -1 the gap before
    /// group `index`; (-1, -1) is none.
    struct InsertionPosition
    {
        int group = -1;
        int index = -1;
        bool operator==(const InsertionPosition& other) const { return group == other.group && index == other.index; }
        bool operator!=(const InsertionPosition& other) const { return !(*this == other); }
    };

    /// What a drag carries: the ids of the actions, which the case renumbers as each drag starts.
    static constexpr char kMimeType[] = "application/x.zt.velbor.actions";

    explicit TriggerActionListView(const Page* page, QWidget* parent = nullptr);

    ztc::TriggerCase* triggerCase() const { return m_case; }
    /// Shows the case unless it is shown already, with `current` as the current action.
    void setTriggerCase(ztc::TriggerCase* triggerCase, ztc::TriggerAction* current);
    void setCurrentAction(ztc::TriggerAction* action);
    ztc::TriggerAction* currentAction() const { return m_current; }
    void updateCurrentActionData();
    /// Shows `action` in the current action's row and makes it current; the caller puts it into the case.
    void replaceCurrentAction(ztc::TriggerAction* action);
    const QList<TriggerActionListGroupItem*>& groupItems() const { return m_groups; }

    bool canAdd() const { return m_case != nullptr; }
    bool canRemove() const { return m_current != nullptr; }
    /// A panel action for `type` 9, otherwise an effect action, after the last selected action.
    void appendDefaultAction(int type);
    /// Removes the selected actions from the case.
    void remove();
    void remove(ztc::TriggerAction* action);
    /// Group item by group item from the top, row by row: the order of drags and removals.
    QList<ztc::TriggerAction*> selectedActions() const;
    void clearSelection();

    /// Places an action of the case into the groups shown.
    void append(ztc::TriggerAction* action);
    void insert(int position, ztc::TriggerAction* action);

    InsertionPosition insertionPosition(const QPoint& point) const;
    void showInsertionCursor(const InsertionPosition& position);

signals:
    void currentActionChanged(ztc::TriggerAction* action);
    void selectionChanged();
    void removeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TriggerActionListGroupItem* newGroupItem(int groupId);
    void insertGroupItem(int index, TriggerActionListGroupItem* item);
    TriggerActionListGroupItem* takeGroupItem(TriggerActionListGroupItem* item);
    void dropGroupItemLater(TriggerActionListGroupItem* item);
    TriggerActionListGroupItem* groupItemById(int groupId) const;
    TriggerActionListGroupItem* groupItemOf(const ztc::TriggerAction* action) const;
    TriggerActionListItem* rowOf(const ztc::TriggerAction* action) const;
    void renumber();
    void updateItemsStyle();
    void selectOnly(ztc::TriggerAction* action);
    ztc::TriggerAction* actionAt(const QPoint& point) const;
    bool acceptsDrag(const QDropEvent& event) const;
    void startDrag(const QPoint& position);
    void hideInsertionCursor();

    /// The drop itself: regroups the rows and then orders the case to match.
    void dropIntoGap(int gap, const QList<ztc::TriggerAction*>& moved);
    void dropIntoGroup(int group, int row, const QList<ztc::TriggerAction*>& moved);
    /// Puts `moved` together into the case after `after`, or at the start without one.
    void moveRunAfter(const ztc::TriggerAction* after, const QList<ztc::TriggerAction*>& moved);
    void moveRunTo(int index, const QList<ztc::TriggerAction*>& moved);

    const Page* m_page;
    ztc::TriggerCase* m_case = nullptr;
    QList<TriggerActionListGroupItem*> m_groups;
    ztc::TriggerAction* m_current = nullptr;
    bool m_pressed = false;
    QPoint m_pressPosition;
    QPointer<QFrame> m_insertionCursor;
    InsertionPosition m_shownPosition;
    QVBoxLayout* m_groupLayout;
};
