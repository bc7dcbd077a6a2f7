#pragma once

#include "editor/items/element/element_item.h"

#include <QHash>
#include <QPixmap>

class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QScrollBar;

/// The canvas item of a dynamic panel: its background, the picture of its first state seen through a window that
/// scrolls when the picture is larger, a translucent overlay with the panel's border, and the close and move
/// markers of a closable or movable panel.
class ElementDynamicPanelItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    /// Scroll bars keep this far from the item's edges, and the view as far from them.
    static constexpr int kBarInset = 3;

    ElementDynamicPanelItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void updateBorderStyle();
    /// Shows the picture of that state, or none when it has no readable one.
    void showStateContent(int index);
    void updateChildItems();

    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    bool isInteractiveArea(const QPointF& point) override;
    QCursor interactiveCursor(const QPointF& point) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
    /// The tint over the panel's picture is the editor's: a thumbnail leaves it out.
    void setEditorMarksShown(bool shown) override;

    QScrollBar* horizontalBar() const { return m_horizontalBar; }
    QScrollBar* verticalBar() const { return m_verticalBar; }
    QGraphicsRectItem* viewRect() const { return m_view; }
    QGraphicsPixmapItem* snapshot() const { return m_snapshot; }
    QGraphicsPixmapItem* closeMarker() const { return m_closeMarker; }
    QGraphicsPixmapItem* moveMarker() const { return m_moveMarker; }
    QGraphicsRectItem* overlay() const { return m_overlay; }

    /// Lets every canvas made from now on show dynamic panels with this item.
    static void registerItem();

private:
    QScrollBar* addBar(Qt::Orientation orientation, const char* name, QGraphicsProxyWidget*& proxy);
    /// The state's stored picture, or for a state that stores none the one drawn of its page.
    QPixmap snapshotPicture(int index);
    void hideSnapshot();
    QGraphicsPixmapItem* marker(QGraphicsPixmapItem*& marker, const QPixmap& picture);

    QGraphicsProxyWidget* m_horizontalProxy = nullptr;
    QGraphicsProxyWidget* m_verticalProxy = nullptr;
    QScrollBar* m_horizontalBar = nullptr;
    QScrollBar* m_verticalBar = nullptr;
    QGraphicsRectItem* m_view = nullptr;
    QGraphicsPixmapItem* m_snapshot = nullptr;
    QGraphicsRectItem* m_overlay = nullptr;
    QGraphicsPixmapItem* m_closeMarker = nullptr;
    QGraphicsPixmapItem* m_moveMarker = nullptr;
    /// The pictures drawn of states that store none, until the panel's states change.
    QHash<int, QPixmap> m_drawnStates;
};
