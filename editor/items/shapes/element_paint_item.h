#pragma once

#include "editor/items/element/element_item.h"

#include <QPolygonF>

/// The base of drawn elements, shapes and lines: it keeps the element's points in item coordinates, writes every point
/// edit back to the model and rescales the points when the rectangle changes. Model points are whole units relative to
/// the element's top-left.
class ElementPaintItem : public ElementItem
{
    Q_OBJECT

public:
    ElementPaintItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    const QPolygonF& polygon() const { return m_polygon; }
    /// Reloads the points from the model, unchanged.
    void updatePolygon();
    /// Changes one point; with `notify` the item reacts through onPointChanged(), else only that model point is
    /// written. Indexes out of range are ignored.
    void setPoint(int index, const QPointF& point, bool notify);

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;

protected:
    /// Re-fits the rectangle to the points and writes them all.
    virtual void onPointChanged(int index);
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

    /// Writes every point as it stands less `origin`, truncated.
    void writeModelPoints(const QPointF& origin);
    void writeModelPoint(int index, const QPointF& point);
    void notifyPointsChanged();
    void setPolygonPoint(int index, const QPointF& point) { m_polygon[index] = point; }
    /// Before a save: keeps the stored picture while the element is unchanged and its picture valid and small,
    /// otherwise stores grab() as the new one.
    void storeRenderedPicture();

    /// True while the item changes its own points or geometry.
    bool m_selfUpdating = false;

private:
    QPolygonF m_polygon;
};
