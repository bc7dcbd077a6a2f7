// The room that the editor's window gives the canvas is the same in every lesson while nothing below it shows anything:
// the sample, which has elements with states, and a lesson made from nothing, at the sizes of a teacher's screens; and
// the page keeps its zoom and place on the screen while the state strip shows the states of an element chosen.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/variables/states/state_edit_view.h"

#include <gtest/gtest.h>

namespace {

using namespace action_guard;

struct Room
{
    QSize canvas;
    int zoom = 0;
    int strip = 0;
};

// The window as a maximised one leaves it on screens of 1600 x 1000 and 1280 x 768.
const auto kScreens = testing::Values(QSize(1600, 940), QSize(1280, 708));

std::string screenName(const testing::TestParamInfo<QSize>& info)
{
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

class CanvasRoom : public SampleInEditor, public testing::WithParamInterface<QSize>
{
protected:
    Room measure()
    {
        view->editorView()->setAdaptiveScale();
        // Until the layout has given the panels their room, which it does on the turns after a change.
        for (int turn = 0; turn < 5; ++turn)
            test_support::drainEvents();
        return {canvasView().size(), view->editorView()->scale(), view->editorView()->stateStrip()->height()};
    }
};

// The sample gave the canvas 122 px less than a new lesson at 1600 x 1000 (a fitted zoom of 70 % against 83 %): the
// state strip kept an empty row for thumbnails on every page of a lesson that has states, whatever was chosen.
TEST_P(CanvasRoom, IsTheSameInTheSampleAndInANewLessonWhileNothingIsChosen)
{
    window.resize(GetParam());
    view->resize(GetParam());
    openSample();
    Room sample;
    for (const int pageId : {101, 103}) {
        show(pageId);
        clickBlank();
        const Room room = measure();
        if (pageId == 101)
            sample = room;
        EXPECT_EQ(room.canvas, sample.canvas) << pageId;
        EXPECT_EQ(room.zoom, sample.zoom) << pageId;
    }
    EXPECT_FALSE(view->editorView()->stateStrip()->hasThumbnailRoom());

    test_support::newWideCourseware(*view);
    ASSERT_NE(courseware().id(), kLesson);
    const Room made = measure();
    EXPECT_EQ(sample.canvas, made.canvas);
    EXPECT_EQ(sample.zoom, made.zoom);
    EXPECT_EQ(sample.strip, made.strip);
}

// Page 1.3's Hint, a text below the Cloud.
constexpr int kHint = 2026;

/// Where the canvas shows the page, and one element of it, on the screen.
struct Place
{
    int zoom = 0;
    QRect page;
    QPoint hint;
};

class CanvasPlace : public CanvasRoom
{
protected:
    StateEditView& strip() { return *view->editorView()->stateStrip(); }
    /// The sample in a window of the screen's size, on that page.
    void openOn(int pageId)
    {
        window.resize(GetParam());
        view->resize(GetParam());
        openSample();
        show(pageId);
    }
    QRect onScreen(const QRect& inViewport)
    {
        return QRect(canvas().viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }
    Place place()
    {
        const bool hasHint = canvasView().page()->id() == kCondensationPage;
        const QPoint hint = hasHint ? canvas().viewport()->mapToGlobal(middleOf(kHint)) : QPoint();
        return {view->editorView()->scale(), onScreen(canvas().pageContentRect()), hint};
    }
    /// Once the window has laid the strip out as it now is.
    void settled()
    {
        test_support::drainEvents();
        ASSERT_TRUE(test_support::spinUntil([&] { return strip().height() == strip().sizeHint().height(); }));
    }
    void clickAt(QPoint global, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(canvas().viewport(), Qt::LeftButton, modifiers, canvas().viewport()->mapFromGlobal(global));
    }
    void clickCloud()
    {
        choose(kCondensationPage, kCloud);
        settled();
    }
    /// Clicks the element of that page with states, which chooses the look that it shows.
    void choose(int pageId, int id)
    {
        QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, middleOf(id));
        const QList<Element*> looks = chosen();
        ASSERT_EQ(looks.size(), 1);
        ASSERT_EQ(looks[0]->stateParentElement(), &element(pageId, id));
        ASSERT_TRUE(test_support::spinUntil([&] { return strip().hasThumbnailRoom(); }));
    }
    /// The page's rectangle on the screen lies whole in what the canvas shows of it, clear of the strip.
    bool pageWholeInSight()
    {
        const QRect page = place().page;
        const QRect shown = onScreen(canvas().viewport()->rect());
        const QRect stripOnScreen(strip().mapToGlobal(QPoint(0, 0)), strip().size());
        return shown.contains(page) && !stripOnScreen.intersects(page);
    }
    void pressEditOrDone() { QTest::mouseClick(strip().toolBar()->editButton(), Qt::LeftButton); }
    /// Right-clicks the canvas there and closes the menu that opens, as the window system sends it: the menu opens on
    /// the press, and its loop takes the release, which the canvas never gets.
    void rightClickOpeningTheMenu(QPoint at)
    {
        const auto answering = test_support::answerNextMenu([](QMenu& menu) { menu.close(); });
        QTest::mousePress(canvas().viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas().viewport()->mapToGlobal(at));
        QApplication::sendEvent(canvas().viewport(), &event);
    }
    /// Once the canvas has given the strip the room that a state's edit takes.
    void clearOfTheStrip()
    {
        ASSERT_TRUE(test_support::spinUntil([&] {
            return canvasView().geometry().bottom() < strip().geometry().top();
        })) << "the canvas ends at "
            << canvasView().geometry().bottom() << ", the strip begins at " << strip().geometry().top();
    }
};

// Choosing the sample's Cloud, an element with states, gave its thumbnails their row by taking it from the canvas,
// whose page was fitted anew, smaller, and every element moved under the pointer: at 1600 x 1000 from 83 % to 70 %,
// the Hint from y 543 to 461 on the screen, so that a Ctrl+click aimed at the Hint landed on the empty page and left
// nothing chosen. The row now lies over the canvas's lower edge while the element is chosen; it takes its room while
// the element's states are edited, where the page is fitted whole above it.
TEST_P(CanvasPlace, ChoosingAnElementWithStatesLeavesThePageWhereItIs)
{
    openOn(kCondensationPage);
    clickBlank();
    measure();
    settled();
    const Place before = place();
    ASSERT_TRUE(pageWholeInSight());

    clickCloud();
    Place chosenPlace = place();
    EXPECT_EQ(chosenPlace.zoom, before.zoom);
    EXPECT_EQ(chosenPlace.page, before.page);
    EXPECT_EQ(chosenPlace.hint, before.hint);
    // The second click lands where it is aimed.
    clickAt(before.hint, Qt::ControlModifier);
    EXPECT_EQ(chosen().size(), 2);
    settled();
    EXPECT_EQ(place().page, before.page) << "the row goes with the states it showed";

    clickBlank();
    clickCloud();
    pressEditOrDone();
    ASSERT_TRUE(page(kCondensationPage).isEditState());
    clearOfTheStrip();
    EXPECT_TRUE(pageWholeInSight()) << "at " << place().zoom << " %, the page at " << place().page.y() << " to "
                                    << place().page.bottom() << ", the strip from "
                                    << strip().mapToGlobal(QPoint(0, 0)).y();
    const int editing = place().zoom;
    EXPECT_LT(editing, before.zoom) << "fitted to the room that the strip leaves";

    // Done gives the page its place back, with the element still chosen.
    pressEditOrDone();
    ASSERT_FALSE(page(kCondensationPage).isEditState());
    EXPECT_TRUE(test_support::spinUntil([&] { return place().zoom == before.zoom; })) << place().zoom;
    EXPECT_EQ(place().page, before.page);
    ASSERT_FALSE(chosen().isEmpty());
    clickBlank();
    settled();
    EXPECT_EQ(place().page, before.page);
    test_support::grab(window, QStringLiteral("canvas_place_%1").arg(GetParam().width()));
}

// An element whose thumbnails' row would cover it, as the labels at the foot of "Label the cycle", is not hidden: the
// row takes its room there, and the page is fitted above it.
TEST_P(CanvasPlace, TheRowTakesItsRoomWhereItWouldHideTheElementChosen)
{
    constexpr int kEvaporationLabel = 2057;
    openOn(kOrderPage);
    clickBlank();
    measure();
    settled();
    choose(kOrderPage, kEvaporationLabel);
    clearOfTheStrip();
    EXPECT_TRUE(pageWholeInSight());
}

// A right-click beside the Cloud unchose it and opened the canvas's menu, whose loop took the release: the strip kept
// its row, empty, over the canvas's lower edge, a blank band over the page until an element with states was chosen
// again. A press that opens a menu is no drag to keep still.
TEST_P(CanvasPlace, ARightClickThatUnchoosesTheElementGivesTheCanvasItsRowBack)
{
    openOn(kCondensationPage);
    clickBlank();
    measure();
    settled();
    const Place before = place();
    clickCloud();
    const QPoint blankTop = canvas().mapFromScene(1200, 30);
    rightClickOpeningTheMenu(blankTop);
    ASSERT_TRUE(chosen().isEmpty());
    EXPECT_TRUE(test_support::spinUntil([&] { return !strip().hasThumbnailRoom(); }));
    settled();
    EXPECT_EQ(place().page, before.page);
    EXPECT_TRUE(pageWholeInSight());
    QTest::mouseRelease(canvas().viewport(), Qt::RightButton, {}, blankTop);
}

// The release of a right-click that opens the canvas's menu goes to the menu, and the canvas held the press: the
// pointer's next moves drew a rubber band from the right-click, and the next click chose every element in it.
TEST_P(CanvasPlace, AClickAfterTheCanvasMenuChoosesWhatItLandsOnAlone)
{
    openOn(kCondensationPage);
    clickBlank();
    settled();
    const QPoint blankTop = canvas().mapFromScene(1200, 30);
    rightClickOpeningTheMenu(blankTop);
    // The window system tells of the button let go with the next move that it sends.
    const QPoint hint = middleOf(kHint);
    QMouseEvent move(QEvent::MouseMove, hint, canvas().viewport()->mapToGlobal(hint), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(canvas().viewport(), &move);
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, hint);
    const QList<Element*> picked = chosen();
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first()->id(), kHint);
}

// A zoom that the teacher picked stays the teacher's when an element with states is chosen and when its states are
// edited.
TEST_P(CanvasPlace, AZoomThatTheTeacherPickedStaysWithTheStateStrip)
{
    constexpr int kPicked = 40;
    openOn(kCondensationPage);
    view->editorView()->setScale(kPicked);
    clickBlank();
    settled();
    const Place before = place();
    ASSERT_EQ(before.zoom, kPicked);

    clickCloud();
    EXPECT_EQ(place().zoom, kPicked);
    EXPECT_EQ(place().page, before.page);
    pressEditOrDone();
    ASSERT_TRUE(page(kCondensationPage).isEditState());
    clearOfTheStrip();
    EXPECT_EQ(place().zoom, kPicked);
    EXPECT_TRUE(pageWholeInSight());
    pressEditOrDone();
    clickBlank();
    settled();
    EXPECT_EQ(place().zoom, kPicked);
}

INSTANTIATE_TEST_SUITE_P(OnScreens, CanvasPlace, kScreens, screenName);

INSTANTIATE_TEST_SUITE_P(OnScreens, CanvasRoom, kScreens, screenName);

} // namespace
