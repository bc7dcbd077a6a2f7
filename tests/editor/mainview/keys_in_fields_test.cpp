// Keys typed into a panel's field stay in that field: the canvas gets only what no field wants. Driven by real X
// pointer and key events in the editor's whole view, as an author types an exact position into the Format panel. Text
// typed into an input box on the canvas is one step, which the undo and redo keys take back and give again.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/forms/element_input_text_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/field_keys.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "editor/timeline/media_list/media_resource_list_view_item.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/undo/media_library/media_library_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/text/line_edit.h"
#include "model/properties/property_layout.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/mainview/without_thumbnails.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Passes the chain to xdotool as plain arguments, so one call can hold several of its commands in
// order. False covers a missing program, a run of over ten seconds and a non-zero exit code. The
// wait does not run Qt's event loop: on return the X events are sent, but the widgets have yet to
// handle them, so an effect has to be awaited with spinUntil or drainEvents.
bool xdotool(const QStringList& chain)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), chain);
    return run.waitForFinished(10000) && run.exitCode() == 0;
}

/// The xdotool words of a click on the middle of a widget's text.
QStringList clickOn(const QWidget& widget)
{
    // Screen coordinates, as xdotool moves the real pointer; 1 is the left button. The point is
    // fixed as text here, so the list holds no tie to the widget afterwards.
    const QPoint global = widget.mapToGlobal(widget.rect().center());
    return {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"};
}

// Fixture with a shown editor whose page holds one selected rectangle. The tests act through the
// view and then read the document or the undo stack, so they check what was stored and not just
// what a field shows.
class KeysInFields : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // Uses EXPECT, since googletest's ASSERT macros return from the function and cannot stand in a
    // constructor. A failed setup thus does not stop the test body, which is why tests check box
    // for null before using it.
    KeysInFields()
    {
        window.resize(1400, 860);
        view = new EditorMainView(&window);
        view->resize(window.size());
        test_support::newWideCourseware(*view);
        EXPECT_TRUE(test_support::showAndActivate(window));
        page = view->currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
        layer = page->selectionModel()->currentLayerToEdit();
        // Adding the rectangle is itself an undo step, which some tests undo and redo. It also
        // leaves the new element selected, which is how box is found; unless exactly one is
        // selected, box stays null.
        view->editorView()->addElement(QStringLiteral("rect"), {});
        const QList<Element*> selected = layer->selectionModel()->selectedElementsToEdit();
        box = selected.size() == 1 ? selected.first() : nullptr;
        test_support::drainEvents();
    }

    /// The Format panel's number box of that name, once it shows.
    QSpinBox* numberBox(const char* name) const
    {
        // Looked up again in each poll, because the panel may show the box only after the
        // selection has been handled. On a timeout the failure is recorded and the last result
        // still comes back, possibly null, so callers check it.
        QSpinBox* found = nullptr;
        EXPECT_TRUE(test_support::spinUntil([&] {
            found = view->editorView()->settingsWidget()->findChild<QSpinBox*>(QLatin1String(name));
            return found && found->isVisible();
        }));
        return found;
    }
    int x() const { return box->model()->GetLayout().x; }
    /// Selects the shape as an author does, with a click on it.
    void clickTheShape()
    {
        // The layout is in scene units, so the centre goes from scene to viewport to screen. A
        // shape at x 100 and 51 wide has its centre at 125.5; dividing by 2.0 keeps the half until
        // mapFromScene gives whole pixels.
        PageGraphicsView& canvas = *view->editorView()->currentPageEdit()->view();
        const ztc::PropertyLayout& layout = box->model()->GetLayout();
        const QPoint centre =
            canvas.mapFromScene(QPointF(layout.x + layout.width / 2.0, layout.y + layout.height / 2.0));
        const QPoint global = canvas.viewport()->mapToGlobal(centre);
        // A failure here ends only this helper, not the calling test, so a test that depends on
        // the selection asserts it again.
        ASSERT_TRUE(xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"}));
        test_support::drainEvents();
    }

    // Declared first: it is ready before the constructor adds the rectangle and, as members are
    // destroyed in reverse order, it outlives the window.
    undo_stack::Scoped undo;
    QWidget window;
    EditorMainView* view = nullptr;
    Page* page = nullptr;
    Layer* layer = nullptr;
    Element* box = nullptr;
};

// Takes x from startX to 124 by Up, to 12 by Return, to 40 by the keypad's Enter and to 50 by Page
// Up. Undoing these in reverse shows that each was a step of its own.
TEST_F(KeysInFields, ANumberBoxOfTheFormatPanelTakesTheKeysTypedIntoIt)
{
    // xdotool sends its input through an X server, so on another platform, such as offscreen, the
    // keys would not reach the window.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NE(box, nullptr);
    clickTheShape();
    ASSERT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>{box});
    QSpinBox* xBox = numberBox("x_");
    ASSERT_NE(xBox, nullptr);
    const int elements = layer->elements().size();
    const int startX = x();
    const int steps = undo.stack().count();

    ASSERT_TRUE(xdotool(clickOn(*xBox)));
    ASSERT_TRUE(test_support::spinUntil([&] { return xBox->hasFocus(); }));
    // Ctrl+A selects the field's text, not every element; the digits replace it; Up steps the number at once.
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "123"}));
    EXPECT_EQ(x(), startX) << "nothing is stored before Return";
    // Up works on the number as typed, 123 + 1 = 124, and stores it without a Return. This is the
    // first of the two steps counted below.
    ASSERT_TRUE(xdotool({"key", "--delay", "30", "Up"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return x() == 124; })) << x();
    // End drops any selection and puts the cursor last, so BackSpace takes just the 4 off 124. The
    // element count below shows that the key did not go to the selected shape instead.
    ASSERT_TRUE(xdotool({"key", "--delay", "30", "End", "BackSpace"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return xBox->findChild<QLineEdit*>()->text() == "12"; }))
        << xBox->findChild<QLineEdit*>()->text().toStdString();
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>{box});
    test_support::grab(window, "format_panel_typed_position");

    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return x() == 12; })) << x();
    EXPECT_EQ(layer->elements().size(), elements) << "the shape stays";
    // One step for 124 by Up and one for 12 by Return; the typing and the BackSpace add none.
    EXPECT_EQ(undo.stack().count(), steps + 2);
    EXPECT_EQ(undo.stack().undoText(), QStringLiteral("Move")) << "the step that the Edit menu names";
    // The field keeps the focus after Return, so that the next number goes in as well.
    xBox = numberBox("x_");
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "40"}));
    ASSERT_TRUE(xdotool({"key", "KP_Enter"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return x() == 40; })) << x();
    EXPECT_EQ(layer->elements().size(), elements);
    // Page Up steps the box by ten, rather than turning the page.
    ASSERT_TRUE(xdotool({"key", "Prior"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return x() == 50; })) << x();
    // Back to 40. The y step pushed next drops the undone 50 from the stack.
    undo.stack().undo();

    // A click on a box's frame, beside its text, gives the box the focus as well, and keeps it there.
    QSpinBox* yBox = numberBox("y_");
    ASSERT_NE(yBox, nullptr);
    // Three pixels in from the left edge at half the height: inside the spin box, but beside the
    // line edit within it.
    const QPoint frame = yBox->mapToGlobal(QPoint(3, yBox->height() / 2));
    ASSERT_TRUE(xdotool({"mousemove", QString::number(frame.x()), QString::number(frame.y()), "click", "1"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return yBox->hasFocus(); }));
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "33"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return box->model()->GetLayout().y == 33; }));
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>{box});
    undo.stack().undo();

    // The y step is already undone, so this takes back 40 and leaves 12. The two undos after it
    // take back 12 and then 124, which ends at startX.
    undo.stack().undo();
    EXPECT_EQ(x(), 12);
    undo.stack().undo();
    undo.stack().undo();
    EXPECT_EQ(x(), startX);
}

// Checks both meanings of Ctrl+Z in a number box: after a commit it works on the document's undo
// stack, while with digits still pending it only restores the box's text.
TEST_F(KeysInFields, UndoAndRedoKeysInACommittedNumberBoxUndoAndRedoTheDocumentsStep)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NE(box, nullptr);
    clickTheShape();
    QSpinBox* widthBox = numberBox("width_");
    ASSERT_NE(widthBox, nullptr);
    const auto width = [this] { return box->model()->GetLayout().width; };
    const int startWidth = width();
    const auto shows = [&](int value) {
        // Finds the box by name at each poll instead of using widthBox, and asks for the focus as
        // well as the text: an undo must leave a box that shows the stored width and still gets
        // the keys.
        return test_support::spinUntil([&] {
            const auto* shown = view->editorView()->settingsWidget()->findChild<QSpinBox*>(QStringLiteral("width_"));
            return shown && shown->hasFocus() && shown->text() == QString::number(value);
        });
    };
    ASSERT_TRUE(xdotool(clickOn(*widthBox)));
    ASSERT_TRUE(test_support::spinUntil([&] { return widthBox->hasFocus(); }));
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "300"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(test_support::spinUntil([&] { return width() == 300; })) << width();

    // The box keeps the keys after Return, and the keys undo and redo the step: the box shows each width.
    ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return width() == startWidth; })) << width();
    EXPECT_TRUE(shows(startWidth));
    // Each round starts with the step undone, redoes it with one of the two keys and undoes it
    // again, so both keys meet the same state.
    for (const char* redo : {"ctrl+y", "ctrl+shift+z"}) {
        SCOPED_TRACE(redo);
        ASSERT_TRUE(xdotool({"key", redo}));
        EXPECT_TRUE(test_support::spinUntil([&] { return width() == 300; })) << width();
        EXPECT_TRUE(shows(300));
        ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return width() == startWidth; })) << width();
    }

    // Digits typed and not yet committed: the keys undo the typing, and the document keeps its step.
    const int steps = undo.stack().index();
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "25"}));
    ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
    EXPECT_TRUE(shows(startWidth));
    test_support::drainEvents();
    // Compares the index and not the count, since an undo lowers the index but leaves the count
    // alone. A Ctrl+Z that got through to the document would show here as steps - 1.
    EXPECT_EQ(undo.stack().index(), steps);
    EXPECT_EQ(width(), startWidth);
}

// Gives each usable widget of the bottom panel and the page list the focus in turn and presses the
// keys there. The step in play is the fixture's rectangle, so the element count falls by one and
// comes back.
TEST_F(KeysInFields, UndoAndRedoKeysWorkWhereverTheTimelineOrThePageListHasTheFocus)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NE(box, nullptr);
    const int elements = layer->elements().size();
    QList<QWidget*> places;
    // The panel under the canvas holds the timeline and the media list.
    auto* bottom = view->editorView()->findChild<QWidget*>(QStringLiteral("bottom"));
    ASSERT_NE(bottom, nullptr);
    for (QWidget* area : {bottom, static_cast<QWidget*>(view->editorView()->storyList())})
        places << area << area->findChildren<QWidget*>();
    int tried = 0;
    for (QWidget* place : places) {
        // A widget that is hidden, disabled or without a focus policy is passed over, as the wait
        // for its focus below would fail.
        if (!place->isVisible() || !place->isEnabled() || place->focusPolicy() == Qt::NoFocus)
            continue;
        SCOPED_TRACE(place->metaObject()->className() + std::string(" ") + place->objectName().toStdString());
        place->setFocus(Qt::MouseFocusReason);
        // hasFocus is also true for a widget whose focus proxy has the focus, so the field check
        // that follows asks for the application's focus widget and not for place.
        ASSERT_TRUE(test_support::spinUntil([&] { return place->hasFocus(); }));
        // A text field, such as the time box's, takes them for its own text.
        if (FieldKeys::isField(QApplication::focusWidget()))
            continue;
        // Two undo and redo pairs follow, one for each redo key. The rectangle is back at the end,
        // so the next widget starts from the same count.
        ++tried;
        ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return layer->elements().size() == elements - 1; }));
        ASSERT_TRUE(xdotool({"key", "ctrl+shift+z"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return layer->elements().size() == elements; }));
        ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return layer->elements().size() == elements - 1; }));
        ASSERT_TRUE(xdotool({"key", "ctrl+y"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return layer->elements().size() == elements; }));
    }
    // Without a lower bound the loop could skip every widget and the test would still pass.
    EXPECT_GE(tried, 5);
}

// Commits two numbers in each field after a single click, so the second arrives only if Return
// left the focus in place. Then a click on the canvas must hand the keys over, which Delete shows
// by removing the clicked element.
TEST_F(KeysInFields, TheOpacityAndAngleBoxesKeepTheKeysAfterReturnAndTheCanvasGetsThemAfterAClickOnIt)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NE(box, nullptr);
    view->editorView()->addElement(QStringLiteral("text"), {});
    const QList<Element*> added = layer->selectionModel()->selectedElementsToEdit();
    ASSERT_EQ(added.size(), 1);
    Element* text = added.first();
    // Places the text apart from the rectangle, so that the clicks on the two centres hit
    // different elements.
    text->setPos(700, 400, nullptr);
    clickTheShape();
    ASSERT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>{box});
    QLineEdit* opacity = nullptr;
    ASSERT_TRUE(test_support::spinUntil([&] {
        opacity = view->editorView()->settingsWidget()->findChild<QLineEdit*>(QStringLiteral("num_opacity"));
        return opacity && opacity->isVisible();
    }));
    const int elements = layer->elements().size();

    ASSERT_TRUE(xdotool(clickOn(*opacity)));
    ASSERT_TRUE(test_support::spinUntil([&] { return opacity->hasFocus(); }));
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "70"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return box->alpha() == 70; })) << box->alpha();
    EXPECT_TRUE(opacity->hasFocus()) << "as the place and size boxes keep theirs";
    // Typed again at once: the keys still go to the box, and no element is chosen by Ctrl+A.
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "55"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return box->alpha() == 55; })) << box->alpha();
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>{box});
    // The angle's box likewise.
    auto* degree = view->editorView()->settingsWidget()->findChild<QLineEdit*>(QStringLiteral("num_degree"));
    ASSERT_NE(degree, nullptr);
    ASSERT_TRUE(xdotool(clickOn(*degree)));
    ASSERT_TRUE(test_support::spinUntil([&] { return degree->hasFocus(); }));
    for (const char* angle : {"30", "45"}) {
        ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", angle}));
        ASSERT_TRUE(xdotool({"key", "Return"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return box->rotation() == QString(angle).toInt(); }))
            << box->rotation();
    }

    // A click on the text chooses it alone, and Delete takes away that one element.
    PageGraphicsView& canvas = *view->editorView()->currentPageEdit()->view();
    const QPoint onText = canvas.viewport()->mapToGlobal(
        canvas.mapFromScene(QPointF(text->x() + text->width() / 2.0, text->y() + text->height() / 2.0)));
    ASSERT_TRUE(xdotool({"mousemove", QString::number(onText.x()), QString::number(onText.y()), "click", "1"}));
    ASSERT_TRUE(test_support::spinUntil(
        [&] { return layer->selectionModel()->selectedElements() == QList<const Element*>{text}; }));
    ASSERT_TRUE(xdotool({"key", "Delete"}));
    EXPECT_TRUE(test_support::spinUntil([&] { return layer->elements().size() == elements - 1; }));
    // Lets a second removal, if one is pending, take effect, so the repeated count can tell one
    // deletion from two.
    test_support::drainEvents();
    EXPECT_EQ(layer->elements().size(), elements - 1);
    EXPECT_TRUE(layer->elements().contains(box));
}

// Two steps matter here: the fixture's rectangle and, above it on the stack, the entry's
// insertion. Ctrl+Z therefore takes the entry first and the rectangle second, and the redo keys
// give them back in the opposite order, rectangle before entry.
TEST_F(KeysInFields, UndoAndRedoKeysWorkAfterARealClickInTheMediaList)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NE(box, nullptr);
    MediaResourceListView& list = *view->editorView()->mediaList();
    ztc::MediaResource entry = builder::Slice("res", 0, 2000, ztc::MediaType::Audio);
    entry.genRes.clear();
    entry.name = "Narration";
    undo_stack::push(new undo_cmds::InsertResourcesCommand(*view->currentCoursewareToEdit(), entry, 0));
    ASSERT_TRUE(test_support::spinUntil([&] { return list.items().size() == 1 && list.items().first()->isVisible(); }));
    const int elements = layer->elements().size();

    // On the entry, which it selects, and on the strip's empty room.
    QWidget* panel = list.scrollArea()->widget();
    const QPoint empty = panel->mapToGlobal(QPoint(panel->width() - 5, panel->height() / 2));
    // Both clicks become coordinates before the first round, so undoing and redoing the insertion
    // there does not affect the second click. Each round ends with both steps redone, ready for
    // the next.
    for (const QStringList& click :
         {clickOn(*list.items().first()),
          QStringList{"mousemove", QString::number(empty.x()), QString::number(empty.y()), "click", "1"}}) {
        SCOPED_TRACE(click.join(' ').toStdString());
        ASSERT_TRUE(xdotool(click));
        test_support::drainEvents();
        ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return list.items().isEmpty(); })) << "the entry's insertion";
        ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return layer->elements().size() == elements - 1; }));
        ASSERT_TRUE(xdotool({"key", "ctrl+y"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return layer->elements().size() == elements; }));
        ASSERT_TRUE(xdotool({"key", "ctrl+shift+z"}));
        EXPECT_TRUE(test_support::spinUntil([&] { return list.items().size() == 1; }));
    }
}

// Uses QTest events sent straight to the widgets, so it needs no X server and has no platform
// check. Comparing the document's whole XML before, after typing, after undo and after redo also
// catches a stray change elsewhere in it.
TEST_F(KeysInFields, TextTypedIntoAnInputBoxIsOneStepThatUndoTakesBackAndRedoGivesAgain)
{
    view->editorView()->addElement(QStringLiteral("inputText"), {});
    test_support::drainEvents();
    const QList<Element*> selected = layer->selectionModel()->selectedElementsToEdit();
    ASSERT_EQ(selected.size(), 1);
    PageGraphicsView& canvas = *view->editorView()->currentPageEdit()->view();
    auto* item = dynamic_cast<ElementInputTextItem*>(canvas.currentLayerItem()->elementItem(selected.first()->id()));
    ASSERT_NE(item, nullptr);
    const auto viewPos = [&canvas](const QPointF& scenePos) { return canvas.mapFromScene(scenePos); };
    // The document less the page's thumbnail, which the page view retakes a while after each change.
    const auto xml = [this] {
        return test_support::withoutThumbnails(courseware_util::toEditorXml(*view->currentCourseware()));
    };
    const QString before = xml();
    const int steps = undo.stack().count();

    // A double click opens the box for typing, and a click on the empty canvas ends it.
    const QPointF centre = item->mapToScene(item->boundingRect().center());
    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, viewPos(centre));
    ASSERT_TRUE(test_support::spinUntil([&] { return !item->lineEdit()->isReadOnly(); }));
    // Selects whatever the box held, so that the typing replaces it.
    item->lineEdit()->selectAll();
    QTest::keyClicks(item->lineEdit(), QStringLiteral("typed"));
    // The box's bottom right corner moved by 120 scene units both ways, to land clear of the box.
    const QPointF outside = item->mapToScene(item->boundingRect().bottomRight()) + QPointF(120, 120);
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, viewPos(outside));
    ASSERT_TRUE(test_support::spinUntil([&] { return item->lineEdit()->isReadOnly(); }));
    test_support::drainEvents();

    const QString typed = xml();
    EXPECT_TRUE(typed.contains(QStringLiteral("typed"))) << typed.toStdString();
    EXPECT_EQ(undo.stack().count(), steps + 1) << "the typing is one step";

    // Sent to the canvas and not to the line edit: the typing has ended, and the step now belongs
    // to the document.
    QTest::keyClick(canvas.viewport(), Qt::Key_Z, Qt::ControlModifier);
    test_support::drainEvents();
    EXPECT_EQ(xml(), before);
    // The item must follow the document back too. Its former text was not recorded, so the check
    // is only that the typed one is gone.
    EXPECT_NE(item->lineEdit()->text(), QStringLiteral("typed"));
    QTest::keyClick(canvas.viewport(), Qt::Key_Y, Qt::ControlModifier);
    test_support::drainEvents();
    EXPECT_EQ(xml(), typed);
    EXPECT_EQ(item->lineEdit()->text(), QStringLiteral("typed"));
}

} // namespace
