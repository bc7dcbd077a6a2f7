/*
 * Plays mouse gestures on the edit items of a selected effect (the ghost of a line or curve move,
 * the points of a free path, the letter handles) and compares the effect's model, the item on the
 * canvas, the saved XML and the undo stack. A test adds an effect, has edit() select it and return
 * its item, then calls zoomOn(), markSaved() and beforeEdit() before the gesture. expectOneStep()
 * reads the XML and step count that beforeEdit() stored, so the snapshot has to be taken after the
 * effect is added and right before the edit under test. Every test runs once per zoom.
 */
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/effects/edit/curve_move_effect_edit_item.h"
#include "editor/items/effects/edit/free_path_move_effect_edit_item.h"
#include "editor/items/effects/edit/line_move_effect_edit_item.h"
#include "editor/items/effects/edit/part_text_effect_edit_item.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/undo/step_names.h"
#include "model/effects/effect.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/screenshots.h"

#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace canvas_test;

namespace {

// Element ids on the fixture's page. kRect is the rectangle at (100, 100), 200 x 100, so its
// centre is (200, 150); the expected numbers below follow from that.
constexpr int kRect = 101;
constexpr int kText = 113;

// Declared before the fixture in the test class, so the parts maker is in place when the canvas
// builds its components and is cleared only after the canvas is gone. The maker is static state of
// ElementComponent; left set, it would carry over into other tests of the same process.
struct Installed
{
    Installed() { ElementEffectItems::install(); }
    ~Installed() { ElementComponent::setEffectPartsMaker({}); }
};

/// The canvas at one zoom, with the effect edit items installed.
class EffectEditItemsTest : public ::testing::TestWithParam<int>
{
protected:
    // Records the kind of every property change that the page's effect manager announces, so that
    // a test can ask whether its gesture was announced.
    EffectEditItemsTest()
    {
        QObject::connect(fixture.page().effectManager(), &EffectManager::effectPropertyChanged,
                         [this](Effect*, ztc::EffectPropertyType kind, void*) { announced.append(kind); });
    }

    /// Zooms in on a page point, so that the work around it lies in the viewport.
    void zoomOn(const QPointF& focus)
    {
        // The scale comes first because centerOn() scrolls for the scale in force. Pending events
        // are then handled, so that page points are turned into viewport positions only after the
        // view has settled.
        fixture.edit().setScale(GetParam());
        fixture.view().centerOn(focus);
        QCoreApplication::processEvents();
    }
    // Adds a move effect with the least that its type needs: a line gets the end offset (100, 0),
    // a curve a via point at (200, 0) and an end at (400, 0). A free path gets no points, which is
    // why its edit item starts in drawing mode. The model is handed over to addNewEffect() and not
    // deleted here.
    Effect* addMove(int elementId, ztc::EffectMoveType type)
    {
        auto* model = new ztc::Effect(ztc::Effect::GenNewId());
        model->type = ztc::EffectType::Emphasis;
        model->effectValue = ztc::EffectActionType::Move;
        model->moveType = type;
        model->duration = 1000;
        if (type == ztc::EffectMoveType::Line)
            model->AddPoint(100, 0);
        if (type == ztc::EffectMoveType::Curve) {
            model->AddControlPoint(200, 0);
            model->AddControlPoint(400, 0);
        }
        return fixture.page().effectManager()->addNewEffect(&fixture.element(elementId), model);
    }
    /// Selects the effect, as its row in the list does, and answers its edit item.
    template <class Item>
    Item* edit(Effect* effect)
    {
        // The selection has to come before the look-up, since the edit item belongs to the effect
        // that is selected at that moment.
        fixture.page().selectionModel()->selectEffects({effect});
        ElementComponent* component =
            fixture.item(effect->element()->id())->layerItem()->elementComponent(effect->element());
        auto* item = dynamic_cast<Item*>(component->effectParts()->editItem());
        // ASSERT_NE cannot stand in a function that returns a value, so a missing item or one of
        // another type is reported here and returned as null; the caller decides whether to stop.
        EXPECT_NE(item, nullptr);
        return item;
    }
    void markSaved()
    {
        // Makes the modified flag and the announcements speak only of what follows. The undo stack
        // is not touched.
        fixture.courseware().setModified(false);
        announced.clear();
    }
    /// How wide a handle is on the screen.
    double onScreenWidth(const QGraphicsItem& handle)
    {
        // Mapped to the viewport, the width is in pixels and so independent of the zoom, unlike
        // the scene rectangle itself.
        return fixture.view().mapFromScene(handle.sceneBoundingRect()).boundingRect().width();
    }
    void doubleClick(const QPointF& pagePos)
    {
        QTest::mouseDClick(fixture.view().viewport(), Qt::LeftButton, {}, fixture.viewPos(pagePos));
    }
    /// Takes the saved page and the undo steps as they are before an edit.
    void beforeEdit()
    {
        xmlBefore = fixture.savedXml();
        stepsBefore = fixture.stack().count();
    }
    /// The edit since beforeEdit() is one undo step of that name: undo gives the page back as it was saved before, and
    /// redo as it was after. Ends with the edit undone.
    void expectOneStep(const char* name)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, and then the edit
        // is not undone. Callers that go on from the edited state call redo() afterwards.
        const QString edited = fixture.savedXml();
        // Without a difference the undo and redo comparisons below would hold for an edit that did
        // nothing.
        ASSERT_NE(edited, xmlBefore);
        ASSERT_EQ(fixture.stack().count(), stepsBefore + 1);
        EXPECT_EQ(fixture.stack().undoText(), undo_cmds::stepName(name));
        fixture.stack().undo();
        EXPECT_EQ(fixture.savedXml(), xmlBefore);
        fixture.stack().redo();
        EXPECT_EQ(fixture.savedXml(), edited);
        fixture.stack().undo();
    }

    Installed installed;
    CanvasFixture fixture;
    QList<ztc::EffectPropertyType> announced;
    QString xmlBefore;
    int stepsBefore = 0;
};

TEST_P(EffectEditItemsTest, DraggingALineMovesGhostMovesItsEnd)
{
    Effect* move = addMove(kRect, ztc::EffectMoveType::Line);
    auto* ghost = edit<LineMoveEffectEditItem>(move);
    ASSERT_NE(ghost, nullptr);
    // The rectangle at (100, 100), 200 x 100, ends 100 to the right.
    EXPECT_EQ(ghost->pos(), QPointF(200, 100));
    zoomOn({350, 200});
    markSaved();
    test_support::grab(fixture.window(), QString("effect-edit-line-%1").arg(GetParam()));
    beforeEdit();
    // A press that moves nothing makes no step.
    fixture.click({300, 150});
    // Zero also shows that adding the effect in addMove() made no step.
    EXPECT_EQ(fixture.stack().count(), 0);
    // Nor does a drag that comes back to where it began.
    fixture.press({300, 150});
    fixture.move({340, 170});
    fixture.move({380, 190});
    // Checked in mid-drag: 80 to the right of the press gives 100 + 80 = 180. The end is written
    // while the mouse moves, so the way back below really has something to take back.
    ASSERT_EQ(move->endPosX(), 180);
    fixture.move({340, 170});
    fixture.move({300, 150});
    fixture.release({300, 150});
    EXPECT_EQ(move->endPosX(), 100);
    EXPECT_EQ(fixture.stack().count(), 0);
    EXPECT_TRUE(fixture.savedXml() == xmlBefore);
    EXPECT_FALSE(fixture.courseware().isModified());

    // The drag is (80, 40) long, so the end offset goes from (100, 0) to (180, 40) and the ghost
    // to (100 + 180, 100 + 40) = (280, 140).
    fixture.drag({300, 150}, {380, 190});
    EXPECT_EQ(move->endPosX(), 180);
    EXPECT_EQ(move->endPosY(), 40);
    EXPECT_EQ(ghost->pos(), QPointF(280, 140));
    EXPECT_TRUE(announced.contains(ztc::EffectPropertyType::EndPoint));
    EXPECT_TRUE(fixture.courseware().isModified());
    EXPECT_TRUE(fixture.savedXml().contains("x=\"180\" y=\"40\"")) << fixture.savedXml().toStdString();
    // The element itself stays where it is.
    EXPECT_EQ(fixture.element(kRect).pos(), QPoint(100, 100));

    expectOneStep("Move Path End");
    EXPECT_EQ(ghost->pos(), QPointF(200, 100));
    fixture.stack().redo();
    EXPECT_EQ(ghost->pos(), QPointF(280, 140));
}

TEST_P(EffectEditItemsTest, AFreePathIsDrawnOnceAndItsPointsMoveAfterwards)
{
    Effect* move = addMove(kRect, ztc::EffectMoveType::FreePath);
    auto* path = edit<FreePathMoveEffectEditItem>(move);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->isDrawing());
    zoomOn({400, 250});
    markSaved();
    beforeEdit();

    // The first click sets the first point. The next one lies about 4.2 away and adds none; the
    // drag that follows draws freehand, and the double click ends the drawing.
    fixture.click({400, 200});
    fixture.click({403, 203}); // within 8 of the last point: nothing
    fixture.drag({450, 250}, {500, 300}, Qt::NoModifier, 4);
    doubleClick({500, 300});
    ASSERT_FALSE(path->isDrawing());
    const ztc::Effect* model = move->model();
    // Only a lower bound, as the freehand drag decides how many points there are.
    ASSERT_GE(model->GetPointCount(), 3);
    // Points are offsets of the element's centre, which stands at (200, 150).
    EXPECT_EQ(model->GetPointAt(0).x, 200);
    EXPECT_EQ(model->GetPointAt(0).y, 50);
    EXPECT_EQ(path->controlPoints().size(), model->GetPointCount());
    // The points keep their size on the screen at any zoom, and take presses where they show.
    EXPECT_NEAR(onScreenWidth(*path->controlPoints().first()), 13, 1.5);
    // The offset is 5 screen pixels each way, turned into page units: (10, 10) at 50 percent and
    // (2.5, 2.5) at 200 percent.
    EXPECT_TRUE(path->hitInteractiveArea(QPointF(400, 200) + QPointF(5, 5) / GetParam() * 100));
    EXPECT_TRUE(fixture.courseware().isModified());
    // The item's rectangle covers the dot at the element's centre and every point.
    EXPECT_TRUE(path->boundingRect().contains(QPointF(200, 150)));
    EXPECT_TRUE(path->boundingRect().contains(QPointF(400, 200)));
    test_support::grab(fixture.window(), QString("effect-edit-free-path-%1").arg(GetParam()));

    // Drawing is one step; undone, the path is to be drawn again.
    const int drawn = model->GetPointCount();
    expectOneStep("Draw Path");
    EXPECT_TRUE(path->isDrawing());
    EXPECT_TRUE(path->controlPoints().isEmpty());
    fixture.stack().redo();
    EXPECT_FALSE(path->isDrawing());
    EXPECT_EQ(model->GetPointCount(), drawn);
    EXPECT_EQ(path->controlPoints().size(), drawn);

    markSaved();
    beforeEdit();
    // Moves the first point by (20, -20), from the offset (200, 50) to (220, 30).
    fixture.drag({400, 200}, {420, 180});
    EXPECT_EQ(model->GetPointAt(0).x, 220);
    EXPECT_EQ(model->GetPointAt(0).y, 30);
    EXPECT_TRUE(fixture.courseware().isModified());
    expectOneStep("Move Path Point");
    EXPECT_EQ(path->controlPoints().first()->scenePos(), QPointF(400, 200));
    fixture.stack().redo();
    EXPECT_EQ(path->controlPoints().first()->scenePos(), QPointF(420, 180));

    // Selected again, a drawn path is shown, not drawn anew.
    fixture.page().selectionModel()->unselectAllEffects();
    EXPECT_FALSE(edit<FreePathMoveEffectEditItem>(move)->isDrawing());
}

TEST_P(EffectEditItemsTest, BendingACurveStoresItsPointsAndItsPath)
{
    Effect* move = addMove(kRect, ztc::EffectMoveType::Curve);
    auto* curve = edit<CurveMoveEffectEditItem>(move);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->controlPoints().size(), 2);
    // The via point at the centre (200, 150) plus (200, 0), the ghost at the end.
    EXPECT_EQ(curve->controlPoints().at(0)->scenePos(), QPointF(400, 150));
    // The ghost's corner is the element's corner plus the end offset: (100 + 400, 100 + 0). Its
    // middle is therefore at (600, 150), where the last drag of this test takes hold of it.
    EXPECT_EQ(curve->pos(), QPointF(500, 100));
    zoomOn({450, 150});
    EXPECT_NEAR(onScreenWidth(*curve->controlPoints().first()), 11, 1.5);
    markSaved();
    beforeEdit();

    // Pulls the via point up by 60. Its offset becomes (200, -60), while the end keeps its 400.
    fixture.drag({400, 150}, {400, 90});
    const ztc::Effect* model = move->model();
    EXPECT_EQ(model->GetControlPointAt(0).x, 200);
    EXPECT_EQ(model->GetControlPointAt(0).y, -60);
    EXPECT_EQ(model->GetControlPointAt(1).x, 400);
    // addMove() gave the curve control points only, so these are the points of the bent path,
    // stored beside the two control points.
    EXPECT_GT(model->GetPointCount(), 2);
    EXPECT_TRUE(fixture.courseware().isModified());
    test_support::grab(fixture.window(), QString("effect-edit-curve-%1").arg(GetParam()));
    expectOneStep("Move Path");
    EXPECT_EQ(model->GetControlPointAt(0).y, 0);
    EXPECT_EQ(curve->controlPoints().at(0)->scenePos(), QPointF(400, 150));
    fixture.stack().redo();
    EXPECT_EQ(curve->controlPoints().at(0)->scenePos(), QPointF(400, 90));

    // Started from the redone bend, this drags the ghost instead of the via point: the end offset
    // (400, 0) plus (20, 50) is (420, 50), and the ghost's corner moves to (520, 150).
    fixture.drag({600, 150}, {620, 200});
    EXPECT_EQ(model->GetControlPointAt(1).x, 420);
    EXPECT_EQ(model->GetControlPointAt(1).y, 50);
    EXPECT_EQ(curve->pos(), QPointF(520, 150));
}

TEST_P(EffectEditItemsTest, TheLetterHandlesMoveTheRangeAlongTheText)
{
    auto* model = new ztc::Effect(ztc::Effect::GenNewId());
    model->type = ztc::EffectType::Enter;
    model->effectValue = ztc::EffectActionType::FadeIn;
    model->startLetter = 1;
    model->endLetter = 3;
    Effect* fade = fixture.page().effectManager()->addNewEffect(&fixture.element(kText), model);
    auto* letters = edit<PartTextEffectEditItem>(fade);
    ASSERT_NE(letters, nullptr);
    ASSERT_FALSE(letters->endHandleRect().isEmpty());
    zoomOn({250, 290});
    markSaved();
    test_support::grab(fixture.window(), QString("effect-edit-letters-%1").arg(GetParam()));

    const QPointF end = letters->mapToScene(letters->endHandleRect().center());
    const QPointF start = letters->mapToScene(letters->startHandleRect().center());
    // The handles of the range 1 to 3 are taken as two letters apart, so half their distance is
    // the width of one letter at this place in the text.
    const double letter = (end.x() - start.x()) / 2;
    const QRectF endHandle = letters->endHandleRect();
    beforeEdit();
    // A drag of 1.6 letters moves the end by one letter, from 3 to 4.
    fixture.drag(end, end + QPointF(letter * 1.6, 0));
    EXPECT_EQ(fade->endLetter(), 4);
    EXPECT_EQ(fade->startLetter(), 1);
    EXPECT_TRUE(announced.contains(ztc::EffectPropertyType::LetterRange));
    EXPECT_TRUE(fixture.courseware().isModified());
    expectOneStep("Letter Range");
    EXPECT_EQ(fade->endLetter(), 3);
    EXPECT_EQ(letters->endHandleRect(), endHandle);
    fixture.stack().redo();
    EXPECT_EQ(fade->endLetter(), 4);

    // The start handle stops before the end letter.
    const QPointF startNow = letters->mapToScene(letters->startHandleRect().center());
    fixture.drag(startNow, startNow + QPointF(letter * 8, 0));
    EXPECT_LT(fade->startLetter(), fade->endLetter());
}

TEST_P(EffectEditItemsTest, AHandleDragThatTheSelectionEndsIsAStepOfItsOwn)
{
    // Each handle, pressed and moved; then, before the button is let go, the effect's selection changes (as a click on
    // another effect or a program does) or the element's effect parts are hidden (as a preview of its effect does).
    // What the drag wrote stays, as one step that undo takes back.
    struct Case
    {
        // The name is the undo step expected of the drag. The function handle runs after add and
        // selects the effect through edit(), so the edit item exists before the press.
        const char* name;
        std::function<Effect*()> add;
        std::function<QPointF(Effect*)> handle;
    };
    const auto textRange = [this] {
        auto* model = new ztc::Effect(ztc::Effect::GenNewId());
        model->type = ztc::EffectType::Enter;
        model->effectValue = ztc::EffectActionType::FadeIn;
        model->startLetter = 1;
        model->endLetter = 3;
        return fixture.page().effectManager()->addNewEffect(&fixture.element(kText), model);
    };
    const auto freePath = [this] {
        Effect* move = addMove(kRect, ztc::EffectMoveType::FreePath);
        // With points already in the model the edit item shows a finished path, so a press takes
        // hold of a point instead of drawing.
        move->model()->AddPoint(200, 50);
        move->model()->AddPoint(250, 100);
        return move;
    };
    const std::vector<Case> cases = {
        {"Move Path End", [this] { return addMove(kRect, ztc::EffectMoveType::Line); },
         [this](Effect* effect) { return edit<LineMoveEffectEditItem>(effect)->pos() + QPointF(100, 50); }},
        {"Move Path", [this] { return addMove(kRect, ztc::EffectMoveType::Curve); },
         [this](Effect* effect) { return edit<CurveMoveEffectEditItem>(effect)->controlPoints().at(0)->scenePos(); }},
        {"Move Path Point", freePath,
         [this](Effect* effect) {
             return edit<FreePathMoveEffectEditItem>(effect)->controlPoints().at(0)->scenePos();
         }},
        {"Letter Range", textRange,
         [this](Effect* effect) {
             auto* letters = edit<PartTextEffectEditItem>(effect);
             return letters->mapToScene(letters->endHandleRect().center());
         }},
    };
    // Both take the edit item out of use while the button is still down, one through the selection
    // and one through the visibility of the element's parts.
    const std::vector<std::pair<const char*, std::function<void(Effect*)>>> interruptions = {
        {"selection", [this](Effect*) { fixture.page().selectionModel()->unselectAllEffects(); }},
        {"hidden",
         [this](Effect* effect) {
             ElementItem* item = fixture.item(effect->element()->id());
             item->layerItem()->setPartsVisible(item, false);
         }},
    };
    // All eight pairs run on one fixture, so the effects of earlier rounds stay on the page and
    // each round has to clean up after itself.
    for (const auto& [interruption, interrupt] : interruptions) {
        for (const Case& handleCase : cases) {
            SCOPED_TRACE(std::string(handleCase.name) + ", " + interruption);
            Effect* effect = handleCase.add();
            const QPointF from = handleCase.handle(effect);
            const QPointF to = from + QPointF(60, 30);
            zoomOn(from);
            markSaved();
            beforeEdit();
            fixture.press(from);
            // Four moves of (15, 7.5) each; the last one reaches the final position before the
            // interruption comes.
            for (int step = 1; step <= 4; ++step)
                fixture.move(from + (to - from) * step / 4);
            // Taken before the interruption, this is what the drag itself wrote. The release that
            // follows may neither take it back nor add to it.
            const QString dragged = fixture.savedXml();
            ASSERT_NE(dragged, xmlBefore) << "the drag wrote nothing";
            interrupt(effect);
            fixture.release(to);
            EXPECT_EQ(fixture.savedXml(), dragged) << "the drag's points were put back";
            expectOneStep(handleCase.name);
            // Redone so that the next round starts with no undone step. On a Qt undo stack a new
            // step replaces the undone ones, and the count would then not rise by one.
            fixture.stack().redo();
            fixture.page().selectionModel()->unselectAllEffects();
            ElementItem* item = fixture.item(effect->element()->id());
            // The rounds share their elements, so parts left hidden here would leave the next
            // effect on this element without a handle to press.
            item->layerItem()->setPartsVisible(item, true);
        }
    }
}

// Percent: one zoom below and one above full size, so a length mixed up between page units and
// screen pixels shows in at least one of them.
INSTANTIATE_TEST_SUITE_P(Zooms, EffectEditItemsTest, ::testing::Values(50, 200));

} // namespace
