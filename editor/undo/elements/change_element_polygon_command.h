#pragma once

#include "editor/undo/elements/element_undo_command.h"

#include <QPolygonF>
#include <QRect>

namespace ztc {
class ElementPaintBase;
}

namespace undo_cmds {

/// A finished point-editing gesture on a shape or a line: its points and its frame. Built when the gesture begins;
/// recordCurrent() takes the result when it ends, before the push, which then does nothing.
class ChangeElementPolygonCommand : public ElementUndoCommand
{
public:
    /// The first shape or line among the elements is the one whose state is recorded.
    ChangeElementPolygonCommand(const Page& page, const QList<Element*>& elements, QUndoCommand* parent = nullptr);

    void recordCurrent();
    /// After recordCurrent(): the frame and the points are as they were before.
    bool changesNothing() const { return m_newFrame == m_oldFrame && m_newPoints == m_oldPoints; }
    static QPolygonF polygon(const ztc::ElementPaintBase& element);
    /// Gives every shape and line among the targets the frame and the points.
    void setData(const QRect& frame, const QPolygonF& points, bool isUndo);

    void undo() override;
    void redo() override;

private:
    /// Reads the first shape or line among `elements`; false when there is none.
    static bool read(const QList<Element*>& elements, QRect& frame, QPolygonF& points);

    QPolygonF m_oldPoints;
    QRect m_oldFrame;
    QPolygonF m_newPoints;
    QRect m_newFrame;
};

} // namespace undo_cmds
