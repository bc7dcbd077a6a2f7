#pragma once

#include "model/effects/effect_types.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>

class Effect;
class EffectGroup;
class EffectListViewGroupItem;
class EffectListViewItem;
class Element;
class Layer;
class QUndoCommand;
class QVBoxLayout;

namespace ztc {
class Effect;
}

/// One list of the Effect tab: a column of group rows for the groups of one purpose (time line or trigger), which
/// follows the page's effect manager and effect selection. Clicks select effects; dragging selected rows onto
/// another group or below the last one, and Shift+G, regroup them as one undo step that leaves through
/// undoCommandYielded(). Rows are child widgets; the document is borrowed.
class EffectListView : public QFrame
{
    Q_OBJECT

public:
    /// The drag's format; the dragged effects stay in the list, so only the list that starts a drag takes it.
    static constexpr char kMimeType[] = "application/x.zt.velbor.effectlistviewitem";

    explicit EffectListView(QWidget* parent = nullptr);

    /// The groups whose first effect has this purpose are the ones that the list shows.
    void setPurpose(ztc::EffectPurpose purpose) { m_purpose = purpose; }
    ztc::EffectPurpose purpose() const { return m_purpose; }

    const Layer* layer() const;
    void setLayer(Layer* layer);
    /// Rebuilds the rows, keeping those of groups that stay. Rows that go are deleted later: the rebuild can come from
    /// one of their own editors.
    void setEffectGroups(const QList<EffectGroup*>& groups);

    const QList<EffectListViewGroupItem*>& groupItems() const { return m_rows; }
    QList<EffectListViewItem*> selectedItems() const;
    QList<Effect*> selectedEffects() const;
    void selectAll();
    void clearSelection();
    /// Joins the selected effects into the group of the first; false with fewer than two selected.
    bool buildGroup();
    void showInsertionCursor(const QPoint& pos);
    QWidget* item(ztc::Effect* effect) const;
    EffectListViewGroupItem* groupItem(int id) const;
    int indexOf(int id) const;
    EffectListViewGroupItem* groupItemAt(const QPoint& pos) const;
    int calculateInsertionPoint(const QPoint& pos) const;
    void clear();

signals:
    void ensureVisibleRequest(const QPoint& pos, int xmargin, int ymargin);
    void resized();
    /// Whoever takes the command owns it.
    void undoCommandYielded(QUndoCommand* command);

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
    bool shows(const EffectGroup* group) const;
    bool shows(const Effect* effect) const;
    EffectListViewGroupItem* makeRow(EffectGroup* group);
    void insertRow(int index, EffectListViewGroupItem* row);
    void dropRow(EffectListViewGroupItem* row);
    /// Closes the row's editors and deletes it later, keeping the keys with the list.
    void discardRow(EffectListViewGroupItem* row);
    EffectListViewGroupItem* rowOf(const Effect* effect) const;
    QList<Effect*> allEffects() const;
    bool acceptsDrag(const QDropEvent* event) const;
    void startDrag(QMouseEvent* event);
    void moveEffects(const QList<Effect*>& effects, const EffectGroup* target);

    void onGroupInserted(int index, EffectGroup* group);
    void onGroupStartTimeChanged(EffectGroup* group);
    void onGroupAboutToBeRemoved(EffectGroup* group);
    void onGroupsNumbersChanged(const QList<EffectGroup*>& groups);
    void onAllGroupsSorted();
    void onEffectInserted(int index, Effect* effect);
    void onEffectUsedTimesChanged(Effect* effect);
    void onEffectPropertyChanged(Effect* effect, ztc::EffectPropertyType kind, void* origin);
    void onEffectAboutToBeRemoved(Effect* effect);
    void onSelectionChanged();
    void onElementChanged(Element* element, int kind, int propertyType, const QVariant& value, void* sender);

    ztc::EffectPurpose m_purpose = ztc::EffectPurpose::Timeline;
    QPointer<Layer> m_layer;
    QVBoxLayout* m_rowLayout;
    QList<EffectListViewGroupItem*> m_rows;
    // The rows by group id, so that long lists find them without a walk.
    QHash<int, EffectListViewGroupItem*> m_rowsById;
    QPoint m_pressPosition;
    bool m_modifierPress = false;
    QPointer<EffectListViewItem> m_pressedItem;
    QFrame* m_insertionCursor = nullptr;
    QList<ztc::Effect*> m_draggedEffects;
};
