// Ctrl+Z pressed while a handle of the canvas is still dragged, with mouse and key events in the editor's whole view.
// The step before the drag would take away what the handle belongs to (the shape that was just added, the move that
// was just given to it), so the drag must not outlive the undo.

#include "editor/canvas/grips/rotation_item.h"
#include "editor/canvas/grips/size_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/grips/transform_item.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/effects/edit/line_move_effect_edit_item.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "editor/items/scene/layer_item.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/undo/effects/add_effects_command.h"
#include "editor/undo/undo_stack.h"
#include "model/effects/effect.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/mainview/without_thumbnails.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

class UndoDuringDrag : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    UndoDuringDrag()
    {
        ElementEffectItems::install();
        window.resize(1400, 860);
        view = new EditorMainView(&window);
        view->resize(window.size());
        test_support::newWideCourseware(*view);
        EXPECT_TRUE(test_support::showAndActivate(window));
        page = view->currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
        layer = page->selectionModel()->currentLayer();
    }
    ~UndoDuringDrag() override { ElementComponent::setEffectPartsMaker({}); }

    PageGraphicsView& canvas() const { return *view->editorView()->currentPageEdit()->view(); }
    QPoint viewPos(const QPointF& scenePos) const { return canvas().mapFromScene(scenePos); }
    /// A shape added as the tool bar adds one: a step of its own, after which it is selected with its grip.
    Element* addShape()
    {
        view->editorView()->addElement(QStringLiteral("rect"), {});
        test_support::drainEvents();
        const QList<Element*> selected = layer->selectionModel()->selectedElementsToEdit();
        return selected.size() == 1 ? selected.first() : nullptr;
    }
    TransformItem* frameOf(Element* element) const
    {
        ElementItem* item = canvas().currentLayerItem()->elementItem(element->id());
        TransformGrip* grip = item ? canvas().getTransformGrip(item) : nullptr;
        return grip ? dynamic_cast<TransformItem*>(grip->transformItem()) : nullptr;
    }
    void press(const QPointF& scenePos)
    {
        QTest::mousePress(canvas().viewport(), Qt::LeftButton, {}, viewPos(scenePos));
    }
    void move(const QPointF& scenePos)
    {
        // QTest::mouseMove sends no buttons, which a drag needs.
        QMouseEvent event(QEvent::MouseMove, viewPos(scenePos), canvas().viewport()->mapToGlobal(viewPos(scenePos)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas().viewport(), &event);
    }
    void release(const QPointF& scenePos)
    {
        QTest::mouseRelease(canvas().viewport(), Qt::LeftButton, {}, viewPos(scenePos));
    }
    /// The document less the page's thumbnail, which the page view retakes a while after each change. The page holds
    /// no other picture.
    QString xml() const
    {
        return test_support::withoutThumbnails(courseware_util::toEditorXml(*view->currentCourseware()));
    }

    undo_stack::Scoped undo;
    QWidget window;
    EditorMainView* view = nullptr;
    Page* page = nullptr;
    const Layer* layer = nullptr;
};

} // namespace

TEST_F(UndoDuringDrag, EndsTheDragAsItsStepAndTakesThatBack)
{
    // Each handle is pressed and dragged; Ctrl+Z comes before the button is let go, and the pointer goes on moving.
    // The drag ends there as its own step, which the undo takes back: the shape and its effect stay, as they were
    // before the drag, redo gives the drag back, and neither the moves after the key nor the release change anything.
    struct Case
    {
        const char* name;
        /// Answers the scene point to press, once the handle shows.
        std::function<QPointF(Element&)> handle;
        QPointF drag;
    };
    const std::vector<Case> cases = {
        {"a resize grip", [this](Element& shape) { return frameOf(&shape)->sizeHandle(4)->scenePos(); }, {80, 40}},
        {"the rotation grip",
         [this](Element& shape) { return frameOf(&shape)->rotationHandle()->scenePos(); },
         {160, 120}},
        {"a move's end",
         [this](Element& shape) {
             // A move given to the shape, as its own step, and chosen in the effect list so that its end shows.
             auto* model = new ztc::Effect(ztc::Effect::GenNewId());
             model->type = ztc::EffectType::Emphasis;
             model->effectValue = ztc::EffectActionType::Move;
             model->moveType = ztc::EffectMoveType::Line;
             model->duration = 1000;
             model->AddPoint(LineMoveEffectEditItem::kDefaultEnd.x(), LineMoveEffectEditItem::kDefaultEnd.y());
             const int id = model->id;
             undo.stack().push(new undo_cmds::AddEffectsCommand(page, {&shape}, {model}));
             EffectManager& effects = *page->effectManager();
             Effect* move =
                 effects.groupCount() > 0 ? effects.groupAt(effects.groupCount() - 1)->effectById(id) : nullptr;
             EXPECT_NE(move, nullptr);
             page->selectionModel()->selectEffects({move});
             test_support::drainEvents();
             ElementComponent* component = canvas().currentLayerItem()->elementComponent(&shape);
             auto* end = dynamic_cast<LineMoveEffectEditItem*>(component->effectParts()->editItem());
             EXPECT_NE(end, nullptr);
             const QRect box = shape.rect();
             return end ? end->pos() + QPointF(box.width() / 2.0, box.height() / 2.0) : QPointF();
         },
         {60, 50}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Element* shape = addShape();
        ASSERT_NE(shape, nullptr);
        const Id shapeId = shape->id();
        const QPointF from = each.handle(*shape);
        const int steps = undo.stack().count();
        const QString before = xml();

        press(from);
        for (int step = 1; step <= 4; ++step)
            move(from + each.drag * step / 4);
        const QString dragged = xml();
        ASSERT_NE(dragged, before) << "the drag changed nothing";
        QTest::keyClick(canvas().viewport(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(xml(), before) << "the drag is taken back";
        move(from + each.drag * 2);
        release(from + each.drag * 2);
        test_support::drainEvents();

        EXPECT_NE(page->elementById(shapeId), nullptr) << "the shape stays";
        EXPECT_EQ(xml(), before);
        EXPECT_EQ(undo.stack().count(), steps + 1) << "the drag is one step";
        EXPECT_EQ(undo.stack().index(), steps);
        undo.stack().redo();
        EXPECT_EQ(xml(), dragged);
        undo.stack().undo();
        EXPECT_EQ(xml(), before);
    }
}
