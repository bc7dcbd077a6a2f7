#include "editor/document/element_manager/group_geometry.h"

#include "editor/document/elements/element.h"
#include "model/properties/property_layout.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <cmath>

namespace {

// Half a pixel of floating-point noise must not widen a group by a whole pixel.
constexpr double kSizeTolerance = 1e-6;

QPointF centreOf(const ztc::PropertyLayout& layout)
{
    return {layout.x + layout.width / 2.0, layout.y + layout.height / 2.0};
}

/// Maps page points into a frame centred on `centre` and turned by `degrees`, as the group's own frame is.
QTransform pageToFrame(const QPointF& centre, int degrees)
{
    return QTransform().rotate(-degrees).translate(-centre.x(), -centre.y());
}

} // namespace

namespace group_geometry {

void fitGroup(Element& group)
{
    if (group.childCount() == 0)
        return;
    ztc::PropertyLayout& own = group.model()->GetLayout();
    const int groupRotation = own.rotation;

    // The members' corners in the group's turned frame, centred on its present centre.
    const QTransform toFrame = pageToFrame(centreOf(own), groupRotation);
    QRectF bounds;
    bool first = true;
    for (const Element* member : group.children()) {
        const ztc::PropertyLayout& layout = member->model()->GetLayout();
        const QPointF centre = toFrame.map(centreOf(layout));
        const QTransform turn = QTransform().translate(centre.x(), centre.y()).rotate(layout.rotation - groupRotation);
        const QRectF box(-layout.width / 2.0, -layout.height / 2.0, layout.width, layout.height);
        const QRectF turned = turn.mapRect(box);
        bounds = first ? turned : bounds.united(turned);
        first = false;
    }

    // The new centre back on the page; the rectangle is rounded outwards so that it encloses the members.
    const QPointF centre = QTransform(toFrame).inverted().map(bounds.center());
    own.width = static_cast<int>(std::ceil(bounds.width() - kSizeTolerance));
    own.height = static_cast<int>(std::ceil(bounds.height() - kSizeTolerance));
    own.x = static_cast<int>(std::floor(centre.x() - own.width / 2.0 + 0.5));
    own.y = static_cast<int>(std::floor(centre.y() - own.height / 2.0 + 0.5));

    // Local places are measured from the rounded rectangle, which is what the player draws.
    const QTransform toRounded = pageToFrame(centreOf(own), groupRotation);
    for (Element* member : group.children()) {
        ztc::PropertyLayout& layout = member->model()->GetLayout();
        const QPointF local = toRounded.map(centreOf(layout)) + QPointF(own.width / 2.0, own.height / 2.0);
        layout.localX = static_cast<int>(std::lround(local.x() - layout.width / 2.0));
        layout.localY = static_cast<int>(std::lround(local.y() - layout.height / 2.0));
        layout.localRotation = layout.rotation - groupRotation;
    }
    group.setChildrenLayoutPercent();
    group.keepGroupShape();
}

} // namespace group_geometry
