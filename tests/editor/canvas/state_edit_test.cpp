// While a state of an element is edited, the element stays selected to stand for the state; the canvas's grips, drags
// and keys reach only the state's own elements.

#include "editor/canvas/grips/rotation_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/grips/transform_item.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/element/element_item.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/states/state_commands.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace {

using canvas_test::CanvasFixture;

constexpr int kBox = 101; // at (100, 100), 200 x 100

/// Gives the rectangle its "normal" and "hover" states, and answers "hover", which is being edited then.
State* editHover(CanvasFixture& canvas)
{
    return canvas_test::editHoverState(canvas, kBox);
}

/// Ends the edit of the state as the strip's Done does.
void completeEdit(CanvasFixture& canvas, State* state)
{
    // The command carries out the end of the edit itself in end(), and is pushed afterwards so
    // that the step can be undone.
    auto* end = new undo_cmds::EndEditStateCommand(state->parentElement());
    end->end(state);
    canvas.stack().push(end);
}

/// An element's geometry as the saved document holds it.
struct Geometry
{
    QRect rect;
    int rotation = 0;
    bool operator==(const Geometry& other) const { return rect == other.rect && rotation == other.rotation; }
};

// GoogleTest finds this overload through the namespace of Geometry and uses it in failure
// messages; otherwise it would print the raw bytes.
void PrintTo(const Geometry& geometry, std::ostream* out)
{
    const QRect& r = geometry.rect;
    *out << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height() << " turned "
         << geometry.rotation;
}

Geometry geometryOf(const Element& element)
{
    return {element.rect(), element.rotation()};
}

/// The owner's geometry and that of its hover state's main element, read back from the saved XML.
std::pair<Geometry, Geometry> storedGeometries(CanvasFixture& canvas)
{
    // Loads the saved text into a second courseware, so the answer shows what the file holds and
    // not what the canvas has in memory. The geometries are copied out before that courseware and
    // its elements are gone.
    Courseware reopened;
    EXPECT_TRUE(courseware_util::openFromXml(reopened, canvas.savedXml()));
    const Element* owner = reopened.pageById(11) ? reopened.pageById(11)->elementById(kBox) : nullptr;
    const State* hover = owner ? owner->stateByName("hover") : nullptr;
    if (!hover || !hover->mainElement()) {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // empty geometries are returned.
        ADD_FAILURE() << "the saved document lacks the hover state";
        return {};
    }
    return {geometryOf(*owner), geometryOf(*hover->mainElement())};
}

// One gesture on the state's main element. It gets the canvas and the element's frame, which only
// the rotation needs.
struct Transform
{
    const char* name;
    std::function<void(CanvasFixture&, TransformItem&)> act;
};

void turnQuarter(CanvasFixture& canvas, TransformItem& frame)
{
    const QPointF knob = frame.rotationHandle()->scenePos();
    // The middle of the box at (100, 100) with 200 x 100. The knob has to stand straight above it,
    // as r is taken from the y values alone.
    const QPointF centre(200, 150);
    const double r = centre.y() - knob.y();
    canvas.press(knob);
    // Six moves of 15 degrees carry the knob clockwise: y grows downwards, so the cosine is
    // subtracted. At 90 degrees the pointer is at (200 + r, 150), which is also where the button
    // is released.
    for (int i = 1; i <= 6; ++i) {
        const double angle = M_PI / 2 * i / 6;
        canvas.move({centre.x() + r * std::sin(angle), centre.y() - r * std::cos(angle)});
    }
    canvas.release({centre.x() + r, centre.y()});
}

TEST(CanvasStateEdit, GripsDragsAndKeysReachTheStatesElementsAndLeaveTheirOwnerAsItWas)
{
    const Transform transforms[] = {
        {"resize",
         [](CanvasFixture& canvas, TransformItem&) {
             // Pulls the lower right corner of the box, 100 + 200 and 100 + 100, outwards by 40
             // and 60.
             canvas.drag({300, 200}, {340, 260});
         }},
        {"rotate", turnQuarter},
        {"move",
         [](CanvasFixture& canvas, TransformItem&) {
             canvas.drag({150, 150}, {190, 170});
         }},
        {"nudge", [](CanvasFixture& canvas, TransformItem&) { canvas.key(Qt::Key_Right, Qt::ShiftModifier); }},
    };
    for (const Transform& transform : transforms) {
        SCOPED_TRACE(transform.name);
        CanvasFixture canvas;
        // Taken before any state exists, and later compared with both the live owner and the one
        // in the saved document.
        const Geometry owner = geometryOf(canvas.element(kBox));
        State* hover = editHover(canvas);
        ASSERT_NE(hover, nullptr);
        ASSERT_EQ(hover->name(), "hover");
        Element* main = hover->mainElement();
        ASSERT_NE(main, nullptr);
        // This is the difficulty being tested: the owner is selected too, so a gesture that simply
        // took the selection would transform it along with the state's element.
        ASSERT_TRUE(canvas.element(kBox).isSelected()) << "the owner stands for the state in the selection";
        EXPECT_EQ(canvas.view().getTransformGrip(canvas.item(kBox)), nullptr) << "the owner has no grip";
        TransformGrip* grip = canvas.view().getTransformGrip(canvas.item(main->id()));
        ASSERT_NE(grip, nullptr);
        auto* frame = dynamic_cast<TransformItem*>(grip->transformItem());
        ASSERT_NE(frame, nullptr);
        const auto [ownerBefore, mainBefore] = storedGeometries(canvas);
        EXPECT_EQ(ownerBefore, owner);

        // Making the states has already put steps on the stack, so the gesture is measured by the
        // difference.
        const int steps = canvas.stack().count();
        transform.act(canvas, *frame);
        EXPECT_EQ(canvas.stack().count(), steps + 1);
        const auto [ownerAfter, mainAfter] = storedGeometries(canvas);
        EXPECT_EQ(ownerAfter, owner) << "the owner keeps its geometry";
        EXPECT_FALSE(mainAfter == mainBefore) << "the state's element took the transform";
        EXPECT_EQ(geometryOf(canvas.element(kBox)), owner);
        if (std::string(transform.name) == "resize")
            test_support::grab(canvas.window(), "canvas_state_element_resized");

        canvas.stack().undo();
        // Only the second geometry is compared here, the one of the hover state's main element;
        // the owner's is checked again after the redo.
        EXPECT_EQ(storedGeometries(canvas).second, mainBefore);
        canvas.stack().redo();
        EXPECT_EQ(storedGeometries(canvas), std::make_pair(owner, mainAfter));
    }
}

TEST(CanvasStateEdit, TheOwnerHasNoGripAlsoWhenTheStatesElementWasChosenBeforeTheEditBegan)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element& box = canvas.element(kBox);
    // The edit is closed first, so that it can be begun again below with another selection in
    // place.
    completeEdit(canvas, hover);
    // Makes hover the look that the element shows outside an edit, so its main element can be
    // chosen on the canvas.
    box.changeDefautState(hover);
    box.setCurrentState(hover);
    // A click on the element shown in its hover look chooses the state's element, as the strip then begins the edit.
    canvas.layer().selectionModel()->selectElement(hover->mainElement(), true);
    auto* begin = new undo_cmds::BeginEditStateCommand(&box);
    // Hands over hover as the state to edit; pushing the command then makes it the page's current
    // one.
    begin->setState(nullptr, hover);
    canvas.stack().push(begin);
    ASSERT_EQ(canvas.page().currentEditState(), hover);
    EXPECT_EQ(canvas.view().getTransformGrip(canvas.item(kBox)), nullptr);
    EXPECT_NE(canvas.view().getTransformGrip(canvas.item(hover->mainElement()->id())), nullptr);
}

TEST(CanvasStateEdit, TheFrameOfAnElementWithStatesGoesWhereTheLookOfTheStateShownStands)
{
    // Runs once with the element itself selected and once with the main element of its normal
    // state. The frame must stand in the same place either way.
    for (const bool lookChosen : {false, true}) {
        SCOPED_TRACE(lookChosen ? "the look chosen, as a click on the canvas chooses it" : "the element chosen");
        CanvasFixture canvas;
        State* hover = editHover(canvas);
        ASSERT_NE(hover, nullptr);
        // Moves the hover look by (40, 20) while normal stays where it was. If both stood in one
        // place, the checks below could not tell which of them the frame follows.
        canvas.drag({150, 150}, {190, 170});
        completeEdit(canvas, hover);
        Element& box = canvas.element(kBox);
        State* normal = box.stateByName("normal");
        box.setCurrentState(normal);
        Element* chosen = lookChosen ? normal->mainElement() : &box;
        canvas.layer().selectionModel()->selectElements({chosen}, true);
        TransformGrip* grip = canvas.view().getTransformGrip(canvas.item(chosen->id()));
        ASSERT_NE(grip, nullptr);
        const QGraphicsItem* frame = grip->transformItem();
        // Where a frame around the look of a state stands.
        const auto framed = [&](const State* state) {
            // The frame's corner lies outside the look by its left and top margins: for a look at
            // (140, 120) and margins of 5 it is at (135, 115).
            const ElementItem* look = canvas.item(state->mainElement()->id());
            double left, top, right, bottom;
            look->contentsMargin(left, top, right, bottom);
            return look->sceneTopLeft() - QPointF(left, top);
        };
        ASSERT_NE(framed(hover), framed(normal)) << "the hover look was moved while its state was edited";
        EXPECT_EQ(frame->pos(), framed(normal));

        // As the pointer over a thumbnail of the state strip previews its state, and leaving it shows the default.
        box.setCurrentState(hover);
        EXPECT_EQ(frame->pos(), framed(hover));
        box.setCurrentState(normal);
        EXPECT_EQ(frame->pos(), framed(normal));
    }
}

TEST(CanvasStateEdit, AnEditReachesNoElementOfTheStateShownBeforeIt)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element& box = canvas.element(kBox);
    completeEdit(canvas, hover);
    // A click on the element shown in its normal look chooses the normal state's element; then hover is edited.
    Element* normalMain = box.stateByName("normal")->mainElement();
    canvas.layer().selectionModel()->selectElement(normalMain, true);
    auto* begin = new undo_cmds::BeginEditStateCommand(&box);
    begin->setState(nullptr, hover);
    canvas.stack().push(begin);
    ASSERT_EQ(canvas.page().currentEditState(), hover);
    EXPECT_FALSE(normalMain->isSelected()) << "the normal state is hidden while hover is edited";
    // Neither the owner, which stands for the state, nor the element chosen before may be in this
    // list, as it names what the next command would reach.
    EXPECT_EQ(canvas.layer().selectionModel()->unlockedSelectedElements(),
              QList<const Element*>({hover->mainElement()}));
    EXPECT_EQ(canvas.view().getTransformGrip(canvas.item(normalMain->id())), nullptr);
}

TEST(CanvasStateEdit, TheDeleteKeyTakesAwayWhatTheStateAddedAndNeverItsElementOrMainElement)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element* main = hover->mainElement();
    const int steps = canvas.stack().count();
    // With just the main element and its owner in the selection there is nothing that may be
    // deleted, so the key must not push a step.
    canvas.key(Qt::Key_Delete);
    EXPECT_EQ(canvas.stack().count(), steps) << "the main element stays, and nothing is recorded";
    EXPECT_EQ(hover->elementCount(), 1);

    auto* add = new undo_cmds::AddStateElementCommand(hover, QStringLiteral("text"));
    // The id is kept instead of the pointer, since the element leaves the state below and is
    // looked up again after the undo.
    const Id text = add->add()->id();
    canvas.stack().push(add);
    const QString withText = canvas.savedXml();
    // The text just added is what the key takes away. One step for the adding and one for the
    // deletion make steps + 2.
    canvas.key(Qt::Key_Delete);
    ASSERT_EQ(canvas.stack().count(), steps + 2);
    EXPECT_EQ(hover->elementById(text), nullptr);
    EXPECT_EQ(hover->mainElement(), main);
    EXPECT_EQ(canvas.page().currentEditState(), hover) << "the edit goes on";
    EXPECT_NE(canvas.page().elementById(kBox), nullptr);
    const QString without = canvas.savedXml();
    canvas.stack().undo();
    EXPECT_EQ(canvas.savedXml(), withText);
    ASSERT_NE(hover->elementById(text), nullptr);
    // Undo brings the text back selected, so a second press of the key would reach the same
    // element again.
    EXPECT_TRUE(hover->elementById(text)->isSelected());
    canvas.stack().redo();
    EXPECT_EQ(canvas.savedXml(), without);
    EXPECT_EQ(canvas.page().currentEditState(), hover);
}

TEST(CanvasStateEdit, BringingAStatesElementToTheFrontRestacksItInTheStateAndLeavesTheLayerAsItWas)
{
    CanvasFixture canvas;
    // Collects the stacking values of the layer's own elements in their order, so that two lists
    // are equal only if no element was restacked.
    const auto layerZValues = [&canvas] {
        QList<int> all;
        for (const Element* element : canvas.layer().elements())
            all.append(element->zValue());
        return all;
    };
    // Read before the states are made, so the edit itself must not disturb the stacking either.
    const QList<int> stacked = layerZValues();
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    auto* add = new undo_cmds::AddStateElementCommand(hover, QStringLiteral("text"));
    Element* text = add->add();
    ASSERT_NE(text, nullptr);
    canvas.stack().push(add);
    Element* main = hover->mainElement();
    // The text has to start above the main element, or bringing the latter to the front would be
    // no change.
    ASSERT_GT(text->zValue(), main->zValue());
    // The element stands for the state in the selection too, as after the edit began.
    canvas.layer().selectionModel()->selectElements({&canvas.element(kBox), main}, true);
    const QString before = canvas.savedXml();

    canvas.view().zMoveToTop();
    // The model's order is checked here and the order of the canvas items next, as the two are
    // held apart and could disagree.
    EXPECT_GT(main->zValue(), text->zValue());
    EXPECT_GT(canvas.item(main->id())->zValue(), canvas.item(text->id())->zValue()) << "the canvas follows";
    EXPECT_EQ(layerZValues(), stacked) << "the layer's stacking stays";
    const QString after = canvas.savedXml();
    canvas.stack().undo();
    EXPECT_EQ(canvas.savedXml(), before);
    // After the undo the items, too, are back in the order in which the text covers the main
    // element.
    EXPECT_GT(canvas.item(text->id())->zValue(), canvas.item(main->id())->zValue());
    canvas.stack().redo();
    EXPECT_EQ(canvas.savedXml(), after);
    const int steps = canvas.stack().count();
    // The main element is on top again after the redo, so the same call has nothing to do.
    canvas.view().zMoveToTop();
    EXPECT_EQ(canvas.stack().count(), steps) << "already on top: nothing is recorded";
}

/// Adds an element of a type to the state being edited, as inserting one from the tool bar does.
Id addToState(CanvasFixture& canvas, State* state, const char* type)
{
    auto* add = new undo_cmds::AddStateElementCommand(state, QString::fromLatin1(type));
    // The element exists from here on, before the push, so its id can be answered afterwards. 0
    // stands for an element that was not added, which is why the callers assert on it.
    Element* added = add->add();
    canvas.stack().push(add);
    return added ? added->id() : 0;
}

TEST(CanvasStateEdit, CutTakesAwayWhatTheStateAddedAndUndoPutsItBackIntoTheState)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element* main = hover->mainElement();
    const int layerElements = canvas.layer().elementManager()->elements().size();
    const Id text = addToState(canvas, hover, "text");
    const Id star = addToState(canvas, hover, "star");
    ASSERT_NE(text, 0);
    ASSERT_NE(star, 0);
    // Takes the main element into the selection as well, which may be copied but not removed, and
    // leaves out the star, which must stay untouched.
    canvas.layer().selectionModel()->selectElements({main, hover->elementById(text)}, true);
    // A cut first writes what the items hold into the document, as saving does.
    canvas.view().beginToSave();
    // Read after beginToSave, so that what the cut writes into the document is already in the
    // baseline and does not look like a change that undo missed.
    const QString before = canvas.savedXml();
    const int steps = canvas.stack().count();

    canvas.key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(canvas.stack().count(), steps + 1);
    const QMimeData* cut = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    ASSERT_TRUE(cut && cut->hasFormat(ElementMimeData::kType));
    // The clipboard gets two elements although one leaves the state: the main element is copied
    // and kept.
    EXPECT_EQ(ElementMimeData(cut->data(ElementMimeData::kType)).elements.size(), 2) << "both are copied";
    EXPECT_EQ(hover->elementById(text), nullptr);
    EXPECT_EQ(hover->mainElement(), main) << "the main element stays";
    EXPECT_EQ(canvas.page().currentEditState(), hover) << "the edit goes on";
    const QString after = canvas.savedXml();

    canvas.stack().undo();
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), layerElements) << "nothing came onto the layer";
    EXPECT_NE(hover->elementById(text), nullptr);
    // The text was added before the star, so undo has to put it back between the main element and
    // the star for the XML to match.
    EXPECT_EQ(canvas.savedXml(), before);
    canvas.stack().redo();
    EXPECT_EQ(canvas.savedXml(), after);
}

TEST(CanvasStateEdit, PastedTextsLinesAndPicturesJoinTheStateInOneStepAndOtherKindsGoOntoTheLayer)
{
    constexpr int kGroup = 104;
    constexpr int kLine = 108;
    constexpr int kPicture = 110;
    constexpr int kText = 113;
    CanvasFixture canvas;
    canvas.select({kLine, kPicture, kText});
    // Copied while no state is being edited, so the clipboard holds plain elements of the layer.
    canvas.key(Qt::Key_C, Qt::ControlModifier);
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    const QList<Element*> layerElements = canvas.layer().elementManager()->elements();
    const QList<Element*> members = hover->elementList();
    // Highest stacking value among the members before the paste; each pasted element has to lie
    // above it.
    int highest = 0;
    for (const Element* member : members)
        highest = std::max(highest, member->zValue());
    const QString before = canvas.savedXml();
    const int steps = canvas.stack().count();

    canvas.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(canvas.stack().count(), steps + 1) << "one step";
    EXPECT_EQ(canvas.page().currentEditState(), hover) << "the edit goes on";
    EXPECT_EQ(canvas.layer().elementManager()->elements(), layerElements) << "nothing came onto the layer";
    ASSERT_EQ(hover->elementCount(), members.size() + 3);
    QStringList pastedTypes;
    for (Element* pasted : hover->elementList()) {
        // Skips the elements that were there before, so the checks below apply to the three new
        // ones alone.
        if (members.contains(pasted))
            continue;
        pastedTypes.append(QString::fromStdString(pasted->model()->GetTypeName()));
        EXPECT_GT(pasted->zValue(), highest) << "above the state's elements";
        EXPECT_TRUE(pasted->isSelected());
        // The copies arrive in the state with no effects.
        EXPECT_TRUE(pasted->model()->GetEffects().IsEmpty());
        ASSERT_NE(canvas.item(pasted->id()), nullptr) << "the canvas shows it";
    }
    EXPECT_EQ(pastedTypes.size(), 3);
    // The text is the last of the pasted elements and stands 10 to the right of its source: 100 +
    // 10 = 110.
    EXPECT_EQ(canvas.element(kText).x() + 10, hover->elementList().last()->x()) << "moved as a paste on the page";
    const QString after = canvas.savedXml();
    canvas.stack().undo();
    EXPECT_EQ(hover->elementList(), members);
    EXPECT_EQ(canvas.savedXml(), before);
    EXPECT_EQ(canvas.page().currentEditState(), hover);
    canvas.stack().redo();
    EXPECT_EQ(canvas.savedXml(), after);

    // A group is no part of a state's look: it goes onto the layer, which ends the edit.
    canvas.stack().undo();
    hover->parentElement()->layer()->selectionModel()->selectElement(hover->mainElement(), true);
    const QList<const Element*> group{&canvas.element(kGroup)};
    // Builds the clipboard data straight from the group, without a copy key, so that the edit and
    // its selection are left alone until the paste.
    QApplication::clipboard()->setMimeData(ElementMimeData(group, false).toQMimeData(), QClipboard::Clipboard);
    canvas.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hover->elementList(), members);
    // The layer's list grows by one for the whole group, although 104 brings its two children
    // along.
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), layerElements.size() + 1);
    EXPECT_EQ(canvas.page().currentEditState(), nullptr);
}

TEST(CanvasStateEdit, TextFromTheClipboardGoesIntoTheStatesChosenText)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    const Id text = addToState(canvas, hover, "text");
    ASSERT_NE(text, 0);
    // The element stands for the state in the selection beside the state's text, as the canvas keeps it.
    canvas.layer().selectionModel()->selectElements({hover->parentElement(), hover->elementById(text)}, true);
    const int layerElements = canvas.layer().elementManager()->elements().size();
    const int members = hover->elementCount();
    // Writes what the text item holds into the document first, so that the baseline is comparable
    // with the XML after the undo.
    canvas.view().beginToSave();
    const QString before = canvas.savedXml();
    const int steps = canvas.stack().count();

    // Plain text and no elements, so the paste has to fill the chosen text instead of adding
    // something.
    QApplication::clipboard()->setText(QStringLiteral("Pasted"));
    canvas.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(canvas.stack().count(), steps + 1);
    EXPECT_EQ(canvas.page().currentEditState(), hover) << "the edit goes on";
    // The count stays the same, in the state and on the layer: the text was changed in place.
    EXPECT_EQ(hover->elementCount(), members);
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), layerElements) << "no new text on the layer";
    auto* item = dynamic_cast<ElementTextItem*>(canvas.item(text));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->toPlainText(), "Pasted");
    canvas.stack().undo();
    EXPECT_EQ(canvas.savedXml(), before);
}

TEST(CanvasStateEdit, DeletingAStatesElementAndUndoingGivesBackTheDocumentAsItWas)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    const Id text = addToState(canvas, hover, "text");
    // The star comes after the text, which puts the text in the middle of the list. An undo that
    // merely appended it would give main, star, text and another XML.
    ASSERT_NE(addToState(canvas, hover, "star"), 0);
    canvas.layer().selectionModel()->selectElement(hover->elementById(text), true);
    const QString before = canvas.savedXml();
    canvas.key(Qt::Key_Delete);
    ASSERT_EQ(hover->elementById(text), nullptr);
    const QString after = canvas.savedXml();
    canvas.stack().undo();
    EXPECT_EQ(canvas.savedXml(), before) << "the element is back in its place among the state's elements";
    canvas.stack().redo();
    EXPECT_EQ(canvas.savedXml(), after);
}

TEST(CanvasStateEdit, TheStatesElementsAreNotGrouped)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    const Id text = addToState(canvas, hover, "text");
    ASSERT_NE(text, 0);
    // Two elements are selected, which would be enough for a group on the layer, so the refusal
    // comes from their being part of a state.
    canvas.layer().selectionModel()->selectElements({hover->mainElement(), hover->elementById(text)}, true);
    const int steps = canvas.stack().count();
    canvas.key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(canvas.stack().count(), steps) << "no step that changes nothing";
    EXPECT_EQ(hover->elementCount(), 2);
}

TEST(CanvasStateEdit, AnAltDragCopiesTheStatesElementIntoTheState)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element* main = hover->mainElement();
    const int layerElements = canvas.layer().elementManager()->elements().size();
    const QString before = canvas.savedXml();
    const int steps = canvas.stack().count();
    // The main element begins at (100, 100), so the drag by (40, 20) takes it to (140, 120), while
    // its copy is left at the old place.
    canvas.drag({150, 150}, {190, 170}, Qt::AltModifier);
    ASSERT_EQ(canvas.stack().count(), steps + 1) << "the copy and the move are one step";
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), layerElements) << "no copy on the layer";
    ASSERT_EQ(hover->elementCount(), 2);
    // The main element is at index 0, so the copy is the second in the list.
    const Element* copy = hover->elementAt(1);
    EXPECT_NE(copy->id(), main->id());
    // The copy is made from the main element and must not inherit that role.
    EXPECT_FALSE(copy->isStateMain()) << "the state keeps one main element";
    EXPECT_EQ(copy->rect(), QRect(100, 100, 200, 100)) << "the copy stays behind";
    EXPECT_EQ(main->rect().topLeft(), QPoint(140, 120)) << "the element moves";
    EXPECT_GT(copy->zValue(), main->zValue());
    EXPECT_EQ(canvas.page().currentEditState(), hover);
    const QString after = canvas.savedXml();
    canvas.stack().undo();
    // A single undo has to remove the copy and move the element back together.
    EXPECT_EQ(canvas.savedXml(), before);
    canvas.stack().redo();
    EXPECT_EQ(canvas.savedXml(), after);
}

TEST(CanvasStateEdit, LockingAndHidingReachTheStatesElementsAndNotTheirOwner)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element& box = canvas.element(kBox);
    Element* main = hover->mainElement();
    // Makes sure that the owner is in the selection, as otherwise the checks that it stays
    // unlocked and visible would prove nothing.
    ASSERT_TRUE(box.isSelected());
    canvas.key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(main->isLocked());
    EXPECT_FALSE(box.isLocked());
    // The unlock still has to find the element, which was locked a moment ago and is part of the
    // same selection.
    canvas.key(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(main->isLocked());
    canvas.view().hideElements();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(canvas.page().currentEditState(), hover);
}

TEST(CanvasStateEdit, DoneLeavesTheShownLookChosenWithItsRotationGripAsAClickChoosesIt)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element& box = canvas.element(kBox);
    // Runs twice, after the end of the edit and after its redo. An ASSERT that fails in here
    // leaves the lambda only, and the test goes on.
    const auto expectLookChosen = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(canvas.page().isEditState());
        // Outside an edit the element shows its default state, so the main element of that state
        // is the look that must be chosen, alone and without the owner.
        const Element* look = box.defaultState() ? box.defaultState()->mainElement() : nullptr;
        ASSERT_NE(look, nullptr);
        const QList<const Element*> chosen = canvas.layer().selectionModel()->selectedElements();
        EXPECT_EQ(chosen, QList<const Element*>{look});
        EXPECT_EQ(canvas.view().getTransformGrip(canvas.item(kBox)), nullptr);
        TransformGrip* grip = canvas.view().getTransformGrip(canvas.item(look->id()));
        ASSERT_NE(grip, nullptr);
        auto* frame = dynamic_cast<TransformItem*>(grip->transformItem());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->rotationHandle()->isVisible());
    };
    completeEdit(canvas, hover);
    expectLookChosen("after Done");
    // Undoing the end of the edit opens the edit again, and the owner must still have no grip
    // there.
    canvas.stack().undo();
    ASSERT_TRUE(canvas.page().isEditState());
    EXPECT_EQ(canvas.view().getTransformGrip(canvas.item(kBox)), nullptr);
    canvas.stack().redo();
    expectLookChosen("after the redo");
}

} // namespace

/// Each member of the element's states stands where its offset from the element puts it, as the player and a reopened
/// document place it.
void expectMembersAtTheirOffsets(const Element& owner)
{
    for (const State* state : owner.stateList()) {
        for (const Element* member : state->elementList()) {
            SCOPED_TRACE(state->name().toStdString());
            // With the owner at (100, 100), a member whose local offset is (40, 20) must be at
            // (140, 120). An offset that was not updated after a move shows up here.
            EXPECT_EQ(member->pos(), owner.pos() + QPoint(member->localX(), member->localY()));
            // The rotation is stored relative to the owner in the same way, so a member turned by
            // 90 on an owner turned by 30 has a local rotation of 60.
            EXPECT_EQ(member->localRotation(), member->rotation() - owner.rotation());
        }
    }
}

TEST(CanvasStateEdit, AnElementWithStatesStaysWhereTheCanvasShowsItInTheSavedDocumentWhenMovedOutsideAnEdit)
{
    CanvasFixture canvas;
    State* hover = editHover(canvas);
    ASSERT_NE(hover, nullptr);
    Element& box = canvas.element(kBox);
    completeEdit(canvas, hover);
    ASSERT_EQ(canvas.page().currentEditState(), nullptr);
    Element* normalMain = box.stateByName("normal")->mainElement();
    const QString before = canvas.savedXml();

    // A drag of the element shown in its normal look moves the normal state's element, which is what a click chose.
    canvas.drag({150, 150}, {190, 170});
    ASSERT_TRUE(normalMain->isSelected());
    EXPECT_EQ(normalMain->pos(), QPoint(140, 120));
    // The item's place in the scene is checked next to the element's, as the canvas and the
    // document must agree.
    EXPECT_EQ(canvas.item(normalMain->id())->sceneTopLeft(), QPointF(140, 120));
    expectMembersAtTheirOffsets(box);
    const QString dragged = canvas.savedXml();
    {
        // The reopened copy lives in a block of its own, so its elements are gone before the test
        // goes on with those of the canvas.
        Courseware reopened;
        ASSERT_TRUE(courseware_util::openFromXml(reopened, dragged));
        const Element* owner = reopened.pageById(11)->elementById(kBox);
        ASSERT_NE(owner, nullptr);
        const Element* main = owner->stateByName("normal")->mainElement();
        // The owner is still at (100, 100), so the saved offset has to be (140 - 100, 120 - 100).
        EXPECT_EQ(QPoint(main->localX(), main->localY()), QPoint(40, 20)) << "where the player draws it";
        expectMembersAtTheirOffsets(*owner);
    }

    // The element itself, chosen in the layer list, carries the elements of all its states.
    canvas.select({kBox});
    // Shift and the arrow move the box by 10. All its states go along: the hover look from (100,
    // 100) to (110, 100), the normal one from (140, 120) to (150, 120), and the offsets stay as
    // they are.
    canvas.key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.pos(), QPoint(110, 100));
    expectMembersAtTheirOffsets(box);
    EXPECT_EQ(hover->mainElement()->pos(), QPoint(110, 100));
    EXPECT_EQ(normalMain->pos(), QPoint(150, 120));

    // The nudge and the drag are two steps: the first undo gives the XML after the drag, the
    // second the one before it.
    canvas.stack().undo();
    EXPECT_EQ(canvas.savedXml(), dragged);
    canvas.stack().undo();
    EXPECT_EQ(canvas.savedXml(), before);
    // The undo must reach the canvas item too, not just the document.
    EXPECT_EQ(canvas.item(normalMain->id())->sceneTopLeft(), QPointF(100, 100));
    canvas.stack().redo();
    EXPECT_EQ(canvas.savedXml(), dragged);
}
