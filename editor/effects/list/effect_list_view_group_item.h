#pragma once

#include <QFrame>
#include <QList>

class Effect;
class EffectGroup;
class EffectListViewItem;
class Element;
class Layer;
class QLabel;
class QUndoCommand;
class QVBoxLayout;

/// One effect group's row in the effect list: its one-based number, or the trigger icon for a group that trigger
/// actions start, beside a row for each of its effects in group order. The group is borrowed; the effect rows are
/// child widgets.
class EffectListViewGroupItem : public QFrame
{
    Q_OBJECT

public:
    EffectListViewGroupItem(Layer* layer, EffectGroup* group, QWidget* parent = nullptr);

    const EffectGroup* group() const { return m_group; }
    /// The same, writable, for the selection and the regrouping, which take the group's effects so.
    EffectGroup* groupToEdit() { return m_group; }
    const QList<EffectListViewItem*>& children() const { return m_children; }
    EffectListViewItem* childItemAt(int index) const;
    int childIndexOf(int effectId) const;
    EffectListViewItem* childItem(int effectId) const;

    /// A trigger group keeps its icon.
    void updateNumber();
    void updateTime();
    void updatePurpose();
    /// A negative or too large index appends.
    void insertEffect(int index, Effect* effect);
    void removeEffect(Effect* effect);
    void updateEffectName(Effect* effect);
    void updateEffectUsedTimes(Effect* effect);
    void selectEffect(Effect* effect);
    void updateElementName(Element* element);
    void unselectAll();
    /// Closes the effect rows' in-place editors without storing: the row is going.
    void closeEditors();
    /// The effect row at a point of this row, or null.
    EffectListViewItem* hitChildItem(const QPoint& pos) const;

signals:
    /// What an effect row yields; whoever takes it owns it.
    void undoCommandYielded(QUndoCommand* command);

private:
    bool isTriggerGroup() const;

    Layer* m_layer;
    EffectGroup* m_group;
    QLabel* m_numberLabel;
    QVBoxLayout* m_childLayout;
    QList<EffectListViewItem*> m_children;
};
