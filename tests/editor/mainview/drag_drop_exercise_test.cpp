// The editor view opens the drag-and-drop exercise dialog to add and to edit the current layer's exercise, and
// records a confirmed dialog as one undo step.

#include "editor/canvas/page_edit.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/exercises/exercise_components.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/undo/undo_stack.h"
#include "model/page.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/qt/event_loop.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class DragDropExerciseOpener : public testing::Test
{
protected:
    // The tip, as the editor gives it to every canvas at start.
    static void SetUpTestSuite() { exercise_components::registerAll(); }

    DragDropExerciseOpener()
    {
        test_support::newWideCourseware(view);
        page = view.currentCourseware()->storyAt(0)->findPageAt(0);
        layer = page->selectionModel()->currentLayer();
    }

    void insertExercise() { view.editorView()->addElement(QStringLiteral("widget"), QStringLiteral("dragdropWidget")); }
    QGraphicsItem* tip() const
    {
        LayerItem* item = view.editorView()->currentPageEdit()->scene()->layerItem(layer);
        return item ? item->dragDropExerciseTip() : nullptr;
    }

    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
    Page* page = nullptr;
    Layer* layer = nullptr;
};

TEST_F(DragDropExerciseOpener, AConfirmedDialogIsOneUndoStepAndACancelledOneChangesNothing)
{
    ASSERT_TRUE(EditorView::hasDragDropEditor());
    const int before = stack.stack().count();
    answers.press(QStringLiteral("cancel"));
    insertExercise();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_FALSE(layer->containsExercise());
    EXPECT_EQ(stack.stack().count(), before);

    answers.press(QStringLiteral("confirm"));
    insertExercise();
    EXPECT_EQ(answers.titles().last(), QStringLiteral("add drag drop exercise"));
    ASSERT_EQ(stack.stack().count(), before + 1);
    EXPECT_EQ(layer->exercise().questions.size(), 4u);
    EXPECT_TRUE(page->model()->IsProhibitSkipPage()) << "added with questions";
    EXPECT_TRUE(tip());

    // A second exercise is refused; the canvas's request edits the one there.
    insertExercise();
    EXPECT_EQ(stack.stack().count(), before + 1);
    answers.press(QStringLiteral("confirm"));
    emit view.editorView()->currentPageEdit()->dragDropExerciseEditRequested(layer);
    EXPECT_EQ(answers.titles().last(), QStringLiteral("edit drag drop exercise"));
    EXPECT_EQ(stack.stack().count(), before + 2);

    stack.stack().undo();
    stack.stack().undo();
    EXPECT_FALSE(layer->containsExercise());
    EXPECT_FALSE(tip());
}

} // namespace
