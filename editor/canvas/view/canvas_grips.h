#pragma once

#include "editor/canvas/view/canvas_document.h"
#include "editor/canvas/view/page_graphics_view.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>

class Element;
class ElementItem;
class ElementsMoveFrameItem;
class QGraphicsItem;
class TransformGrip;

/// The transform grips of a canvas view: a pool of grips, one on each selected, unlocked and visible element item of
/// the current layer, kept in step with the selection and with the elements' changes. When one grip is dragged, the
/// others of the selection transform with it inside a move frame, and one undo command, yielded through the view,
/// records the whole transform; nudges by the keys are recorded the same way. The grips are children of the view,
/// which owns this.
class CanvasGrips : public QObject
{
    Q_OBJECT

public:
    explicit CanvasGrips(PageGraphicsView& view);
    ~CanvasGrips() override;

    TransformGrip* takeTransformGrip();
    TransformGrip* getTransformGrip(ElementItem* item) const;
    TransformGrip* relatedTransformGrip(QGraphicsItem* item) const;
    bool showTransformGrip(ElementItem* item);
    /// A null item hides every grip.
    bool hideTransformGrip(ElementItem* item, bool force);
    bool isTransforming() const;
    bool areMultiGripsShown() const;
    const QList<TransformGrip*>& transformGrips() const { return m_grips; }
    ElementsMoveFrameItem* moveFrame() const { return m_moveFrame; }
    /// Frees every grip, as a new page or layer does.
    void resetGrips();
    /// The scene deletes the move frame with its items.
    void forgetMoveFrame() { m_moveFrame = nullptr; }
    void beginToGrabSnapshot();
    void endGrabSnapshot();
    void setViewScale(double scale);
    void setAreaRect(const QRectF& globalRect);

    /// Moves the unlocked selected elements by scene units, as one undo step.
    void nudge(int dx, int dy);

    // Handlers of the scene, the current layer item and its selection.
    void onSelectedElementsChanged();
    void onElementItemAdded(ElementItem* item);
    void onElementItemChanged(ElementItem* item, int change);
    void onElementItemRemoved(ElementItem* item);

private:
    // Handlers of the grips, each reading the grip that emits.
    void onAboutToBeginTransform(int kind);
    void onMultiMove(const QPointF& delta);
    void onMultiRotation(double deltaAngle);
    void onMultiResize(int handle, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers);
    void onTransformFinished(int kind);

    /// Hides the grip's frame and puts the grip back into the pool.
    void releaseGrip(TransformGrip* grip, bool force);
    void showOrHideGrip(const Element* element);
    QPointF cursorScenePos() const;
    QRectF globalViewRect() const;

    PageGraphicsView& m_view;
    CanvasDocument m_document;
    std::unique_ptr<PageGraphicsView::UndoCommandGenerator> m_undoGenerator;
    QList<TransformGrip*> m_grips;
    // The pool's free grips, and the grip of each item that has one, so that a large selection is not searched.
    QList<TransformGrip*> m_freeGrips;
    QHash<ElementItem*, TransformGrip*> m_gripsByItem;
    // Where the pointer is while a selection change shows its grips.
    std::optional<QPointF> m_cursorScenePos;
    bool m_transformActive = false;
    ElementsMoveFrameItem* m_moveFrame = nullptr;
    // The item whose drag the move frame follows, and the frame's place relative to it.
    QPointer<ElementItem> m_moveFrameAnchor;
    QPointF m_moveFrameOffset;
    bool m_moveFrameHiddenForGrab = false;
};
