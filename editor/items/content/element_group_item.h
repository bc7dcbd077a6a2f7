#pragma once

#include "editor/items/element/element_item.h"

/// A group: it keeps itself fitted around its child items, and writes their page geometry back to the model when it
/// is moved, resized or rotated itself. The layer item owns the children and makes them graphics children of the
/// group item.
class ElementGroupItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementGroupItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    /// Cleared while the layer item builds the children; the group fits itself only once they are all there.
    void setChildrenReady(bool ready) override { m_childrenReady = ready; }
    bool isChildrenReady() const { return m_childrenReady; }

    /// Fits the group around its children as the commands do, with at least two children.
    void updateRect() override;
    /// Brings the children's model geometry up to date after the group changed: kind 5 after a resize, 7 after a
    /// rotation, 2 after a move, 0 or 1 after a change of x or y.
    void updateChildrenRect(int kind);
    /// Writes the item's page top-left into its element.
    static void updateElementPosition(ElementItem& item);

    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void move(const QPointF& pos) override;
    /// The children's pictures put together.
    QPixmap grab() override;
    /// The dashed frame around a group whose member is selected is the editor's.
    void setEditorMarksShown(bool shown) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updateRotation(double angle) override;

protected:
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
    void onChildAdded(ElementItem* child) override;
    void onChildRemoved(ElementItem* child) override;

private:
    /// The child's new size inside the group's new size; empty when the child keeps its geometry.
    QSize resizedChildSize(const ElementItem& child, const QSize& groupSize) const;
    /// Answers whether the child's rectangle in the element changed, which marks the element modified.
    bool placeResizedChild(ElementItem& child, const QSize& size, const QSize& groupSize);
    void updateChildRotationAndPosition(ElementItem& child);

    bool m_childrenReady = false;
    bool m_frameShown = true;
};
