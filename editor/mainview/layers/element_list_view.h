#pragma once

#include "editor/document/pages/layer.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <optional>

class Element;
class ElementListViewItem;
class Layer;
class QMimeData;
class QVBoxLayout;

/// The column of element rows under a layer's row in the layer list: one row per top-level element, front-most
/// first. It follows the layer's element manager and selection model, selects through the selection model and pushes
/// its edits onto the undo stack. A burst of additions is sorted and sized once, when the event loop next runs, so
/// that a large paste is not quadratic. The layer is borrowed. GUI thread only.
class ElementListView : public QFrame
{
    Q_OBJECT

public:
    /// The drag of one row: the layer id, then the element id, as two big-endian int32.
    static constexpr const char* kMimeType = "application/x.zt.velbor.elementlistviewitem";
    struct DragRecord
    {
        int layerId = 0;
        int elementId = 0;
    };
    /// The record of a row drag, or nothing when the data holds none.
    static std::optional<DragRecord> readDragRecord(const QMimeData* data);

    explicit ElementListView(QWidget* parent = nullptr);
    ~ElementListView() override;

    const Layer* layer() const { return m_layer; }
    /// Shows the elements of a layer, or none.
    void setLayer(Layer* layer);
    /// Starts renaming when exactly one element of the layer is selected.
    void renameElement();

    /// The deepest row under a point of the list, or null.
    ElementListViewItem* itemAt(const QPoint& point) const;
    /// Where the layer list marks an insertion for a drag position: the top-left corner of the deepest row under it,
    /// or, below every row, the last row's bottom-left corner with `atEnd` set.
    QPoint calculateInsertionPoint(const QPoint& point, bool& atEnd) const;
    /// Every selected row, nested ones included, in display order.
    QList<ElementListViewItem*> selectedItems() const;
    ElementListViewItem* itemById(int id) const;
    ElementListViewItem* topLevelItemById(int id) const;
    const QList<ElementListViewItem*>& topLevelItems() const { return m_items; }
    void unselectAll();
    void resizeToContent();

signals:
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onElementSelectionChanged();
    void onElementChanged(Element* element, int change, int propertyType, const QVariant& value, void* sender);
    void sortItems(Element* group);
    void onElementAdded(Element* element);
    void removeItem(Element* element);
    void onElementTakeToGroup(Element* element, Element* group, bool sceneLocation);
    void onElementTakeFromGroup(Element* element, Element* group);

    void addItem(Element* element);
    void clearItems();
    /// Sorts the top-level rows and sizes the list once the current burst of changes is over.
    void scheduleUpdate(bool sort);
    void runScheduledUpdate();
    void startDrag(ElementListViewItem* row);

    QPointer<Layer> m_layer;
    QVBoxLayout* m_layout;
    QList<ElementListViewItem*> m_items;
    QHash<int, ElementListViewItem*> m_itemsById;
    bool m_updateScheduled = false;
    bool m_sortScheduled = false;

    bool m_pressed = false;
    QPoint m_pressPos;
    bool m_pressedWasSelected = false;
};
