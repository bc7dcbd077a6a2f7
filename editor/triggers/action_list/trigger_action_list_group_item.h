#pragma once

#include <QFrame>
#include <QList>
#include <QPixmap>

class Page;
class QLabel;
class QVBoxLayout;
class TriggerActionListItem;

namespace ztc {
struct TriggerAction;
} // namespace ztc

/// One numbered group of the trigger dialog's action list: the actions of one action group in the case's order, or
/// one action of no group. Points are in the group item's own coordinates.
class TriggerActionListGroupItem : public QFrame
{
    Q_OBJECT

public:
    TriggerActionListGroupItem(const Page* page, int groupId, QWidget* parent = nullptr);

    int groupId() const { return m_groupId; }
    void setGroupId(int groupId) { m_groupId = groupId; }
    /// The number shown, from 1.
    void setIndex(int index);
    QString number() const;

    int count() const { return m_rows.size(); }
    const QList<TriggerActionListItem*>& rows() const { return m_rows; }
    ztc::TriggerAction* triggerActionAt(int index) const;
    int indexOf(const ztc::TriggerAction* action) const;
    TriggerActionListItem* rowOf(const ztc::TriggerAction* action) const;

    void append(ztc::TriggerAction* action) { insert(-1, action); }
    /// A new row; an index outside the rows appends.
    void insert(int index, ztc::TriggerAction* action);
    /// The row goes at once.
    void remove(const ztc::TriggerAction* action);
    void removeAt(int index);
    /// The row leaves the item alive, with its mark; null when absent.
    TriggerActionListItem* takeItem(const ztc::TriggerAction* action);
    /// An index outside the rows appends.
    void insertItem(int index, TriggerActionListItem* row);
    void replaceAction(int index, ztc::TriggerAction* action);
    void updateActionData(const ztc::TriggerAction* action);

    ztc::TriggerAction* hitAction(const QPoint& point) const;
    QPoint mapToItem(const QPoint& point) const;
    QList<ztc::TriggerAction*> selectedActions() const;
    bool isActionSelected(const ztc::TriggerAction* action) const;
    void selectAction(const ztc::TriggerAction* action);
    void unselectAction(const ztc::TriggerAction* action);
    void clearSelection();
    QPixmap actionDragPixmap(const ztc::TriggerAction* action) const;

    /// The row that a drop at the point goes before, or -1 after the last.
    int insertionPosition(const QPoint& point) const;
    /// Where the insertion cursor stands for a drop before `index` (-1: after the last), in item coordinates.
    QPoint insertionCursorPosition(int index) const;
    /// Names the rows by their place: "one", or "first", "middle" and "last".
    void updateItemsStyle();

private:
    void fitToContent();

    const Page* m_page;
    int m_groupId;
    QList<TriggerActionListItem*> m_rows;
    QLabel* m_number;
    QFrame* m_area;
    QVBoxLayout* m_areaLayout;
};
