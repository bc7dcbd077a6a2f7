/*
 * Swaps the frame and points of shapes and lines between two recorded states. read() fills the old
 * state in the constructor and the new one in recordCurrent(), and setData() writes either back,
 * the frame before the points. undo() enables redo(), which until then leaves the finished gesture
 * as it is.
 */
#include "editor/undo/elements/change_element_polygon_command.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_paint_base.h"
#include "model/properties/property_layout.h"

#include <utility>

namespace undo_cmds {

namespace {

const ztc::ElementPaintBase* paintedOf(const Element& element)
{
    // The type is checked before the cast, as the paint base alone would also let through any
    // other kind of element built on it.
    const QString type = element.type();
    if (!element_util::isShapeType(type) && !element_util::isLineType(type))
        return nullptr;
    return element.model()->As<ztc::ElementPaintBase>();
}

ztc::ElementPaintBase* paintedOf(Element& element)
{
    // The cast only takes off the const that as_const() added, since the element came in mutable.
    return const_cast<ztc::ElementPaintBase*>(paintedOf(std::as_const(element)));
}

// Both callers dereference the result at once, so they ask only for elements that paintedOf() has
// accepted.
ztc::PropertyLayout* layoutOf(const Element& element)
{
    return static_cast<ztc::PropertyLayout*>(element.model()->GetPropertyByType(ztc::PropertyType::Layout));
}

} // namespace

ChangeElementPolygonCommand::ChangeElementPolygonCommand(const Page& page, const QList<Element*>& elements,
                                                         QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Polygon, page, elements, parent)
{
    setText(stepName("Edit Points"));
    read(elements, m_oldFrame, m_oldPoints);
}

QPolygonF ChangeElementPolygonCommand::polygon(const ztc::ElementPaintBase& element)
{
    QPolygonF points;
    for (const ztc::Point& point : element.GetPoints())
        points.append(QPointF(point.x, point.y));
    return points;
}

bool ChangeElementPolygonCommand::read(const QList<Element*>& elements, QRect& frame, QPolygonF& points)
{
    // Null entries and other kinds of elements are passed over. When nothing fits, frame and
    // points keep the values they came in with.
    for (const Element* element : elements) {
        const ztc::ElementPaintBase* painted = element ? paintedOf(*element) : nullptr;
        if (!painted)
            continue;
        const ztc::PropertyLayout& layout = *layoutOf(*element);
        frame = QRect(layout.x, layout.y, layout.width, layout.height);
        points = polygon(*painted);
        return true;
    }
    return false;
}

void ChangeElementPolygonCommand::recordCurrent()
{
    read(elements(), m_newFrame, m_newPoints);
}

void ChangeElementPolygonCommand::setData(const QRect& frame, const QPolygonF& points, bool isUndo)
{
    bool found = false;
    for (Element* element : elements()) {
        ztc::ElementPaintBase* painted = paintedOf(*element);
        if (!painted)
            continue;
        found = true;
        ztc::PropertyLayout& layout = *layoutOf(*element);
        layout.x = frame.left();
        layout.y = frame.top();
        // QRect::right() is left + width - 1, so the 1 is added back: left 10 and width 100 give
        // right 109, and 109 - 10 + 1 is 100 again. The height works the same way.
        layout.width = frame.right() - frame.left() + 1;
        layout.height = frame.bottom() - frame.top() + 1;
        // Sent once all four fields are set, so listeners never read a half-written frame.
        element->notifyChanged(element_change::Rect, ztc::PropertyType::Layout, nullptr);
        for (int j = 0; j < points.size(); ++j)
            painted->SetPoint(j, {static_cast<int>(points.at(j).x()), static_cast<int>(points.at(j).y())});
        element->notifyChanged(element_change::Points);
        // Undo marks nothing here, because restoreModifiedFlags() puts the recorded flags back
        // after it.
        if (!isUndo)
            element->setModified(true);
    }
    // page() is dereferenced only when a target was found.
    if (!isUndo && found)
        page()->setModified(true);
}

void ChangeElementPolygonCommand::undo()
{
    setData(m_oldFrame, m_oldPoints, true);
    setRedoEnabled(true);
    restoreModifiedFlags();
}

void ChangeElementPolygonCommand::redo()
{
    if (isRedoEnabled())
        setData(m_newFrame, m_newPoints, false);
}

} // namespace undo_cmds
