// The editor view opens the drag-and-drop exercise dialog to add and to edit the current layer's exercise, and
// records a confirmed dialog as one undo step.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/dynamic_panel_element.h"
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
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Runs a whole editor view over a fresh courseware, with button presses queued in advance for the
// modal dialogs it opens. A test queues an answer, triggers the dialog through the view, the
// canvas's signal or a mouse click, then compares the undo count, the layer's exercise and the tip
// on the canvas. The answer has to be queued first, since the dialog is modal and the call does
// not return to the test while it is open.
class DragDropExerciseOpener : public testing::Test
{
protected:
    // The tip and its pictures, as the editor has them at start.
    static void SetUpTestSuite()
    {
        exercise_components::registerAll();
        ASSERT_TRUE(useEditorStyle());
    }

    DragDropExerciseOpener()
    {
        // Has to come first: page and layer point into the courseware that this puts in the view.
        test_support::newWideCourseware(view);
        page = view.currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
        layer = page->selectionModel()->currentLayerToEdit();
    }

    void insertExercise() { view.editorView()->addElement(QStringLiteral("widget"), QStringLiteral("dragdropWidget")); }
    // Looked up afresh at each call, as the tip comes and goes with the exercise; null when the
    // layer has no item in the scene or the item has no tip.
    QGraphicsItem* tip() const
    {
        LayerItem* item = view.editorView()->currentPageEdit()->scene()->layerItem(layer);
        return item ? item->dragDropExerciseTip() : nullptr;
    }

    // Members are built from the top down and destroyed in reverse, so the undo stack and the
    // answers are there before the view and outlive it.
    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
    Page* page = nullptr;
    Layer* layer = nullptr;
};

TEST_F(DragDropExerciseOpener, AConfirmedDialogIsOneUndoStepAndACancelledOneChangesNothing)
{
    // Counts below are relative to this, so steps left by the setup do not matter.
    const int before = stack.stack().count();
    answers.press(QStringLiteral("cancel"));
    insertExercise();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_FALSE(layer->containsExercise());
    EXPECT_EQ(stack.stack().count(), before);

    answers.press(QStringLiteral("confirm"));
    insertExercise();
    EXPECT_EQ(answers.titles().last(), QStringLiteral("New Drag-and-Drop Exercise"));
    ASSERT_EQ(stack.stack().count(), before + 1);
    EXPECT_EQ(layer->exercise().questions.size(), 4u);
    EXPECT_TRUE(page->model()->IsProhibitSkipPage()) << "added with questions";
    EXPECT_TRUE(tip());

    // A second exercise is refused; the canvas's request edits the one there.
    insertExercise();
    // No answer is queued for this attempt; the count staying at one step shows the refusal.
    EXPECT_EQ(stack.stack().count(), before + 1);
    answers.press(QStringLiteral("confirm"));
    emit view.editorView()->currentPageEdit()->dragDropExerciseEditRequested(layer);
    EXPECT_EQ(answers.titles().last(), QStringLiteral("Edit Drag-and-Drop Exercise"));
    // Confirming without a change still records a step: one for adding, one for editing.
    EXPECT_EQ(stack.stack().count(), before + 2);

    // A double click on the tip edits it as well.
    view.resize(1600, 1000);
    ASSERT_TRUE(test_support::showAndActivate(view));
    PageGraphicsView& canvas = *view.editorView()->currentPageEdit()->view();
    // The tip's centre goes from scene to viewport coordinates, where the click is sent; the two
    // checks after it make sure that the click can reach the tip.
    const QPoint onTip = canvas.mapFromScene(tip()->sceneBoundingRect().center());
    ASSERT_TRUE(canvas.viewport()->rect().contains(onTip)) << onTip.x() << ", " << onTip.y();
    ASSERT_EQ(canvas.itemAt(onTip), tip()) << "the tip lies above the layers";
    answers.press(QStringLiteral("cancel"));
    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, onTip);
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
    EXPECT_EQ(answers.titles().last(), QStringLiteral("Edit Drag-and-Drop Exercise"));
    EXPECT_EQ(stack.stack().count(), before + 2) << "cancelled";

    // The first undo takes back the confirmed edit, the second the adding; the cancelled dialog
    // left no step between them.
    stack.stack().undo();
    stack.stack().undo();
    EXPECT_FALSE(layer->containsExercise());
    EXPECT_FALSE(tip());
}

TEST_F(DragDropExerciseOpener, AnExerciseAddedWhileAPanelPageIsInFrontGoesToTheStoryPage)
{
    EditorView& editor = *view.editorView();
    editor.addElement(QStringLiteral("dynamicPanel"), {});
    ASSERT_EQ(layer->elements().size(), 1);
    // The cast relies on the panel just added being the layer's only element.
    auto* panel = static_cast<DynamicPanelElement*>(layer->elements().first());
    Page* panelPage = panel->panelPage(0);
    editor.editElementPage(panel, panelPage);
    // Without the panel page in front, the checks at the end would prove nothing.
    ASSERT_EQ(editor.editingPage(), panelPage);

    answers.press(QStringLiteral("confirm"));
    editor.addDragDropExercise();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(layer->containsExercise());
    EXPECT_FALSE(panelPage->selectionModel()->currentLayer()->containsExercise());
}

} // namespace
