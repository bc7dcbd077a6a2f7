// The editor's marks (grips, frames, badges, guides, the lock, the caret, the prompt of an empty text, what a state's
// edit adds) help the teacher on the canvas; the player draws none of them, so no picture of the page shows them: not
// the page list's thumbnail, not the pictures that the thumbnail pass draws in bands, not the `snapshot=` that a save
// stores for the page shown or for a page left unshown. Each row makes one mark show and compares each picture with
// the same page pictured with the mark never made.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/derived_values.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/snapping/guideline.h"
#include "editor/undo/effects/add_effects_command.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/structure/layer_move_to_command.h"
#include "editor/undo/undo_stack.h"
#include "model/effects/effect.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_text.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using canvas_test::CanvasFixture;

constexpr int kPage = 11;
constexpr int kOtherPage = 12;
constexpr int kBox = 101;      // at (100, 100), 200 x 100
constexpr int kOtherBox = 102; // at (500, 100), 200 x 100
constexpr int kGroup = 104;    // of 105 and 106
constexpr int kMember = 105;   // at (100, 400), 100 x 60
constexpr int kLocked = 107;   // at (800, 100), 100 x 100
constexpr int kLine = 108;     // from (800, 400) to (1000, 500)
constexpr int kStar = 109;     // at (1000, 100), 120 x 120
constexpr int kPicture = 110;  // at (600, 620), 80 x 60
constexpr int kText = 113;     // at (100, 260), 300 x 60, "Hello"
constexpr int kShapesPage = 13;
constexpr int kArrow = 116;   // on page 13, at (100, 100) 200 x 100
constexpr int kBracket = 117; // on page 13, at (400, 100) 40 x 200

/// The mark of a drag-and-drop exercise, as the exercise editor makes it: an item of its type over the layer.
struct ExerciseMark : QGraphicsRectItem
{
    ExerciseMark()
        : QGraphicsRectItem(0, 0, 80, 30)
    {
        setBrush(Qt::darkGray);
    }
    int type() const override { return item_type::kDragDropExerciseTip; }
};

/// Who makes the marks that the canvas's neighbours make, installed as they install them, for one test.
struct MarkMakersInstalled
{
    MarkMakersInstalled()
    {
        ElementEffectItems::install();
        LayerItem::setExerciseTipMaker([] { return new ExerciseMark; });
    }
    ~MarkMakersInstalled()
    {
        LayerItem::setExerciseTipMaker({});
        ElementComponent::setEffectPartsMaker({});
    }
};

/// Where pixels of two pictures differ, or empty when none do.
std::string difference(const QImage& actual, const QImage& expected)
{
    if (actual.isNull() || expected.isNull())
        return actual.isNull() ? "no picture" : "no picture to compare with";
    if (actual.size() != expected.size())
        return "another size";
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ within (%2, %3) %4 x %5")
        .arg(count)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height())
        .toStdString();
}

/// The fixture's document, and a page view that shows its page 11 at 1:1, as the editor's canvas does.
class Canvas
{
public:
    Canvas()
    {
        QObject::connect(view.pageEdit(), &PageEdit::undoCommandYielded, &canvas.stack(),
                         [this](QUndoCommand* command) { undo_stack::pushYieldedTo(canvas.stack(), command); });
        view.resize(1280 + 20, 720 + 20);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setScale(100);
    }
    ~Canvas() { view.setPage(nullptr); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Page& page() { return canvas.page(pageId); }
    Element& element(int id) { return canvas.element(id, pageId); }
    LayerSelectionModel& selection() { return *canvas.layer(pageId).selectionModel(); }
    void select(std::initializer_list<int> ids)
    {
        QList<Element*> elements;
        for (const int id : ids)
            elements << &element(id);
        selection().selectElements(elements, true);
    }
    PageGraphicsScene& scene() { return *view.pageEdit()->scene(); }
    PageGraphicsView& editor() { return *view.pageEdit()->view(); }
    ElementItem* item(int id) { return scene().layerItem(&canvas.layer(pageId))->elementItem(id); }

    /// Shows the page and waits until its items are all there.
    void show(int pageId)
    {
        view.setPage(&canvas.page(pageId));
        EXPECT_TRUE(test_support::spinUntil([&] { return scene().isBuilt() && !scene().isLoadingItem(); }));
        test_support::drainEvents();
    }

    /// The page as the canvas shows it now, marks and all.
    QImage onCanvas() { return view.grab(view.pageContentRect()).toImage(); }

    // Real mouse events on the canvas, at page coordinates.
    void press(const QPointF& at)
    {
        QTest::mousePress(editor().viewport(), Qt::LeftButton, {}, editor().mapFromScene(at));
    }
    void moveTo(const QPointF& at)
    {
        const QPoint pos = editor().mapFromScene(at);
        QMouseEvent event(QEvent::MouseMove, pos, editor().viewport()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                          {});
        QApplication::sendEvent(editor().viewport(), &event);
    }
    /// A press and moves in steps, the button kept down.
    void dragTo(const QPointF& from, const QPointF& to)
    {
        press(from);
        for (int i = 1; i <= 8; ++i)
            moveTo(from + (to - from) * i / 8);
    }

    /// The rectangle with the states "normal" and "hover", hover moved 300 right, no state edited, as the strip's
    /// Done leaves it.
    State* addStatesAndLeaveTheEdit()
    {
        State* hover = canvas_test::editHoverState(canvas, kBox);
        if (!hover)
            return nullptr;
        if (Element* look = hover->mainElement())
            look->setPos(look->pos().x() + 300, look->pos().y());
        endEdit();
        selection().unselectAllElements();
        return hover;
    }

    void editState(State* state)
    {
        select({kBox});
        auto* begin = new undo_cmds::BeginEditStateCommand(&element(kBox));
        begin->setState(nullptr, state);
        canvas.stack().push(begin);
    }
    /// Ends the edit of the state as the strip's Done does.
    void endEdit()
    {
        auto* end = new undo_cmds::EndEditStateCommand(&element(kBox));
        end->end(page().currentEditState());
        canvas.stack().push(end);
    }

    /// Adds a layer above the base layer, as the Layers list's "+" does, which makes it current.
    Layer& addLayer()
    {
        undo_stack::push(new undo_cmds::AddLayerCommand(page(), base().id()));
        return *page().layerById(page().selectionModel()->currentLayer()->id());
    }
    Layer& base() { return *page().baseLayer(); }
    void makeCurrent(const Layer& layer)
    {
        undo_stack::push(new undo_cmds::SetCurrentLayerCommand(page(), layer.id()));
    }
    /// A new layer, which the player shows, that holds the other rectangle, moved there from the base layer. The
    /// layer is left current, as the move leaves it.
    Layer& addLayerWithTheOtherBox()
    {
        Layer& added = addLayer();
        added.setVisible(true);
        undo_stack::push(new undo_cmds::LayerMoveToCommand(element(kOtherBox), added, false));
        return added;
    }

    Effect* addEffect(int elementId, ztc::EffectActionType action, const std::function<void(ztc::Effect&)>& set)
    {
        auto* model = new ztc::Effect(ztc::Effect::GenNewId());
        model->effectValue = action;
        set(*model);
        return page().effectManager()->addNewEffect(&element(elementId), model);
    }

    const MarkMakersInstalled makers;
    CanvasFixture canvas;
    /// The page that the row marks.
    int pageId = kPage;
    PageView view{false};
    // What a row made for its mark, kept for its show step.
    Effect* effect = nullptr;
    State* state = nullptr;
    Layer* layer = nullptr;
};

/// Which views draw the mark: any view of the page, as the one off the screen on which a save pictures a page left
/// unshown (what the document holds: an effect, a member's choice that frames its group); or the canvas alone (the
/// grips and frames that follow the teacher's choice, a drag, an edit).
enum class Drawn { ByAnyView, ByTheCanvas };

struct Mark
{
    const char* name;
    const char* what;
    Drawn drawn;
    /// What the page needs for the mark, which shows nothing of it (may be empty).
    std::function<void(Canvas&)> prepare;
    /// Makes the mark show.
    std::function<void(Canvas&)> show;
    /// For a mark that stands in for the look that the learner sees first (a state edited or previewed): what brings
    /// that look back. Until then the canvas takes no picture and keeps the thumbnail it has.
    std::function<void(Canvas&)> end = {};
    int pageId = kPage;
};

void PrintTo(const Mark& mark, std::ostream* out)
{
    *out << mark.name;
}

void none(Canvas&) {}

const Mark kMarks[] = {
    {"ChosenElement", "a chosen element's frame and grips", Drawn::ByTheCanvas, none,
     [](Canvas& c) { c.select({kBox}); }},
    {"SeveralChosen", "the frames and grips of several chosen elements", Drawn::ByTheCanvas, none,
     [](Canvas& c) {
         c.select({kBox, kOtherBox});
     }},
    {"ChosenGroup", "a chosen group's frame and grips", Drawn::ByTheCanvas, none,
     [](Canvas& c) { c.select({kGroup}); }},
    {"GroupOfAChosenMember", "the frame of a group whose member is chosen", Drawn::ByAnyView, none,
     [](Canvas& c) { c.select({kMember}); }},
    {"ChosenLockedElement", "a chosen locked element's lock", Drawn::ByTheCanvas, none,
     [](Canvas& c) { c.select({kLocked}); }},
    {"ChosenLine", "a chosen line's end grips", Drawn::ByTheCanvas, none, [](Canvas& c) { c.select({kLine}); }},
    {"ChosenStar", "a chosen star's grips and control point", Drawn::ByTheCanvas, none,
     [](Canvas& c) { c.select({kStar}); }},
    {"ChosenArrow",
     "a chosen arrow's grips and the control point of its head",
     Drawn::ByTheCanvas,
     none,
     [](Canvas& c) { c.select({kArrow}); },
     {},
     kShapesPage},
    {"ChosenBracket",
     "a chosen bracket's grips and control points",
     Drawn::ByTheCanvas,
     none,
     [](Canvas& c) { c.select({kBracket}); },
     {},
     kShapesPage},
    {"Highlight", "the frame of an element that a trigger's or an exercise's field points at", Drawn::ByTheCanvas, none,
     [](Canvas& c) { c.page().selectionModel()->highlightElement(kBox); }},
    {"EffectBadge", "an effect's numbered badge", Drawn::ByAnyView, none,
     [](Canvas& c) {
         Element& box = c.element(kBox);
         undo_stack::push(new undo_cmds::AddEffectsCommand(
             &c.page(), {&box}, {effect_util::newEffect(&box, ztc::EffectActionType::ZoomIn)}));
         c.page().selectionModel()->unselectAllEffects();
     }},
    {"UntimedEffectBadge", "the red numbered badge of an effect that waits for a click or a trigger", Drawn::ByAnyView,
     none,
     [](Canvas& c) { c.addEffect(kBox, ztc::EffectActionType::ZoomIn, [](ztc::Effect& e) { e.startTime = -1; }); }},
    {"TextEffectLetters", "a text effect's letters, shaded also while it is not chosen", Drawn::ByAnyView, none,
     [](Canvas& c) {
         c.addEffect(kText, ztc::EffectActionType::FadeIn, [](ztc::Effect& e) {
             e.startLetter = 1;
             e.endLetter = 4;
         });
     }},
    {"ChosenTextEffect", "a chosen text effect's letters with their handles", Drawn::ByAnyView,
     [](Canvas& c) {
         c.effect = c.addEffect(kText, ztc::EffectActionType::FadeIn, [](ztc::Effect& e) {
             e.startLetter = 1;
             e.endLetter = 4;
         });
     },
     [](Canvas& c) { c.page().selectionModel()->selectEffects({c.effect}); }},
    {"ChosenMovePath", "a chosen move's path, with the element's ghost at its end", Drawn::ByAnyView,
     [](Canvas& c) {
         c.effect = c.addEffect(kBox, ztc::EffectActionType::Move, [](ztc::Effect& e) {
             e.type = ztc::EffectType::Emphasis;
             e.moveType = ztc::EffectMoveType::Line;
             e.AddPoint(300, 200);
         });
     },
     [](Canvas& c) { c.page().selectionModel()->selectEffects({c.effect}); }},
    {"ChosenElementWithStates", "the frame and grips of a chosen element with states", Drawn::ByTheCanvas,
     [](Canvas& c) { c.state = c.addStatesAndLeaveTheEdit(); }, [](Canvas& c) { c.select({kBox}); }},
    {"DefaultStateEdited", "the first state's tab: the cross at its owner's place, the other elements dimmed",
     Drawn::ByTheCanvas, [](Canvas& c) { c.state = c.addStatesAndLeaveTheEdit(); },
     [](Canvas& c) { c.editState(c.element(kBox).defaultState()); }},
    {"StateEdited", "another state's tab: its look in place of the first, the cross, the other elements dimmed",
     Drawn::ByTheCanvas, [](Canvas& c) { c.state = c.addStatesAndLeaveTheEdit(); },
     [](Canvas& c) { c.editState(c.state); }, [](Canvas& c) { c.endEdit(); }},
    {"StatePreviewed", "another state shown while the pointer is over its thumbnail in the state strip",
     Drawn::ByTheCanvas, [](Canvas& c) { c.state = c.addStatesAndLeaveTheEdit(); },
     [](Canvas& c) { c.element(kBox).setCurrentState(c.state); },
     [](Canvas& c) { c.element(kBox).setCurrentState(c.element(kBox).defaultState()); }},
    // A layer other than the current one is greyed, and hidden unless the teacher keeps it shown; the player draws
    // each layer in its colours, shown as its "Shown in the player" has it.
    {"NewLayerCurrent", "a new empty layer current, the base layer greyed", Drawn::ByTheCanvas, none,
     [](Canvas& c) { c.addLayer(); }},
    {"LayerWithElementsCurrent", "a layer with an element current, the base layer greyed", Drawn::ByTheCanvas,
     [](Canvas& c) {
         c.layer = &c.addLayerWithTheOtherBox();
         c.makeCurrent(c.base());
     },
     [](Canvas& c) { c.makeCurrent(*c.layer); }},
    {"BaseLayerCurrentAgain",
     "the base layer current again after a layer with an element was, that layer hidden on the canvas",
     Drawn::ByTheCanvas, none,
     [](Canvas& c) {
         c.addLayerWithTheOtherBox();
         c.view.grabSnapshot();
         c.makeCurrent(c.base());
     }},
    {"ExerciseMark", "the mark of a layer's drag-and-drop exercise", Drawn::ByTheCanvas, none,
     [](Canvas& c) {
         c.scene().layerItem(&c.canvas.layer(c.pageId))->updateDragDropExerciseTip(LayerItem::kTipShown);
     }},
    {"GuidesInADrag", "the guides and grips of an element being dragged", Drawn::ByTheCanvas,
     [](Canvas& c) { c.select({kBox}); },
     [](Canvas& c) {
         // The rectangle's top stays on the other rectangle's top, and the drag ends where it began.
         c.dragTo({150, 150}, {190, 150});
         c.moveTo({150, 150});
         ASSERT_FALSE(c.scene().guideline().targets().isEmpty());
     }},
    {"RubberBand", "the rubber band of a drag that chooses elements", Drawn::ByTheCanvas, none,
     [](Canvas& c) {
         c.dragTo({720, 300}, {1200, 560});
     }},
    {"ClipFrame", "the frame of a picture being cropped", Drawn::ByTheCanvas, [](Canvas& c) { c.select({kPicture}); },
     [](Canvas& c) { c.view.pageEdit()->beginToClip(static_cast<int>(ztc::ClipShape::Rectangle)); }},
    {"TextEdited", "the caret and the chosen letters of a text being edited", Drawn::ByTheCanvas, none,
     [](Canvas& c) {
         QTest::mouseDClick(c.editor().viewport(), Qt::LeftButton, {}, c.editor().mapFromScene(QPointF(200, 290)));
         ASSERT_TRUE(c.view.pageEdit()->isEditing());
         static_cast<ElementTextItem*>(c.item(kText))->edit()->selectAll();
     }},
    {"TextAreaEditedAtItsEnd", "an overflowing text area being edited, scrolled to the caret at its end",
     Drawn::ByTheCanvas,
     [](Canvas& c) {
         auto& text = static_cast<ztc::ElementText&>(*c.element(kText).model());
         text.SetContent("<p>One</p><p>Two</p><p>Three</p><p>Four</p><p>Five</p>");
         text.SetTextArea(true);
         c.view.setPage(nullptr);
         c.show(c.pageId);
     },
     [](Canvas& c) {
         QTest::mouseDClick(c.editor().viewport(), Qt::LeftButton, {}, c.editor().mapFromScene(QPointF(200, 280)));
         ASSERT_TRUE(c.view.pageEdit()->isEditing());
         QTextEdit& edit = *static_cast<ElementTextItem*>(c.item(kText))->edit();
         edit.moveCursor(QTextCursor::End);
         edit.ensureCursorVisible();
     }},
    {"EmptyTextsPrompt", "the prompt of an empty text, where the player draws nothing", Drawn::ByTheCanvas,
     [](Canvas& c) {
         // As a click beside a new box leaves it; the prompt is pictured as the page without the text.
         static_cast<ztc::ElementText*>(c.element(kText).model())->SetContent("");
         c.view.setPage(nullptr);
         c.show(c.pageId);
         c.item(kText)->hide();
     },
     [](Canvas& c) { c.item(kText)->show(); }},
};

class EditorMarks : public testing::TestWithParam<Mark>
{
};

/// The pictures of the page that the canvas takes: whole, in bands, and as the thumbnail it stores.
struct Pictures
{
    QImage whole;
    QImage banded;
    QImage thumbnail;
};

Pictures picture(Canvas& c)
{
    Pictures taken;
    taken.whole = c.view.snapshotNow();
    for (int band = 0; band < 1000 && taken.banded.isNull(); ++band)
        taken.banded = c.view.snapshotNextBand();
    c.view.grabSnapshot();
    taken.thumbnail = c.page().snapshot().toImage();
    return taken;
}

TEST_P(EditorMarks, ShowInNoPictureOfThePageShown)
{
    const Mark& mark = GetParam();
    Canvas c;
    c.pageId = mark.pageId;
    c.show(c.pageId);
    mark.prepare(c);
    test_support::drainEvents();
    const Pictures plain = picture(c);
    ASSERT_FALSE(plain.thumbnail.isNull());
    const QImage before = c.onCanvas();

    mark.show(c);
    test_support::drainEvents();
    const QImage shown = c.onCanvas();
    ASSERT_NE(difference(shown, before), "") << "the canvas shows " << mark.what;
    test_support::keep(shown, QStringLiteral("mark_%1").arg(mark.name));

    const QString thumbnail = c.page().snapshotResId();
    const Pictures marked = picture(c);
    if (mark.end) {
        EXPECT_TRUE(marked.whole.isNull()) << mark.what;
        EXPECT_TRUE(marked.banded.isNull()) << mark.what << ", in bands";
        EXPECT_EQ(c.page().snapshotResId(), thumbnail) << mark.what << ", in the thumbnail";
        EXPECT_TRUE(c.view.isGrabPending()) << "the thumbnail waits for the first look";
    } else {
        EXPECT_EQ(difference(marked.whole, plain.whole), "") << mark.what;
        EXPECT_EQ(difference(marked.banded, plain.banded), "") << mark.what << ", in bands";
        EXPECT_EQ(difference(marked.thumbnail, plain.thumbnail), "") << mark.what << ", in the thumbnail";
    }
    EXPECT_EQ(difference(c.onCanvas(), shown), "") << mark.what << ", drawn again after the pictures";

    // A save pictures the page shown when its thumbnail is due.
    c.page().setSnapshotResId({});
    c.view.grabAfterChange();
    ASSERT_TRUE(c.view.isGrabPending());
    c.view.beginToSave();
    if (mark.end) {
        EXPECT_TRUE(c.page().snapshotResId().isEmpty()) << mark.what << ", in the save";
        mark.end(c);
        ASSERT_TRUE(test_support::spinUntil([&] { return !c.page().snapshotResId().isEmpty(); }))
            << "the thumbnail once the first look is back";
    }
    EXPECT_EQ(difference(c.page().snapshot().toImage(), plain.thumbnail), "") << mark.what << ", in the save";
}

std::vector<Mark> marksThatAnyViewDraws()
{
    std::vector<Mark> kept;
    for (const Mark& mark : kMarks) {
        if (mark.drawn == Drawn::ByAnyView)
            kept.push_back(mark);
    }
    return kept;
}

class EditorMarksOfAPageNotShown : public testing::TestWithParam<Mark>
{
};

/// The thumbnail that a save stores for the page, which it pictures off the screen as the page changed since.
QImage savedUnshown(Canvas& c)
{
    c.page().setModified(true);
    derived_values::storeForPagesNotShown(c.canvas.courseware(), &c.canvas.page(kOtherPage),
                                          [](Page&) { return false; });
    return c.page().snapshot().toImage();
}

/// The page as a view off the screen, as the save's, draws it, marks and all.
QImage offTheScreen(Canvas& c)
{
    const std::unique_ptr<PageView> view(PageView::makeOffscreen(c.canvas.courseware().size()));
    view->setPage(&c.page());
    PageGraphicsScene& scene = *view->pageEdit()->scene();
    while (!scene.buildMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
    const QImage drawn = view->pageEdit()->view()->viewport()->grab().toImage();
    view->setPage(nullptr);
    return drawn;
}

TEST_P(EditorMarksOfAPageNotShown, ShowInNoThumbnailThatASaveStores)
{
    const Mark& mark = GetParam();
    Canvas c;
    c.pageId = mark.pageId;
    c.show(kOtherPage);
    mark.prepare(c);
    const QImage plain = savedUnshown(c);
    ASSERT_FALSE(plain.isNull());
    const QImage before = offTheScreen(c);

    mark.show(c);
    test_support::drainEvents();
    ASSERT_NE(difference(offTheScreen(c), before), "") << "a view of the page draws " << mark.what;
    EXPECT_EQ(difference(savedUnshown(c), plain), "") << mark.what;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EditorMarks, testing::ValuesIn(kMarks),
                         [](const testing::TestParamInfo<Mark>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EveryKind, EditorMarksOfAPageNotShown, testing::ValuesIn(marksThatAnyViewDraws()),
                         [](const testing::TestParamInfo<Mark>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A thumbnail taken while a new layer was current is not taken again when the base layer is current again, as the
// canvas then draws the page as before: the save stores it as the page list shows it.
TEST(EditorMarks, AThumbnailTakenWhileANewLayerWasCurrentShowsThePageInItsColours)
{
    Canvas c;
    c.show(kPage);
    const Pictures plain = picture(c);
    const QImage before = c.onCanvas();
    c.addLayer();
    test_support::drainEvents();
    ASSERT_NE(difference(c.onCanvas(), before), "") << "the canvas greys the base layer";
    c.view.grabSnapshot();
    c.makeCurrent(c.base());
    test_support::drainEvents();
    ASSERT_EQ(difference(c.onCanvas(), before), "");

    EXPECT_EQ(difference(c.page().snapshot().toImage(), plain.thumbnail), "") << "in the page list";
    c.view.beginToSave();
    EXPECT_EQ(difference(c.page().snapshot().toImage(), plain.thumbnail), "") << "in the save";
}

// A layer that the player hides is in no picture of the page, also while the canvas shows it.
TEST(EditorMarks, ALayerThatThePlayerHidesIsInNoPictureOfThePage)
{
    Canvas c;
    c.show(kPage);
    c.item(kOtherBox)->hide();
    test_support::drainEvents();
    const Pictures without = picture(c);
    const QImage withoutOnCanvas = c.onCanvas();
    c.item(kOtherBox)->show();

    Layer& added = c.addLayer();
    ASSERT_FALSE(added.isVisible()) << "a new layer is hidden in the player";
    added.setSceneVisible(true);
    undo_stack::push(new undo_cmds::LayerMoveToCommand(c.element(kOtherBox), added, false));
    c.makeCurrent(c.base());
    test_support::drainEvents();
    const QImage shown = c.onCanvas();
    ASSERT_NE(difference(shown, withoutOnCanvas), "") << "the canvas shows the layer";

    const Pictures hidden = picture(c);
    EXPECT_EQ(difference(hidden.whole, without.whole), "");
    EXPECT_EQ(difference(hidden.banded, without.banded), "") << "in bands";
    EXPECT_EQ(difference(hidden.thumbnail, without.thumbnail), "") << "in the thumbnail";
    EXPECT_EQ(difference(c.onCanvas(), shown), "") << "drawn again after the pictures";
}

// A page keeps the state edited in its tab when the teacher goes to another page. A save that pictures it off the
// screen, and the thumbnail pass, leave it the thumbnail it has: the look of that state stands in for the one that the
// learner sees first. The pass goes on at once with its next page.
TEST(EditorMarksOfAPageNotShown, AStateLeftEditedKeepsTheThumbnailOfThePageInTheSaveAndInThePass)
{
    Canvas c;
    c.show(kPage);
    c.state = c.addStatesAndLeaveTheEdit();
    ASSERT_TRUE(c.state);
    const QImage plain = savedUnshown(c);
    const QString thumbnail = c.page().snapshotResId();
    ASSERT_FALSE(thumbnail.isEmpty());
    c.editState(c.state);
    c.show(kOtherPage);
    ASSERT_TRUE(c.page().showsOtherThanFirstStates());

    EXPECT_EQ(difference(savedUnshown(c), plain), "");
    EXPECT_EQ(c.page().snapshotResId(), thumbnail);

    PageSnapshotGrab pass(&c.canvas.courseware());
    pass.grab(kPage);
    const auto waitsForTheLook = [&] { return pass.offscreenView() && pass.offscreenView()->isGrabPending(); };
    ASSERT_TRUE(test_support::spinUntil([&] { return !pass.isRunning() || waitsForTheLook(); }));
    EXPECT_FALSE(waitsForTheLook());
    EXPECT_EQ(c.page().snapshotResId(), thumbnail);
}

} // namespace
