#pragma once

#include "editor/document/pages/layer.h"
#include "editor/widgets/views/insertion_separator.h"

#include <QFrame>
#include <QPointer>

class Element;
class ElementListView;
class Layer;
class LayerListView;
class LineEdit;
class QCheckBox;
class QLabel;
class QMimeData;
class QPushButton;
class QVBoxLayout;

/// One layer in the layer list: its title row (colour mark, fold button, canvas-visibility box, name) above its
/// element list. It mirrors the layer through the layer's signals, turns its toggles into undo commands, renames the
/// layer in place and takes element rows dragged from any element list of the page. The layer is borrowed until
/// disconnectLayer(). GUI thread only.
class LayerListViewItem : public QFrame
{
    Q_OBJECT

public:
    LayerListViewItem(Layer* layer, QFrame* parent);
    ~LayerListViewItem() override;

    const Layer* layer() const { return m_layer; }
    ElementListView* elementList() const { return m_elementList; }
    /// Lets go of the layer; afterwards the item ignores it.
    void disconnectLayer();

    bool isSelected() const;
    void setSelected(bool selected);
    void rename();
    void renameElement();

    /// Whether a point of the item lies on its title row.
    bool isHitTitle(const QPoint& point) const;
    QPixmap grabDragPixmap() const;
    /// The element of the row under a point of the item, or null.
    const Element* elementAt(const QPoint& point) const;
    /// Where an element row dropped at the point would go, in item coordinates: (0, 0) on the title row.
    QPoint calculateInsertionPoint(const QPoint& point, bool& atEnd) const;

    void showInsertionSeparator(const QPoint& point);
    void hideInsertionSeparator();
    void deleteInsertionSeparator();
    void setDragEnterState(bool on);
    void updateStyle();

    void onLayerNameChanged(const QString& name);
    void onExpandedStateChanged(bool expanded);
    void onSelectedStateChanged(bool selected);
    void resizeToContent();

signals:
    void elementContextMenuRequested(const QPoint& pos);
    void resized();
    /// `pos` is in item coordinates.
    void ensureVisibleRequest(const QPoint& pos, int xmargin, int ymargin);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setupUi();
    void connectLayer();
    void finishRename(const QString& name);
    /// The list, when the data is a drag of its layers.
    LayerListView* layerDragList(const QMimeData* data) const;
    /// The insertion point for a drag position, or (-1, -1) when the list has none.
    QPoint dragInsertionPoint(const QPoint& pos) const;

    QPointer<Layer> m_layer;
    QVBoxLayout* m_itemsLayout = nullptr;
    ElementListView* m_elementList = nullptr;
    QPushButton* m_expandButton = nullptr;
    QCheckBox* m_visibleBox = nullptr;
    QLabel* m_title = nullptr;
    QFrame* m_titleFrame = nullptr;
    QFrame* m_dragEnterFrame = nullptr;
    QLabel* m_colorMark = nullptr;
    InsertionSeparator m_insertionSeparator;
    QPointer<LineEdit> m_nameEdit;
};
