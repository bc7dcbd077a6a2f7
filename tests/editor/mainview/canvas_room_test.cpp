// The room that the editor's window gives the canvas is the same in every lesson while nothing below it shows anything:
// the sample, which has elements with states, and a lesson made from nothing, at the sizes of a teacher's screens.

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

// The window as a maximised one leaves it on screens of 1600 x 1000 and 1280 x 768.
INSTANTIATE_TEST_SUITE_P(OnScreens, CanvasRoom, testing::Values(QSize(1600, 940), QSize(1280, 708)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
