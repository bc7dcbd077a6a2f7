#pragma once

#include "editor/document/id.h"
#include "editor/document/pages/page.h"
#include "editor/widgets/views/insertion_separator.h"

#include <QFrame>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class Layer;
class LayerListViewItem;
class Page;
class QMenu;
class QMimeData;
class QVBoxLayout;

/// The layers of the shown page, highest first, each with its element list. Here layers are selected, made current,
/// added, deleted, cut and copied, reordered by menu or by dragging, and shown or hidden. Every edit is an undo
/// command; the items follow the page's signals. The page is borrowed. GUI thread only.
class LayerListView : public QFrame
{
    Q_OBJECT

public:
    /// A page holds at most this many layers.
    static constexpr int kMaxLayerCount = 20;

    /// What the page editor offers the list: its own delete, copy and cut answer whether they handled the key (for
    /// selected elements), its paste and its element menu. Until the editor view sets them, the list handles its keys
    /// itself and has no element menu.
    struct EditorViewHooks
    {
        std::function<bool()> del;
        std::function<bool()> copy;
        std::function<bool()> cut;
        std::function<void()> paste;
        std::function<void()> showElementContextMenu;
    };

    explicit LayerListView(QWidget* parent = nullptr);
    ~LayerListView() override;

    void setEditorViewHooks(EditorViewHooks hooks) { m_hooks = std::move(hooks); }
    const Page* page() const { return m_page; }
    void setPage(Page* page);
    /// Renames in place the selected element of the current layer.
    void renameCurrent();

    void showContextMenu(const QPoint& pos);
    void copy();
    void cut();
    void paste();
    void del(bool ask);
    void internalCopy(bool cut);
    /// Whether the player shows the selected layers, the base layer aside, at first.
    void setInitVisible(bool visible);
    /// Adds a layer directly above the one of that id (0: by the page's rule), unless the page is full.
    void addLayer(Id aboveLayerId);
    void selectAll();
    void unselectAll();

    LayerListViewItem* itemById(Id layerId) const;
    LayerListViewItem* itemAt(const QPoint& point) const;
    QList<LayerListViewItem*> selectedItems() const;
    LayerListViewItem* baseItem() const;
    const QList<LayerListViewItem*>& items() const { return m_items; }
    /// The item under the point, else that of the current layer.
    LayerListViewItem* dragEnterItem(const QPoint& point) const;
    LayerListViewItem* calculateInsertionPoint(const QPoint& point) const { return itemAt(point); }

    // Layer drags. The items pass on those that reach them, since Qt gives a drag only to the widget under the
    // pointer that takes drops. Points are in view coordinates.
    bool canDropLayer(const QMimeData* data) const { return readDrag(data).has_value(); }
    void showLayerDragAt(const QPoint& point);
    /// Whether the drop moved a layer.
    bool dropLayerAt(const QMimeData* data, const QPoint& point);

    void showInsertionSeparator(const QPoint& point);
    void hideInsertionSeparator();
    void deleteInsertionSeparator();

signals:
    /// `pos` is in view coordinates.
    void ensureVisibleRequest(const QPoint& pos, int xmargin, int ymargin);
    void resized();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct LayerDrag
    {
        int pageId = 0;
        int layerId = 0;
    };

    void onLayerAdded(Layer* layer);
    void onLayersAboutToBeRemoved(const QList<Id>& ids);
    void sortLayers();
    void onLayerItemResized(LayerListViewItem* item);
    void discardItem(LayerListViewItem* item);
    void fillContextMenu(QMenu& menu, const QPoint& pos);
    void addOtherLayersEntries(QMenu& menu);
    void setOtherLayersShown(bool shown);
    /// The selected layers but the base layer, in page order, and whether the base layer is selected.
    QList<Layer*> selectionWithoutBase(bool* baseSelected = nullptr) const;
    const Layer* currentLayer() const;
    void startDrag(LayerListViewItem* item);
    /// The drag's page and layer, when the data holds a layer drag of this page whose layer exists and is not the
    /// base layer.
    std::optional<LayerDrag> readDrag(const QMimeData* data) const;

    QPointer<Page> m_page;
    QVBoxLayout* m_itemsLayout;
    QList<LayerListViewItem*> m_items;
    InsertionSeparator m_insertionSeparator;
    EditorViewHooks m_hooks;

    bool m_dragArmed = false;
    QPoint m_pressPos;
    bool m_wasSelected = false;
    Id m_currentLayerIdAtPress = 0;
};
