/*
 * Drives the canvas with mouse and key events and checks what ends up selected, which grips show
 * and which mode the view is in. The selection tests cover clicks, the rubber band, groups, locked
 * elements and the hand that a held space bar brings. The mode tests double-click elements to edit
 * a text, clip a picture or ask for a panel's editor. Many of them also compare the undo count and
 * the saved XML, since a gesture that changes nothing must leave no step behind.
 */
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/element/element_item.h"
#include "editor/undo/states/state_commands.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

QList<int> selectedIds(CanvasFixture& canvas)
{
    QList<int> ids;
    for (const Element* element : canvas.layer().selectionModel()->selectedElements())
        ids.append(element->id());
    // Sorted, because callers compare with a fixed list and the order of selecting must not
    // matter.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Counts the grips that have a target. The view can list a grip without one, so the length of the
// list would not tell how many are shown.
int shownGrips(const PageGraphicsView& view)
{
    int count = 0;
    for (const TransformGrip* grip : view.transformGrips())
        count += grip->target() ? 1 : 0;
    return count;
}

TEST(CanvasSelection, ClickSelectsAndCtrlClickAddsAndRemoves)
{
    CanvasFixture canvas;
    canvas.click({150, 150});
    EXPECT_EQ(selectedIds(canvas), QList<int>({101}));
    EXPECT_EQ(shownGrips(canvas.view()), 1);
    test_support::grab(canvas.window(), "canvas_one_selected");

    canvas.click({550, 150}, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(canvas), QList<int>({101, 102}));
    EXPECT_EQ(shownGrips(canvas.view()), 2);

    // The same Ctrl+click a second time takes 102 out again and leaves 101 selected.
    canvas.click({550, 150}, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(canvas), QList<int>({101}));

    // A plain click on a bare part of the page clears the selection, and the grips go with it.
    canvas.click({500, 560});
    EXPECT_TRUE(selectedIds(canvas).isEmpty());
    EXPECT_EQ(shownGrips(canvas.view()), 0);
}

TEST(CanvasSelection, SelectAllWhileAStateIsEditedTakesTheStatesOwnElements)
{
    CanvasFixture canvas;
    Element& box = canvas.element(101);
    auto* start = new undo_cmds::AddNormalStateCommand(&box);
    start->add();
    canvas.stack().push(start);
    // Kept to be compared by pointer after the key, which shows that the same state is still being
    // edited and not a new one.
    const State* normal = canvas.page().currentEditState();
    ASSERT_NE(normal, nullptr);

    canvas.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(canvas.page().currentEditState(), normal) << "the edit goes on";
    QList<int> members;
    for (const Element* element : normal->elementList())
        members.append(element->id());
    // Both sides are compared in order of id, as selectedIds sorts its own list.
    std::sort(members.begin(), members.end());
    EXPECT_EQ(selectedIds(canvas), members) << "the page's other elements stay out of the edit";
}

TEST(CanvasSelection, LockedElementIsBackground)
{
    CanvasFixture canvas;
    canvas.select({101});
    // The click has no modifier and lands on the locked element; it clears the selection of 101
    // just as a click on the bare page would.
    canvas.click({850, 150});
    EXPECT_TRUE(selectedIds(canvas).isEmpty());

    // Selected through the lists, a locked element gets no grip.
    canvas.select({107});
    EXPECT_EQ(shownGrips(canvas.view()), 0);
}

TEST(CanvasSelection, RubberBandSelectsWholeGroupsAndSkipsLocked)
{
    CanvasFixture canvas;
    QList<int> expected{101, 102, 108, 109, 113};
    // The group is expected only where the canvas has an item for it. Its children 105 and 106 are
    // never expected, since the band takes the group as a whole, nor is the locked 107.
    if (canvas.item(104))
        expected.insert(2, 104);
    canvas.press({50, 50});
    // The band is drawn in two moves, so it has already begun when the second one stretches it to
    // its final corner.
    canvas.move({300, 300});
    canvas.move({1200, 600});
    test_support::grab(canvas.window(), "canvas_rubber_band");
    canvas.release({1200, 600});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selectedIds(canvas), expected);
}

TEST(CanvasSelection, ClickOnSelectedGroupSelectsTheChildUnderThePointer)
{
    CanvasFixture canvas;
    if (!canvas.item(104))
        GTEST_SKIP() << "groups have no canvas item yet";
    canvas.click({150, 430});
    EXPECT_EQ(selectedIds(canvas), QList<int>({104}));
    // The same spot gives another answer now: the first click chose group 104, and with the group
    // selected the click goes through to its child 105.
    canvas.click({150, 430});
    EXPECT_EQ(selectedIds(canvas), QList<int>({105}));
}

TEST(CanvasSelection, SpaceHeldPansAndReleasingRestoresTheArrow)
{
    CanvasFixture canvas;
    PageGraphicsView& view = canvas.view();
    canvas.select({101});
    canvas.key(Qt::Key_Space);
    // Marked as a repeat, so it must not end or restart the hand mode that the first press began.
    canvas.key(Qt::Key_Space, Qt::NoModifier, true);
    // X11 sends a release with each repeated press.
    canvas.keyRelease(Qt::Key_Space, Qt::NoModifier, true);
    ASSERT_TRUE(view.isHandMode());
    EXPECT_TRUE(selectedIds(canvas).isEmpty());
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::OpenHandCursor);

    // Panning by hand widens the scene's rectangle evenly on both sides, so the width grows while
    // the centre keeps its x to within half a unit.
    const QRectF before = view.scene()->sceneRect();
    canvas.press({600, 300});
    canvas.move({500, 250});
    canvas.release({500, 250});
    const QRectF after = view.scene()->sceneRect();
    EXPECT_GT(after.width(), before.width());
    EXPECT_NEAR(after.center().x(), before.center().x(), 0.5);
    EXPECT_TRUE(selectedIds(canvas).isEmpty());

    canvas.keyRelease(Qt::Key_Space);
    EXPECT_TRUE(view.isHandMode()) << "a release is a repeat's until no press follows it";
    // The hand ends from the event loop, once no further press has come, so the test has to run
    // the loop before it looks at the cursor.
    EXPECT_TRUE(test_support::spinUntil([&] { return !view.isHandMode(); }));
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

void sendSpace(QWidget& to, QEvent::Type type, ulong time, bool autoRepeat = false)
{
    // The time stamp is set by hand because the view is to tell a repeat from a real release
    // without relying on autoRepeat, which is false by default here. sendEvent delivers at once,
    // so the event can live on the stack.
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    event.setTimestamp(time);
    QApplication::sendEvent(&to, &event);
}

// Space as X11 delivers it held down: a press, then for each repeat a release and a press with one time stamp, which
// Qt often fails to mark as a repeat.
void holdSpace(QWidget& to, ulong time = 1000)
{
    sendSpace(to, QEvent::KeyPress, time);
    // From 1000 this gives pairs at 1500, 1540, 1580, 1620 and 1660. The last event is a press, so
    // the key still counts as held and the caller must send the final release.
    for (ulong repeat = time + 500; repeat < time + 700; repeat += 40) {
        sendSpace(to, QEvent::KeyRelease, repeat);
        sendSpace(to, QEvent::KeyPress, repeat);
    }
}

TEST(CanvasSelection, SpaceHeldOnASelectedTextTypesNothingIntoIt)
{
    CanvasFixture canvas;
    ElementItem* text = canvas.item(113);
    ASSERT_TRUE(text);
    ASSERT_TRUE(test_support::showAndActivate(canvas.window()));
    const QString before = canvas.savedXml();
    canvas.click({200, 290});
    ASSERT_EQ(selectedIds(canvas), QList<int>({113}));
    // Mode 1 follows a single click on the text; editing in place would be mode 2.
    ASSERT_EQ(canvas.element(113).currentMode(), 1);

    holdSpace(canvas.view());
    // The cast is unchecked, so 113 has to be a text element.
    QTextEdit* edit = static_cast<ElementTextItem*>(text)->edit();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Hello")) << "a text that is not being edited takes no key";
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(canvas.view().isHandMode());
    // Drags from the text itself: were the hand not in charge, this would carry the text 100 units
    // to the left, from x = 100 to 0.
    canvas.drag({200, 290}, {100, 290});
    // Later than the last repeat at 1660 and followed by no press, so it counts as the real
    // release.
    sendSpace(canvas.view(), QEvent::KeyRelease, 2000);
    EXPECT_TRUE(test_support::spinUntil([&] { return !canvas.view().isHandMode(); }));

    EXPECT_EQ(canvas.element(113).x(), 100);
    EXPECT_EQ(canvas.element(113).currentMode(), 0);
    EXPECT_EQ(canvas.stack().count(), 0);
    EXPECT_FALSE(canvas.courseware().isModified());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole documents.
    EXPECT_TRUE(canvas.savedXml() == before);
}

// Space held while a drag of the selection goes on: the hand comes only with the next press, and the move ends as
// one step that undo takes back whole.
TEST(CanvasSelection, SpaceHeldDuringAMoveLeavesTheMoveOneStep)
{
    CanvasFixture canvas;
    ASSERT_TRUE(test_support::showAndActivate(canvas.window()));
    const QString before = canvas.savedXml();
    canvas.click({150, 150});
    ASSERT_EQ(selectedIds(canvas), QList<int>({101}));

    // The pointer travels 100 units in all, half of the drag before the space bar and half after
    // it, so the element must go from x = 100 to 200 as if no key had been touched.
    canvas.press({150, 150});
    canvas.move({170, 150});
    canvas.move({190, 150});
    holdSpace(canvas.view());
    canvas.move({230, 150});
    canvas.move({250, 150});
    canvas.release({250, 150});
    EXPECT_EQ(canvas.element(101).x(), 200);
    // The button is up again, but the presses that came during the drag have not switched the hand
    // on.
    EXPECT_FALSE(canvas.view().isHandMode());
    // One more pair with a common time stamp, as the key still held would send it. Its press comes
    // with no drag going on and so starts the hand.
    sendSpace(canvas.view(), QEvent::KeyRelease, 1900);
    sendSpace(canvas.view(), QEvent::KeyPress, 1900);
    EXPECT_TRUE(canvas.view().isHandMode()) << "the next repeat brings the hand";
    sendSpace(canvas.view(), QEvent::KeyRelease, 2000);
    EXPECT_TRUE(test_support::spinUntil([&] { return !canvas.view().isHandMode(); }));

    ASSERT_EQ(canvas.stack().count(), 1);
    canvas.stack().undo();
    EXPECT_EQ(canvas.element(101).x(), 100);
    EXPECT_TRUE(canvas.savedXml() == before);

    // The next move is a step of its own.
    canvas.click({150, 150});
    // Were this move merged with the earlier one, or its start taken from there, the undo would
    // not end at x = 100 again.
    canvas.drag({150, 150}, {160, 170});
    EXPECT_EQ(canvas.element(101).x(), 110);
    canvas.stack().undo();
    EXPECT_EQ(canvas.element(101).x(), 100);
    EXPECT_TRUE(canvas.savedXml() == before);
}

} // namespace

namespace {

TEST(CanvasModes, DoubleClickingATextEditsItInPlaceUntilAClickElsewhere)
{
    CanvasFixture canvas;
    ASSERT_TRUE(canvas.item(113));
    // One double-click puts the text into mode 2 and makes its item the view's editing item.
    QTest::mouseDClick(canvas.view().viewport(), Qt::LeftButton, {}, canvas.viewPos({200, 290}));
    ASSERT_EQ(canvas.view().editingItem(), canvas.item(113));
    EXPECT_EQ(canvas.element(113).currentMode(), 2);
    test_support::grab(canvas.window(), "canvas_text_editing");
    // The arrows go to the text while it edits.
    canvas.key(Qt::Key_Right);
    EXPECT_EQ(canvas.element(113).x(), 100);
    EXPECT_EQ(canvas.stack().count(), 0);
    // The click outside ends the editing and puts the element back to mode 0, that is, not even
    // selected as after a single click.
    canvas.click({700, 500});
    EXPECT_FALSE(canvas.view().isEditing());
    EXPECT_EQ(canvas.element(113).currentMode(), 0);
}

TEST(CanvasModes, DoubleClickingAPictureStartsARectangleClip)
{
    CanvasFixture canvas;
    ASSERT_TRUE(canvas.item(110));
    QTest::mouseDClick(canvas.view().viewport(), Qt::LeftButton, {}, canvas.viewPos({640, 650}));
    auto* image = static_cast<ImageElement*>(&canvas.element(110));
    EXPECT_EQ(image->clippingShape(), PageGraphicsView::kRectangleClip);
    EXPECT_TRUE(image->isClipping());
    // Answers true because a clip was open; the picture then leaves its clipping state.
    EXPECT_TRUE(canvas.view().cancelClip());
    EXPECT_FALSE(image->isClipping());
}

// As the window system delivers it: QTest's double-click alone is a lone event, after which the scene keeps waiting
// for its release.
void doubleClick(CanvasFixture& canvas, const QPointF& pagePos)
{
    // The full sequence is a click, a press, the double-click and a release. The last release
    // matters: without it the scene would go on holding the mouse, and the next press would not
    // start afresh.
    canvas.click(pagePos);
    canvas.press(pagePos);
    QTest::mouseDClick(canvas.view().viewport(), Qt::LeftButton, {}, canvas.viewPos(pagePos));
    canvas.release(pagePos);
}

// The clip frame is the picture's own until a handle moves: leaving it untouched changes nothing.
TEST(CanvasModes, ClippingAPictureAndLeavingTheFrameUntouchedChangesNothing)
{
    // One way to leave the frame: where to press and with which button. A right press ends the
    // clip on the picture as well as off it, a left one is tried on the bare page.
    struct Leave
    {
        const char* how;
        QPointF at;
        Qt::MouseButton button;
    };
    const Leave leaves[] = {
        {"a right-click on the picture", {640, 650}, Qt::RightButton},
        {"a right-click on the page", {700, 500}, Qt::RightButton},
        {"a click on the page", {700, 500}, Qt::LeftButton},
    };
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.how);
        CanvasFixture canvas;
        const QString before = canvas.savedXml();
        doubleClick(canvas, {640, 650});
        const auto* image = static_cast<const ImageElement*>(&canvas.element(110));
        ASSERT_TRUE(image->isClipping());
        // The flag is checked while the frame is open and again after it is left, so that neither
        // moment marks the document as modified.
        EXPECT_FALSE(canvas.courseware().isModified()) << "showing the frame is no edit";
        canvas.press(leave.at, {}, leave.button);
        canvas.release(leave.at, {}, leave.button);
        EXPECT_FALSE(image->isClipping());
        EXPECT_FALSE(canvas.courseware().isModified());
        EXPECT_EQ(canvas.stack().count(), 0);
        EXPECT_TRUE(canvas.savedXml() == before);
    }
}

// A right press cancels the clip, and the menu that the same click asks for answers it by clearing the selection.
TEST(CanvasModes, ARightClickThatCancelsAClipOpensNoMenu)
{
    CanvasFixture canvas;
    // A right click as X gives it: the press, then the menu it asks for, which runs modally and is closed when shown.
    const auto rightClickShowsAMenu = [&canvas](const QPointF& at) {
        // Context object of the timer: when the lambda returns, closer is destroyed and a timer
        // still pending is dropped with it, so it can never write to the dead local shown.
        QObject closer;
        bool shown = false;
        // Fires inside the menu's own event loop, closes the menu and so lets showContextMenu
        // return. If no menu opens, the call returns before the 200 ms are over and shown stays
        // false.
        QTimer::singleShot(200, &closer, [&shown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            }
        });
        canvas.press(at, {}, Qt::RightButton);
        canvas.view().showContextMenu();
        canvas.release(at, {}, Qt::RightButton);
        return shown;
    };
    doubleClick(canvas, {640, 650});
    const auto* image = static_cast<const ImageElement*>(&canvas.element(110));
    ASSERT_TRUE(image->isClipping());
    // The press cancels the clip, and the request that follows it has to be swallowed, leaving the
    // selection empty.
    EXPECT_FALSE(rightClickShowsAMenu({640, 650}));
    EXPECT_FALSE(image->isClipping());
    EXPECT_TRUE(canvas.layer().selectionModel()->selectedElements().isEmpty());

    EXPECT_TRUE(rightClickShowsAMenu({700, 500})) << "with no clip open, a right click opens the menu";
}

TEST(CanvasModes, AnAppliedClipIsOneStepThatUndoesToTheSavedPicture)
{
    CanvasFixture canvas;
    // A save drops the record of the cut picture once nothing uses it.
    const auto saved = [&canvas] {
        canvas.courseware().resourceManager()->clean({});
        return canvas.savedXml();
    };
    // The first document goes through the same cleaning as the later ones, so the comparisons see
    // the clip and not a leftover resource.
    const QString before = saved();
    doubleClick(canvas, {640, 650});
    ASSERT_TRUE(static_cast<const ImageElement&>(canvas.element(110)).isClipping());
    // The frame's top-left handle, inside its corner, pulled in by 20 units each way.
    canvas.drag({605, 625}, {625, 645});
    EXPECT_EQ(canvas.stack().count(), 0) << "the clip is applied when the frame is left";
    // Leaving the frame by a click on the page is what pushes the step.
    canvas.click({700, 500});
    ASSERT_EQ(canvas.stack().count(), 1);
    EXPECT_TRUE(canvas.courseware().isModified());
    EXPECT_EQ(canvas.element(110).x(), 620);
    EXPECT_EQ(canvas.element(110).width(), 60);
    const QString clipped = saved();
    EXPECT_FALSE(clipped == before);

    canvas.stack().undo();
    EXPECT_TRUE(saved() == before);
    EXPECT_FALSE(canvas.courseware().isModified()) << "undo gives back the saved document";
    // Redo must rebuild the clipped picture even though saved() has cleaned the resources since
    // the undo.
    canvas.stack().redo();
    EXPECT_TRUE(saved() == clipped);
    EXPECT_TRUE(canvas.courseware().isModified());
}

TEST(CanvasModes, DoubleClickingADynamicPanelAsksTheHostForItsEditor)
{
    CanvasFixture canvas;
    QList<Element*> requests;
    QObject::connect(&canvas.edit(), &PageEdit::dynamicPanelEditorRequested,
                     [&requests](Element* element) { requests.append(element); });
    QTest::mouseDClick(canvas.view().viewport(), Qt::LeftButton, {}, canvas.viewPos({1000, 660}));
    // The request is queued, so that the double-click has ended before a modal editor runs.
    EXPECT_TRUE(requests.isEmpty());
    // Runs the event loop so that the queued signal arrives; the next check also makes sure that
    // it came once and for element 111.
    ASSERT_TRUE(test_support::spinUntil([&requests] { return !requests.isEmpty(); }));
    EXPECT_EQ(requests, QList<Element*>{&canvas.element(111)});
    EXPECT_FALSE(canvas.view().isEditing());
}

} // namespace
