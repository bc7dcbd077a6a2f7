#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/undo/undo_stack.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Element;
class ElementItem;
class Layer;
class Page;
class PageEdit;
class PageGraphicsView;
class State;

namespace canvas_test {

/// Opens the courseware of CanvasFixture, below, into `courseware`, with no view.
void openFixtureCourseware(Courseware& courseware);

/// A courseware of 1280 x 720 with one story page (11) on which the canvas tests work, shown at 50 percent in a page
/// editor in a plain window, with its own undo stack. The base layer 201 holds, at page coordinates:
///
///     rectangle 101 at (100, 100) 200 x 100          rectangle 102 at (500, 100) 200 x 100
///     group 104 of the rectangles 105 at (100, 400) 100 x 60 and 106 at (300, 440) 100 x 60
///     locked rectangle 107 at (800, 100) 100 x 100   line 108 from (800, 400) to (1000, 500)
///     star 109 at (1000, 100) 120 x 120          picture 110 at (600, 620) 80 x 60, of the resource "pic-1"
///     text 113 at (100, 260) 300 x 60, "Hello"     radio buttons 114 at (100, 640) and 115 at (250, 640), 100 x 40
///     dynamic panel 111 at (900, 620) 200 x 80, whose one state shows page 31 with the rectangle 112 at (10, 10)
///
/// A second, empty story page 12 has the layer 203 and a primary video of 5 seconds. A third, page 13, holds on its
/// layer 205 the arrow 116 at (100, 100) 200 x 100 with its head point at (140, 70), and the bracket 117 at (400, 100)
/// 40 x 200 with its points at (0, 20) and (0, 100), each point in the element's own coordinates. The document counts
/// as unmodified once made.
class CanvasFixture
{
public:
    CanvasFixture();
    /// Shows the page `pageId` of the courseware that `open` opens, in place of the fixture's own.
    CanvasFixture(const std::function<void(Courseware&)>& open, int pageId);
    ~CanvasFixture();

    Courseware& courseware() { return *m_courseware; }
    QUndoStack& stack() { return m_undo.stack(); }
    Page& page(int id = 11);
    Layer& layer(int pageId = 11);
    Element& element(int id, int pageId = 11);
    ElementItem* item(int id);
    PageEdit& edit() { return *m_edit; }
    PageGraphicsView& view();
    QWidget& window() { return m_window; }

    /// The viewport position of a page point.
    QPoint viewPos(const QPointF& pagePos);
    /// The page's editor XML as the writer stores it now.
    QString savedXml();

    // Real mouse events on the viewport, at page coordinates.
    void click(const QPointF& pagePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(const QPointF& pagePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton);
    void move(const QPointF& pagePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              Qt::MouseButtons buttons = Qt::LeftButton);
    void release(const QPointF& pagePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton);
    /// A press, steps of moves and a release.
    void drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 8);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
    void keyRelease(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);

    /// Selects elements of the current layer, as the lists do.
    void select(std::initializer_list<int> ids);

private:
    undo_stack::Scoped m_undo;
    std::unique_ptr<Courseware> m_courseware = std::make_unique<Courseware>();
    QWidget m_window;
    PageEdit* m_edit = nullptr;
};

/// Chooses the element and gives it the states "normal" and "hover" as the state strip's Edit and Add buttons do;
/// answers "hover", which is being edited then, or null.
State* editHoverState(CanvasFixture& canvas, int elementId);

} // namespace canvas_test
