/*
 * Keeps a drawn element's points, its rectangle and its stored picture in step with the model. A
 * point edit enters through setPoint() and either writes that one point or goes through
 * onPointChanged(), which writes all points and re-fits the rectangle. A resize runs the other way
 * and rescales the points. Both share m_selfUpdating, which stops an item's own edit from being
 * scaled a second time.
 */
#include "editor/items/shapes/element_paint_item.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/resources/resource.h"
#include "editor/items/content/flag_scope.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/services/style/style_resources.h"
#include "model/elements/element_paint_base.h"

namespace {

// A stored picture above this size is rendered again on the next save.
constexpr qint64 kLargestKeptPicture = 512000;
constexpr int kPictureQuality = 50;

using element_change::Points;

// The cast is unchecked: the element's model has to derive from ElementPaintBase.
ztc::ElementPaintBase& paintModel(Element& element)
{
    return static_cast<ztc::ElementPaintBase&>(*element.model());
}

const ztc::ElementPaintBase& paintModel(const Element& element)
{
    return static_cast<const ztc::ElementPaintBase&>(*element.model());
}

} // namespace

ElementPaintItem::ElementPaintItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    setCursor(style_resources::cursors::moveCursor());
}

void ElementPaintItem::updatePolygon()
{
    m_polygon.clear();
    for (const ztc::Point& point : paintModel(*element()).GetPoints())
        m_polygon.append(QPointF(point.x, point.y));
}

void ElementPaintItem::setPoint(int index, const QPointF& point, bool notify)
{
    if (index < 0 || index >= m_polygon.size())
        return;
    // Covers onPointChanged() too, whose setRect() must not make onGeometryChanged() rescale
    // points that are already final.
    const FlagScope updating(m_selfUpdating);
    m_polygon[index] = point;
    if (notify)
        onPointChanged(index);
    else
        writeModelPoint(index, point - rect().topLeft());
}

void ElementPaintItem::updateFromElement()
{
    // A rectangle set while loading must not rescale the old points and write them over the
    // model's, which are read last.
    const FlagScope updating(m_selfUpdating);
    ElementItem::updateFromElement();
    updatePolygon();
}

void ElementPaintItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    if (kind == Points) {
        updatePolygon();
        update();
    } else if (kind == element_change::Locked) {
        setCursor(element()->isLocked() ? QCursor(Qt::ArrowCursor) : style_resources::cursors::moveCursor());
    } else {
        ElementItem::onElementChanged(kind, property, value);
    }
}

void ElementPaintItem::onPointChanged(int)
{
    // The points are stored relative to the new bounds, not the old rectangle: with bounds
    // starting at (90, 40), a point at (100, 50) is stored as (10, 10).
    const QRectF bounds = m_polygon.boundingRect();
    writeModelPoints(bounds.topLeft());
    notifyPointsChanged();
    setRect(bounds, true, true, true);
}

void ElementPaintItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    if (m_selfUpdating)
        return;
    // An extent that was empty has no ratio, so its points only move. Otherwise, going from x 100
    // and width 200 to x 50 and width 300, a point at 150 lands at 50 * 1.5 + 50 = 125 and is
    // stored as 75.
    const double sx = before.width() > 0 ? now.width() / before.width() : 1;
    const double sy = before.height() > 0 ? now.height() / before.height() : 1;
    for (QPointF& point : m_polygon)
        point = QPointF((point.x() - before.x()) * sx + now.x(), (point.y() - before.y()) * sy + now.y());
    writeModelPoints(now.topLeft());
}

void ElementPaintItem::writeModelPoints(const QPointF& origin)
{
    for (int i = 0; i < m_polygon.size(); ++i)
        writeModelPoint(i, m_polygon.at(i) - origin);
}

void ElementPaintItem::writeModelPoint(int index, const QPointF& point)
{
    // The conversion drops the fraction towards zero, so 80.7 is stored as 80, while the item's
    // polygon keeps 80.7 until the points are reloaded.
    paintModel(*elementToEdit()).SetPoint(index, ztc::Point{int(point.x()), int(point.y())});
}

void ElementPaintItem::notifyPointsChanged()
{
    elementToEdit()->notifyChanged(Points, element_change::kNoProperty, this);
}

void ElementPaintItem::storeRenderedPicture()
{
    if (isLeavingPage())
        return;
    ztc::ElementPaintBase& model = paintModel(*elementToEdit());
    const QString oldId = QString::fromStdString(model.GetResId());
    const bool kept = !element()->isModified() && element_util::isResourceValid(*element(), oldId, kLargestKeptPicture)
                      && !derived_kinds::lacksDrawing(*element());
    // Leaves before grab(), so that a picture which can stay costs no rendering.
    if (kept && !derived_kinds::derivesAfresh(*element()))
        return;
    const QPixmap picture = grab();
    // Drawn anew for a package: a stored picture that shows the drawing stays.
    if (kept && derived_kinds::showsAsStored(picture.toImage(), *element(), model.GetResId()))
        return;
    const Resource resource = savePixmap(picture, kPictureQuality);
    // When saving yields no resource, the model keeps its old id and the old file stays.
    if (!resource.model())
        return;
    model.SetResId(resource.id().toStdString());
    // The old file goes only after the model names the new one. If both ids are equal, removing it
    // would delete the picture just stored.
    if (!oldId.isEmpty() && oldId != resource.id())
        courseware_util::removeResourceLocalFile(*elementToEdit()->courseware(), oldId);
}
