#pragma once

#include "editor/canvas/view/canvas_document.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/services/util/key_hold.h"

#include <QList>
#include <QPoint>
#include <QPointF>

#include <utility>

class CanvasClipboard;
class CanvasGrips;
class ElementItem;
class QGraphicsItem;
class QKeyEvent;
class QMouseEvent;
class SelectionBox;

/// How a canvas view answers the mouse and the keyboard: selection by presses and the rubber band, hand panning while
/// Space is held, click-through into groups, Alt-drag copies, hover cursors, the double-click action of each element
/// kind and the key bindings. The view routes its viewport's events and its keys here, and owns this.
class CanvasInput
{
public:
    using MouseMode = PageGraphicsView::MouseMode;

    /// The grips and the clipboard are the view's, as this is.
    CanvasInput(PageGraphicsView& view, CanvasGrips& grips, CanvasClipboard& clipboard);

    bool isHandMode() const { return m_spacePressed; }
    bool isExerciseTipSelected() const { return m_exerciseTipSelected; }
    /// Whether the last press was a right press that cancelled a clip, which the context menu it brings then answers;
    /// asking forgets it.
    bool takeClipCancelledByPress() { return std::exchange(m_clipCancelledByPress, false); }

    // The viewport's mouse events of an editable view; true when handled, otherwise the view's default follows.
    bool viewportMousePressEvent(QMouseEvent* event);
    bool viewportMouseMoveEvent(QMouseEvent* event);
    bool viewportMouseReleaseEvent(QMouseEvent* event);
    bool viewportMouseDoubleClickEvent(QMouseEvent* event);

    /// A key pressed in an editable view with a current layer; true when taken, otherwise the view's default follows.
    bool keyPress(QKeyEvent* event);
    /// Hears of each item that the page gains: a text box added empty takes the letters typed next (see
    /// typeIntoNewText).
    void noteAddedItem(const ElementItem& item);
    /// A key released; the view's default follows. Space ends the hand mode once it is let go for good.
    void keyRelease(const QKeyEvent& event);
    /// Keys that the frame hands over from outside the view; true when taken.
    bool deliverKeyEvent(const QKeyEvent& event);

    /// Ends the left button's press under way as letting it go where the pointer was last seen would: a handle's drag
    /// becomes its step, a rubber band selects. The button, while it is still held and when it is let go, does
    /// nothing more.
    void endPress();

    /// Highlights the exercise's elements no more.
    void clearExerciseHighlight();
    /// The scene deletes the rubber band with its items.
    void forgetSelectionBox() { m_selectionBox = nullptr; }
    void forgetNewText() { m_newText = 0; }

    static PageGraphicsView::EffectLabelLookup& effectLabelLookup();

private:
    bool transformItemMousePressEvent(QGraphicsItem* item, QMouseEvent* event);
    bool elementMousePressEvent(ElementItem* item, QMouseEvent* event);
    bool effectMousePressEvent(QGraphicsItem* item, QMouseEvent* event);
    bool exerciseTipMousePressEvent(QGraphicsItem* item, QMouseEvent* event);
    bool exerciseTipMouseDoubleClickEvent(QGraphicsItem* item, QMouseEvent* event);
    /// The items under the pointer from the top, as far as the hover handling needs them.
    QList<QGraphicsItem*> hoveredItems(const QPoint& viewPos) const;
    bool hoverMove(QMouseEvent* event);
    bool panMove(QMouseEvent* event);
    /// The item under the press, passing over effect path editors that do not take the point; null when such an
    /// editor takes it.
    QGraphicsItem* pressTarget(const QPoint& viewPos, QGraphicsItem* top, bool& effectEditorTakes) const;
    ElementItem* topElementItem(const QPoint& viewPos) const;
    bool hitGroupItem(const QPoint& viewPos) const;
    bool isTransformItem(QGraphicsItem* item) const;
    void updateSelectionBox(const QPoint& viewPos);
    bool handleEditKey(const QKeyEvent& event);
    /// A letter typed while the text box that was just added empty is the one selected element puts the box in
    /// editing, which takes the letter and those that follow, as a box that is double-clicked does. True when it did.
    bool typeIntoNewText(const QKeyEvent& event);
    /// Space was let go: the arrow again, and presses select.
    void endHandMode();
    void trackPress(const QMouseEvent& event);
    /// Forgets a press whose release never reached the canvas: no rubber band, no mode, no item holding the mouse.
    void abandonPress();

    PageGraphicsView& m_view;
    CanvasDocument m_document;
    CanvasGrips& m_grips;
    CanvasClipboard& m_clipboard;
    SelectionBox* m_selectionBox = nullptr;
    bool m_mousePressed = false;
    // Only a group that was selected before the press lets a click through to its members.
    bool m_pressOnGrip = false;
    QPointF m_pressScenePos;
    MouseMode m_mouseMode = MouseMode::None;
    bool m_cloneDone = false;
    bool m_spacePressed = false;
    KeyHold m_space{Qt::Key_Space};
    QPoint m_lastPanPos;
    bool m_exerciseTipSelected = false;
    QList<Id> m_highlightedExerciseIds;
    // The left button's press: whether it is held, where the pointer was last seen, and whether endPress() let it go.
    bool m_leftHeld = false;
    QPoint m_lastViewPos;
    bool m_pressEnded = false;
    bool m_clipCancelledByPress = false;
    // The text box that was added last, while it is empty and no press on the canvas has come since; 0 for none.
    Id m_newText = 0;
};
