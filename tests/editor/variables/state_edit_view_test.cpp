/*
 * Checks the strip of state thumbnails under the canvas together with the page, the selection and
 * the undo stack. Selecting an element decides which thumbnails stand, the tool bar's edit button
 * starts and ends an edit, and the commands that the strip yields go to the fixture's stack.
 * Layouts, snapshots and deletions happen later in the event loop, so tests run events or wait for
 * a condition before they look. Undo can replace elements, so tests look them up again instead of
 * keeping old pointers. Tests that need the real pointer are skipped where there is no X server.
 */
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/states/add_state_dialog.h"
#include "editor/variables/states/state_edit_view.h"
#include "editor/variables/states/state_tool_bar.h"
#include "editor/variables/states/state_widget.h"
#include "model/effects/effect.h"
#include "model/element.h"
#include "model/state.h"
#include "tests/editor/document/support/sample_course.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/variables/support/pointer.h"
#include "tests/editor/variables/support/variables_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace variables_test;

namespace {

// Sets the canvas above the strip in one window and joins both to the same page. The undo stack is
// declared first and so destroyed last, after the document that its commands work on; the
// destructor has to deal with that.
struct StateStrip : testing::Test
{
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    StateStrip()
    {
        window.resize(1000, 700);
        auto* column = new QVBoxLayout(&window);
        // The stretch of 1 gives the canvas whatever height the strip leaves, so a strip that
        // grows makes the canvas smaller.
        column->addWidget(edit, 1);
        column->addWidget(strip);
        edit->setPage(page);
        strip->setStory(courseware->storyAt(0));
        strip->setPage(page);
        // The strip does not push commands itself, it hands them out through this signal. With the
        // stack as context object the connection ends when the stack does.
        QObject::connect(strip, &StateEditView::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(test_support::showAndActivate(window));
    }
    // Drops the commands while the document still exists. Left to the members' own destruction,
    // the stack would go after the courseware and its commands would outlive their elements.
    ~StateStrip() override { undo.stack().clear(); }

    // Selects in the base layer's selection model, so the id must be that of an element there.
    void select(Id id)
    {
        Layer* base = page->layerById(kBaseLayer);
        base->selectionModel()->selectElement(page->elementById(id), true);
    }
    // Looked up on each call, because undo can put a new element with the same id in place of the
    // old one.
    Element& box() { return *page->elementById(kBox); }
    /// Whether the thumbnail at that index is there and entered.
    bool entered(int index) const
    {
        // No thumbnail at the index counts as not entered, so this can serve as a waiting
        // condition while thumbnails come and go.
        const StateWidget* widget = strip->stateWidgetAt(index);
        return widget && widget->isEntered();
    }
    QStringList names() const
    {
        QStringList all;
        // A thumbnail without a state gives an empty name, so a leftover shows in the comparison
        // instead of being passed over.
        for (StateWidget* widget : strip->stateWidgets())
            all.append(widget->state() ? widget->state()->name() : QString());
        return all;
    }

    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = variablesDocument();
    Page* page = courseware->pageById(kPage);
    QWidget window;
    // The window owns the canvas and the strip and deletes them. It is declared before both, and
    // the canvas before the strip, as each initialiser uses the one above.
    PageEdit* edit = new PageEdit(false, Qt::AlignCenter, &window);
    StateEditView* strip = new StateEditView(edit, &window);
};

// The tool bar is enabled for exactly one element of a kind that can have states, even if it has
// none yet. Two selected elements disable it, although the box alone would not.
TEST_F(StateStrip, FollowsTheOneStateCapableElementSelected)
{
    EXPECT_FALSE(strip->toolBar()->isEnabled());
    select(kBox);
    EXPECT_TRUE(strip->toolBar()->isEnabled());
    EXPECT_TRUE(strip->stateWidgets().isEmpty());
    QComboBox* shownFirst = strip->toolBar()->statesCombo();
    EXPECT_FALSE(shownFirst->isEnabled()) << "no state to choose";
    EXPECT_FALSE(shownFirst->placeholderText().isEmpty()) << "the box says why it is empty";
    select(kRadio);
    EXPECT_FALSE(strip->toolBar()->isEnabled()) << "a radio button has no states";
    page->layerById(kBaseLayer)->selectionModel()->selectElements({&box(), page->elementById(kCaption)}, true);
    EXPECT_FALSE(strip->toolBar()->isEnabled());
}

// Takes one edit through start, added state and Done, then back by undo. The steps are 1 for the
// start, 2 with "hover" and 3 with Done, so two undos leave "normal" and the third takes the
// states away.
TEST_F(StateStrip, StartsEditingAddsStatesAndUndoLeavesNoThumbnailOfThem)
{
    select(kBox);
    strip->toolBar()->editButton()->click();
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(names(), QStringList({"normal"}));
    EXPECT_TRUE(strip->toolBar()->isEditing());
    EXPECT_FALSE(strip->toolBar()->deleteButton()->isEnabled()) << "normal cannot go";
    EXPECT_TRUE(strip->isSnapshotTimerActive());

    // The second argument tells whether the new state copies the look of the one being edited;
    // false starts it afresh.
    strip->addState("hover", false);
    EXPECT_EQ(names(), QStringList({"normal", "hover"}));
    EXPECT_TRUE(strip->stateWidgetAt(1)->isSelected());
    EXPECT_TRUE(strip->toolBar()->deleteButton()->isEnabled());
    EXPECT_EQ(page->currentEditState()->name(), "hover");
    // The thumbnails get their places from a layout that runs with the events, so their x
    // positions mean nothing before this.
    test_support::drainEvents();
    EXPECT_EQ(strip->stateWidgetAt(0)->x(), 0) << "the thumbnails start at the left";
    EXPECT_GT(strip->stateWidgetAt(1)->x(), strip->stateWidgetAt(0)->geometry().right());
    test_support::grab(window, QStringLiteral("state_strip_editing"));

    strip->toolBar()->editButton()->click();
    EXPECT_FALSE(page->isEditState());
    EXPECT_FALSE(strip->toolBar()->isEditing());
    EXPECT_EQ(undo.stack().count(), 3);

    // Hovering a thumbnail shows its state on the canvas, leaving shows the default again.
    StateWidget* hover = strip->stateWidgetAt(1);
    // Sends the event straight to the thumbnail, which works on any platform and wherever the
    // pointer happens to be.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(hover, &enter);
    EXPECT_EQ(box().currentState()->name(), "hover");
    EXPECT_TRUE(hover->isEntered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(hover, &leave);
    EXPECT_EQ(box().currentState()->name(), "normal");
    test_support::grab(window, QStringLiteral("state_strip"));

    undo.stack().undo();
    undo.stack().undo();
    EXPECT_EQ(names(), QStringList({"normal"}));
    undo.stack().undo();
    // Thumbnails can be deleted later than the undo that ends them; running those deletions now
    // lets the check see the final list.
    test_support::runDeferredDeletes();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(page->elementById(kBox)->existNormalState());
    undo.stack().redo();
    EXPECT_EQ(names(), QStringList({"normal"}));
}

TEST_F(StateStrip, TakesRoomOnlyWhileItShowsThumbnailsAndSaysWhyNoneStands)
{
    // Hiding or showing the thumbnails asks for a layout, which runs after the events that follow.
    const auto settle = [] {
        // One pass may do no more than post the next layout request. This is for heights that
        // should stay as they are, where there is no change to wait for; expected changes use
        // spinUntil() instead.
        for (int pass = 0; pass < 3; ++pass)
            test_support::drainEvents();
    };
    settle();
    // The height of the tool bar alone, against which the later heights are compared.
    const int bare = strip->height();
    EXPECT_FALSE(strip->hasThumbnailRoom());
    select(kBox);
    settle();
    EXPECT_EQ(strip->height(), bare) << "an element without states leaves the strip its tool bar";
    EXPECT_TRUE(strip->toolBar()->hint().isEmpty()) << "a lesson without states needs no word";
    strip->toolBar()->editButton()->click();
    ASSERT_TRUE(test_support::spinUntil([&] { return strip->height() > bare; })) << "the thumbnails take room";
    settle();
    const int withStates = strip->height();
    strip->toolBar()->editButton()->click();
    ASSERT_FALSE(page->isEditState());
    settle();
    EXPECT_EQ(strip->height(), withStates) << "the tools of an edit and the Shown first box take one height";

    // Where no thumbnail stands, in a lesson with states too, the strip is its tool bar, so that the canvas above has
    // the room that it has in any lesson, and its tool bar says why none stands.
    QSet<QString> hints;
    // A set merges equal texts, so three entries at the end prove that the caption, the radio
    // button and the empty selection each give a hint of their own.
    for (Id chosen : {kCaption, kRadio}) {
        select(chosen);
        settle();
        EXPECT_EQ(strip->height(), bare) << chosen;
        hints.insert(strip->toolBar()->hint());
    }
    page->layerById(kBaseLayer)->selectionModel()->unselectAllElements();
    settle();
    EXPECT_EQ(strip->height(), bare);
    hints.insert(strip->toolBar()->hint());
    EXPECT_EQ(hints.size(), 3) << "a text without states, a radio button and no selection read apart";
    EXPECT_FALSE(hints.contains(QString()));
    test_support::grab(window, QStringLiteral("state_strip_hint"));
    select(kBox);
    settle();
    EXPECT_EQ(strip->height(), withStates);
    EXPECT_TRUE(strip->toolBar()->hint().isEmpty());

    // A press on the canvas that chooses the element leaves the canvas its size under the held button, so that a drag
    // which the press begins keeps its place under the pointer; the thumbnails take their room once it is released.
    page->layerById(kBaseLayer)->selectionModel()->unselectAllElements();
    // Gives the box a known place and size, so that its centre lies on the canvas and the press
    // hits it.
    box().setPos(300, 200);
    box().setSize(200, 120);
    settle();
    ASSERT_EQ(strip->height(), bare);
    QWidget* viewport = edit->view()->viewport();
    ElementItem* boxItem = edit->scene()->layerItem(page->layerById(kBaseLayer))->elementItem(kBox);
    ASSERT_NE(boxItem, nullptr);
    // The mouse events go to the viewport, so the point has to be in its coordinates and not in
    // those of the scene.
    const QPoint onBox = edit->view()->mapFromScene(boxItem->sceneBoundingRect().center());
    // Press and release are sent apart, so that the height can be read while the button is held.
    QTest::mousePress(viewport, Qt::LeftButton, {}, onBox);
    settle();
    ASSERT_EQ(names(), QStringList({"normal"})) << "the press chose the element";
    EXPECT_EQ(strip->height(), bare) << "under the held button";
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onBox);
    EXPECT_TRUE(test_support::spinUntil([&] { return strip->height() == withStates; })) << strip->height();

    // Another page of the lesson, where nothing is edited and nothing has states, shows no thumbnail and takes no room,
    // and says why none stands.
    strip->toolBar()->editButton()->click();
    ASSERT_TRUE(page->isEditState());
    // Only the strip changes its page here; the edit on the first page goes on, which is why
    // returning to it shows "Done" and the thumbnails again.
    strip->setPage(courseware->pageById(kBarePage));
    EXPECT_FALSE(strip->toolBar()->isEditing()) << "no Done on a page that edits nothing";
    settle();
    EXPECT_EQ(strip->height(), bare);
    EXPECT_FALSE(strip->toolBar()->hint().isEmpty());
    strip->setPage(page);
    EXPECT_TRUE(strip->toolBar()->isEditing());
    settle();
    EXPECT_EQ(strip->height(), withStates) << "the edit's thumbnails again";

    // The word follows the lesson's page with states as it leaves the lesson and comes back.
    strip->setPage(courseware->pageById(kBarePage));
    Story& story = *courseware->storyAt(0);
    const int at = story.pageIndexOf(page);
    // Taken before the removal, so that the same page can be put back at the same index.
    const PageRef removed = story.pageAt(at);
    story.removePageAt(at);
    // With the only page that has states gone, the lesson counts as one without states, and the
    // hint is empty although the strip still shows the bare page.
    EXPECT_TRUE(test_support::spinUntil([&] { return strip->toolBar()->hint().isEmpty(); }));
    story.insertPage(at, removed);
    EXPECT_TRUE(test_support::spinUntil([&] { return !strip->toolBar()->hint().isEmpty(); }));
    EXPECT_EQ(strip->height(), bare);
    strip->setPage(page);

    // Once no element of the lesson has states, the strip gives the room back.
    while (undo.stack().canUndo())
        undo.stack().undo();
    // Checks that the undos took the last state away; otherwise the height below would be waiting
    // for something that cannot come.
    ASSERT_EQ(box().stateCount(), 0);
    EXPECT_TRUE(test_support::spinUntil([&] { return strip->height() == bare; })) << strip->height();
}

// Choosing another entry must add exactly one step. Undoing it returns the default to "normal" and
// the combo to entry 0.
TEST_F(StateStrip, TheInitialStateComboYieldsOneCommand)
{
    select(kBox);
    strip->toolBar()->editButton()->click();
    strip->addState("pressed", false);
    strip->toolBar()->editButton()->click();
    // Counted after the preparation, whose own steps are not what is tested.
    const int before = undo.stack().count();
    QComboBox* combo = strip->toolBar()->statesCombo();
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    EXPECT_EQ(undo.stack().count(), before + 1);
    EXPECT_EQ(box().defaultStateName(), "pressed");
    undo.stack().undo();
    EXPECT_EQ(box().defaultStateName(), "normal");
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(StateStrip, TheRealPointerPreviewsAStateDoubleClicksItIntoEditAndSwitchesByClicks)
{
    // The skip returns from the test, so nothing below runs without a real pointer.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    select(kBox);
    strip->toolBar()->editButton()->click();
    strip->addState("hover", false);
    strip->toolBar()->editButton()->click();
    ASSERT_FALSE(page->isEditState());
    ASSERT_EQ(names(), QStringList({"normal", "hover"}));
    // Followed weakly: a thumbnail goes when its element stops being chosen.
    const QPointer<StateWidget> normal = strip->stateWidgetAt(0);
    const QPointer<StateWidget> hover = strip->stateWidgetAt(1);
    ASSERT_TRUE(normal && hover);
    // The second argument is the number of clicks: 0 only moves the pointer, 1 clicks and 2
    // double-clicks. Starting on the canvas makes the next move a true entry into the thumbnail.
    ASSERT_TRUE(pointerAt(edit, 0));

    ASSERT_TRUE(pointerAt(hover, 0));
    // Checks the weak pointer on each round, because the thumbnail could be deleted while the
    // events run.
    ASSERT_TRUE(test_support::spinUntil([&] { return hover && hover->isEntered(); }));
    EXPECT_EQ(box().currentState()->name(), "hover") << "hovering previews the state";
    ASSERT_TRUE(pointerAt(hover, 2));
    ASSERT_TRUE(test_support::spinUntil([&] { return page->isEditState(); }));
    EXPECT_EQ(page->currentEditState()->name(), "hover");
    ASSERT_TRUE(normal && hover) << "the thumbnails stay while their element is edited";
    EXPECT_TRUE(hover->isSelected());
    EXPECT_TRUE(strip->toolBar()->isEditing());
    // Taken once the edit has begun, so the count below covers the switch alone.
    const int steps = undo.stack().count();

    // While editing, a click on another thumbnail edits that state; hovering and leaving change nothing.
    ASSERT_TRUE(pointerAt(normal, 1));
    ASSERT_TRUE(test_support::spinUntil([&] { return page->currentEditState()->name() == "normal"; }));
    EXPECT_EQ(undo.stack().count(), steps + 1) << "one switch, one step";
    ASSERT_TRUE(normal && hover);
    EXPECT_TRUE(normal->isSelected());
    EXPECT_FALSE(hover->isSelected());
    // Outside an edit, leaving a thumbnail goes back to the default state. During one, the state
    // being edited has to stay on the canvas.
    ASSERT_TRUE(pointerAt(edit, 0));
    EXPECT_EQ(page->currentEditState()->name(), "normal");
    test_support::grab(window, QStringLiteral("state_strip_switched"));
}

// Covers the order in which an author works: choose on the canvas, then double-click in the strip.
// The thumbnails here are shown beneath a pointer that does not move, so no movement tells them
// that they are entered.
TEST_F(StateStrip, AnElementChosenOnTheCanvasKeepsItsThumbnailsWhenOneIsDoubleClickedIntoEdit)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    box().setPos(300, 200);
    box().setSize(200, 120);
    select(kBox);
    strip->toolBar()->editButton()->click();
    strip->addState("hover", false);
    strip->toolBar()->editButton()->click();
    // The pointer rests where the first thumbnail comes back once the element is chosen again: from the canvas, so
    // that it enters the thumbnail wherever an earlier test on the display left it.
    ASSERT_TRUE(pointerAt(edit, 0));
    ASSERT_TRUE(pointerAt(strip->stateWidgetAt(0), 0));
    ASSERT_TRUE(test_support::spinUntil([&] { return entered(0); }));
    // Takes the thumbnails away from under the resting pointer, which sets up their return by the
    // click below.
    page->layerById(kBaseLayer)->selectionModel()->unselectAllElements();
    ASSERT_FALSE(strip->toolBar()->isEnabled());

    // The author clicks the element on the canvas, then double-clicks a thumbnail of the strip.
    QWidget* viewport = edit->view()->viewport();
    ElementItem* boxItem = edit->scene()->layerItem(page->layerById(kBaseLayer))->elementItem(kBox);
    ASSERT_NE(boxItem, nullptr);
    const QPoint onBox = edit->view()->mapFromScene(boxItem->sceneBoundingRect().center());
    // The click is delivered to the viewport as events and leaves the real pointer where it is,
    // over the strip.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onBox);
    ASSERT_TRUE(strip->toolBar()->isEnabled());
    ASSERT_EQ(names(), QStringList({"normal", "hover"}));
    // The thumbnails take their room once the click is done.
    ASSERT_TRUE(test_support::spinUntil([&] { return strip->hasThumbnailRoom(); }));
    // Waits for the layout to put the thumbnail back below the pointer; without this the check for
    // an entered thumbnail could come too early.
    ASSERT_TRUE(test_support::spinUntil([&] {
        const StateWidget* first = strip->stateWidgetAt(0);
        return first && first->rect().contains(first->mapFromGlobal(QCursor::pos()));
    })) << "the first thumbnail comes back under the pointer";
    // A thumbnail shown under the resting pointer is entered, as one that the pointer moves onto is, so that the
    // state that a double click there edits is the one previewed under the pointer.
    EXPECT_TRUE(test_support::spinUntil([&] { return entered(0); }));
    ASSERT_TRUE(pointerAt(strip->stateWidgetAt(1), 2));
    ASSERT_TRUE(test_support::spinUntil([&] { return page->isEditState(); }));
    // Carries out pending deletions first, so that a thumbnail already given up would be missing
    // from the names.
    test_support::runDeferredDeletes();
    EXPECT_EQ(page->currentEditState()->name(), "hover");
    EXPECT_EQ(names(), QStringList({"normal", "hover"})) << "the thumbnails stay while their element is edited";
    EXPECT_TRUE(strip->toolBar()->isEnabled());
    EXPECT_TRUE(strip->toolBar()->editButton()->isEnabled()) << "Done ends the edit";
    ASSERT_NE(strip->stateWidgetAt(1), nullptr);
    EXPECT_TRUE(strip->stateWidgetAt(1)->isSelected());
    test_support::grab(window, QStringLiteral("state_strip_from_canvas"));
}

TEST_F(StateStrip, APreviewEndsWithItsThumbnailWhenTheElementIsUnchosenUnderThePointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    ASSERT_TRUE(pointerAt(edit, 0));
    // Gives both elements a "normal" and a "hover" state, so that choosing the caption in the
    // second case brings thumbnails of its own under the pointer.
    for (Id id : {kCaption, kBox}) {
        select(id);
        strip->toolBar()->editButton()->click();
        strip->addState("hover", false);
        strip->toolBar()->editButton()->click();
    }
    Element& caption = *page->elementById(kCaption);
    LayerSelectionModel* selection = page->layerById(kBaseLayer)->selectionModel();
    // Two ways of unchoosing the box, each a name for the failure message and an action. They
    // differ in whether other thumbnails take the place of the ones that go.
    const struct
    {
        const char* name;
        std::function<void()> unchoose;
    } cases[] = {
        {"nothing chosen", [&] { selection->unselectAllElements(); }},
        {"another element chosen", [&] { select(kCaption); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(kBox);
        // Leaves the strip first, so that moving onto the thumbnail is a new entry in each case.
        ASSERT_TRUE(pointerAt(edit, 0));
        ASSERT_TRUE(pointerAt(strip->stateWidgetAt(1), 0));
        ASSERT_TRUE(test_support::spinUntil([&] { return entered(1); }));
        ASSERT_EQ(box().currentState()->name(), "hover");
        // Previewing changes what the canvas shows but is no edit, so this count must be the same
        // afterwards.
        const int steps = undo.stack().count();

        // The thumbnail goes while the pointer rests where it stood, as under Ctrl+Z or a click elsewhere.
        c.unchoose();
        // Lets the old thumbnails go and new ones take their places, since a new one counts as
        // entered only once it lies under the pointer.
        for (int pass = 0; pass < 3; ++pass)
            test_support::drainEvents();
        EXPECT_EQ(box().currentState()->name(), "normal") << "the preview ends with its thumbnail";
        // The element chosen instead previews the thumbnail of its own that is shown under the pointer, if any.
        const StateWidget* entered = nullptr;
        // Finds the entered thumbnail, or leaves null if there is none. If the caption's second
        // thumbnail came to lie under the pointer, the caption shows "hover"; with none entered it
        // must show "normal".
        for (const StateWidget* widget : strip->stateWidgets())
            entered = widget->isEntered() ? widget : entered;
        EXPECT_EQ(caption.currentState()->name(), entered ? entered->state()->name() : QString("normal"));
        EXPECT_EQ(undo.stack().count(), steps) << "a preview is no step";
        test_support::runDeferredDeletes();
    }
}

TEST_F(StateStrip, OnlyTheEditedStatesMembersAreSelectedSoThatARestyleReachesNoOtherState)
{
    // Reads the selection anew on each call, as it changes with the state being edited.
    const auto selected = [this] { return page->layerById(kBaseLayer)->selectionModel()->selectedElements(); };
    select(kBox);
    strip->toolBar()->editButton()->click();
    State* normal = box().stateByName("normal");
    // What is selected during an edit is the state's own main element, so a change of style
    // applies to that state's look.
    ASSERT_TRUE(selected().contains(normal->mainElement()));
    strip->addState("hover", false);
    State* hover = box().stateByName("hover");
    ASSERT_NE(hover, nullptr);
    EXPECT_TRUE(selected().contains(hover->mainElement()));
    EXPECT_FALSE(selected().contains(normal->mainElement())) << "the state left is not shown";

    // The first argument is the state left, the second the one to edit. The selection has to move
    // with it, or a restyle would still reach the state no longer shown.
    strip->setEditState(hover, normal);
    EXPECT_TRUE(selected().contains(normal->mainElement()));
    EXPECT_FALSE(selected().contains(hover->mainElement()));

    strip->toolBar()->editButton()->click();
    ASSERT_FALSE(page->isEditState());
    // Done leaves chosen the look shown, as a click on the element chooses it.
    EXPECT_EQ(selected(), QList<const Element*>({normal->mainElement()}));
    EXPECT_EQ(names(), QStringList({"normal", "hover"}));
}

TEST_F(StateStrip, AThumbnailFollowsAChangeEvenWhenTheEditMovesOnBeforeTheNextSnapshot)
{
    select(kBox);
    strip->toolBar()->editButton()->click();
    strip->addState("hover", false);
    State* hover = box().stateByName("hover");
    ASSERT_NE(hover, nullptr);
    ASSERT_EQ(hover->elementCount(), 1);
    // Found by the state's id, not by its place in the strip.
    StateWidget* hoverWidget = strip->stateWidget(hover->id());
    ASSERT_NE(hoverWidget, nullptr);
    // Lets the first picture be drawn, so that the size noted next is that of the look before the
    // change.
    test_support::drainEvents();
    const QSize before = hoverWidget->pictureLabel()->size();

    // The change and the switch follow each other without any events in between, so no snapshot
    // can be taken while "hover" is still being edited. The strip must picture the state left all
    // the same.
    hover->elementAt(0)->setSize(80, 40);
    strip->setEditState(hover, box().stateByName("normal"));
    ASSERT_EQ(page->currentEditState()->name(), "normal");
    // Waits for up to three snapshot intervals, since the timer may be anywhere in its current
    // one.
    EXPECT_TRUE(test_support::spinUntil([&] { return hoverWidget->pictureLabel()->size() != before; },
                                        std::chrono::milliseconds(3 * StateEditView::kSnapshotIntervalMs)))
        << "the snapshot of the state left stays as it was before the change";
    EXPECT_EQ(hoverWidget->pictureLabel()->size(), QSize(80, 40));
}

TEST_F(StateStrip, AThumbnailFollowsAnElementAddedToItsStateAndTakenAwayByUndo)
{
    select(kBox);
    strip->toolBar()->editButton()->click();
    strip->addState("hover", false);
    State* hover = box().stateByName("hover");
    ASSERT_NE(hover, nullptr);
    StateWidget* hoverWidget = strip->stateWidget(hover->id());
    ASSERT_NE(hoverWidget, nullptr);
    // Returns the picture as an image, so that two moments can be compared pixel by pixel; a size
    // alone might miss the added text.
    const auto shown = [hoverWidget] { return hoverWidget->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(); };
    const std::chrono::milliseconds ticks(3 * StateEditView::kSnapshotIntervalMs);
    test_support::drainEvents();
    // The picture with the main element only, to which the thumbnail must return after the undo.
    const QImage alone = shown();

    // add() creates the text at once, before the push. QUndoStack then calls redo() on the pushed
    // command, so that first redo() meets an element that is already there. From the push on, the
    // stack owns the command.
    auto* add = new undo_cmds::AddStateElementCommand(hover, QStringLiteral("text"));
    ASSERT_NE(add->add(), nullptr);
    undo.stack().push(add);
    ASSERT_TRUE(test_support::spinUntil([&] { return shown() != alone; }, ticks)) << "the text joins the picture";
    undo.stack().undo();
    EXPECT_TRUE(test_support::spinUntil([&] { return shown() == alone; }, ticks))
        << "the text taken away leaves the picture";
    // Undoing the added text must not end the edit or move it to another state.
    EXPECT_EQ(page->currentEditState(), hover);
}

TEST_F(StateStrip, GivingStatesToATextWithATextEffectAsksFirst)
{
    Element& caption = *page->elementById(kCaption);
    auto bold = std::make_unique<ztc::Effect>(900);
    bold->type = ztc::EffectType::Emphasis;
    bold->effectValue = ztc::EffectActionType::TextBold;
    // Goes straight into the model, past the undo stack, so the stack is still empty when the
    // refusal is checked.
    caption.model()->GetEffects().Add(std::move(bold));
    select(kCaption);
    ASSERT_TRUE(strip->toolBar()->editButton()->isEnabled());

    test_support::ModalAnswers answers;
    answers.answer(QMessageBox::Cancel);
    strip->toolBar()->editButton()->click();
    // Proves that the question really came up; an unused answer would mean that the states were
    // given without asking.
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_FALSE(caption.existNormalState());
    EXPECT_EQ(caption.model()->GetEffects().GetCount(), 1);
    EXPECT_FALSE(strip->toolBar()->isEditing());
    // A click may already have switched the button on, so a refusal has to leave it switched off,
    // or it would show an edit that never began.
    EXPECT_FALSE(strip->toolBar()->editButton()->isChecked());
    EXPECT_EQ(undo.stack().count(), 0);

    answers.answer(QMessageBox::Ok);
    strip->toolBar()->editButton()->click();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(caption.existNormalState());
    // Agreeing removes the effect and adds the states in the same go; the single undo below brings
    // the effect back and takes the states away.
    EXPECT_EQ(caption.model()->GetEffects().GetCount(), 0) << "the text effect goes with the states";
    EXPECT_TRUE(strip->toolBar()->isEditing());
    EXPECT_EQ(names(), QStringList({"normal"}));
    // Undone, the text stands again as it was stored: a new element of the same id.
    undo.stack().undo();
    test_support::runDeferredDeletes();
    // Fetched again, since the reference taken at the start belongs to the element that the undo
    // replaced.
    Element& restored = *page->elementById(kCaption);
    EXPECT_FALSE(restored.existNormalState());
    EXPECT_EQ(restored.model()->GetEffects().GetCount(), 1);
    // The strip may have let go of its element or follow the new one, but it must not hold on to
    // the one replaced.
    EXPECT_TRUE(strip->element() == nullptr || strip->element() == &restored);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(strip->toolBar()->statesCombo()->count(), 0) << "the combo names no state that is gone";
}

// The four tools of an edit read apart, and a greyed tool shows its own dimmed picture.
TEST_F(StateStrip, EachToolHasAPictureOfItsOwn)
{
    select(kBox);
    strip->toolBar()->editButton()->click();
    // Grabs the tools in a fixed order: 0 add, 1 copy, 2 delete, 3 reset, the indexes used below.
    // A tool that is missing gives a null image, as ASSERT could not leave a function that returns
    // a value.
    const auto pictures = [&] {
        QList<QImage> all;
        for (const char* name : {"add_btn", "copy_btn", "del_btn", "reset_btn"}) {
            auto* tool = strip->toolBar()->findChild<QPushButton*>(QString::fromLatin1(name));
            EXPECT_TRUE(tool && tool->isVisible()) << name;
            all.append(tool ? tool->grab().toImage() : QImage());
        }
        return all;
    };
    test_support::drainEvents();
    const QList<QImage> normal = pictures(); // "normal" is edited: delete and reset are greyed
    ASSERT_FALSE(strip->toolBar()->deleteButton()->isEnabled());
    strip->addState("hover", false);
    test_support::drainEvents();
    const QList<QImage> hover = pictures();
    ASSERT_TRUE(strip->toolBar()->deleteButton()->isEnabled());
    // Four tools make six pairs in each list, so two tools with the same picture are found whether
    // delete and reset are greyed or not.
    for (const QList<QImage>& tools : {normal, hover})
        for (int i = 0; i < tools.size(); ++i)
            for (int j = i + 1; j < tools.size(); ++j)
                EXPECT_NE(tools[i], tools[j]) << i << " " << j;
    // The add tool is enabled both times and must look the same, which shows that grabbing twice
    // brings no differences of its own.
    EXPECT_EQ(normal[0], hover[0]);
    EXPECT_NE(normal[2], hover[2]) << "delete greyed and not";
    EXPECT_NE(normal[3], hover[3]) << "reset greyed and not";
    test_support::grab(*strip, "state-strip-tools");
}

// The stack ends up with the start, "hover", the copy "pressed", the reset and the delete, in that
// order. The test undoes the last three one by one, redoes them, and goes back two again, checking
// the thumbnails along the way.
TEST_F(StateStrip, CopyDeleteAndResetFollowUndoAndRedoInTheThumbnails)
{
    select(kBox);
    strip->toolBar()->editButton()->click();
    strip->addState("hover", false);
    State* hover = box().stateByName("hover");
    // Set on the element itself, so it is no step of its own and no undo below takes it back.
    hover->elementAt(0)->setSize(60, 30);
    // Copies the state being edited, "hover", so "pressed" starts out 60 by 30.
    strip->addState("pressed", true);
    ASSERT_EQ(names(), QStringList({"normal", "hover", "pressed"}));
    State* pressed = box().stateByName("pressed");
    EXPECT_EQ(pressed->elementAt(0)->width(), 60) << "a copy keeps the look of the state copied";
    EXPECT_TRUE(strip->stateWidget(pressed->id())->isSelected());

    strip->toolBar()->resetButton()->click();
    // Looked up again after the reset, so that the check does not rest on a pointer from before
    // it.
    pressed = box().stateByName("pressed");
    EXPECT_EQ(pressed->elementAt(0)->width(), box().stateByName("normal")->elementAt(0)->width())
        << "reset takes the default state's look";
    strip->toolBar()->deleteButton()->click();
    test_support::runDeferredDeletes();
    EXPECT_EQ(names(), QStringList({"normal", "hover"}));

    // Finds state and thumbnail by name at each call, as undo and redo can replace both. The state
    // must exist, because its id is read before the thumbnail is looked for.
    const auto picture = [this](const char* name) {
        StateWidget* widget = strip->stateWidget(box().stateByName(name)->id());
        return widget ? widget->pictureLabel()->size() : QSize();
    };
    undo.stack().undo(); // the delete
    test_support::runDeferredDeletes();
    ASSERT_EQ(names(), QStringList({"normal", "hover", "pressed"}));
    undo.stack().undo(); // the reset
    test_support::runDeferredDeletes();
    // With the reset undone the copied width of 60 is back, and the thumbnail's picture has to
    // follow the element to 60 by 30.
    EXPECT_EQ(box().stateByName("pressed")->elementAt(0)->width(), 60);
    EXPECT_EQ(picture("pressed"), QSize(60, 30));
    undo.stack().undo(); // the copy
    test_support::runDeferredDeletes();
    EXPECT_EQ(names(), QStringList({"normal", "hover"}));
    for (int step = 0; step < 3; ++step)
        undo.stack().redo();
    test_support::runDeferredDeletes();
    EXPECT_EQ(names(), QStringList({"normal", "hover"}));
    // Two steps back undo the delete and the reset, so "pressed" stands again with its copied
    // look, this time after a redo as well.
    undo.stack().undo();
    undo.stack().undo();
    test_support::runDeferredDeletes();
    EXPECT_EQ(picture("pressed"), QSize(60, 30));
}

TEST_F(StateStrip, StatesMadeSwitchedAndMadeDefaultSurviveSavingAndReopening)
{
    // Lists the stacking order of the base layer's elements for any page, so that it can be
    // compared before the edit, after it and in the reopened lesson.
    const auto zValues = [](const Page& shown) {
        QList<int> all;
        for (const Element* element : shown.layerById(kBaseLayer)->elements())
            all.append(element->zValue());
        return all;
    };
    // Saving renders the text's picture among the courseware's files.
    courseware->setResRootDir(test_support::scratchPath(QStringLiteral("resources")));
    const QList<int> stackedBefore = zValues(*page);
    select(kBox);
    strip->toolBar()->editButton()->click();
    strip->addState("hover", false);
    State* hover = box().stateByName("hover");
    ASSERT_NE(hover, nullptr);
    hover->elementAt(0)->setSize(60, 30);
    Element* label = hover->addNewElement("text", 0, Constants::kInvalidElementPos);
    ASSERT_NE(label, nullptr);
    strip->addState("pressed", true);
    // Goes back from the copy to "hover", so the edit ends on a state that is neither the first
    // nor the last.
    strip->setEditState(box().stateByName("pressed"), hover);
    ASSERT_EQ(page->currentEditState(), hover);
    strip->toolBar()->editButton()->click();
    ASSERT_FALSE(page->isEditState());
    // Entry 1 is "hover". It becomes the default, which the reopened lesson must show and start
    // its edit from.
    strip->toolBar()->statesCombo()->setCurrentIndex(1);
    ASSERT_EQ(box().defaultStateName(), "hover");
    EXPECT_EQ(zValues(*page), stackedBefore) << "editing lifts the element in the view only";

    const QString saved = courseware_util::toEditorXml(*courseware);
    Courseware reopened;
    reopened.setResRootDir(test_support::scratchPath(QStringLiteral("resources")));
    ASSERT_TRUE(courseware_util::openFromXml(reopened, saved));
    // Saving the reopened lesson must give the same text again, so whatever is lost or changed on
    // the way in or out shows here, even where no check below asks for it.
    EXPECT_EQ(courseware_util::toEditorXml(reopened), saved);
    Page* again = reopened.pageById(kPage);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(zValues(*again), stackedBefore);
    // From here on the name means the box of the reopened lesson and hides the fixture's function.
    Element& box = *again->elementById(kBox);
    QStringList stored;
    for (State* state : box.stateList())
        stored.append(state->name());
    EXPECT_EQ(stored, QStringList({"normal", "hover", "pressed"}));
    EXPECT_EQ(box.defaultStateName(), "hover");
    State* hoverAgain = box.stateByName("hover");
    // Two elements: the main one and the text added to the state, which is looked for below by the
    // id that it had before saving.
    ASSERT_EQ(hoverAgain->elementCount(), 2);
    EXPECT_EQ(hoverAgain->mainElement()->width(), 60);
    EXPECT_EQ(hoverAgain->mainElement()->height(), 30);
    EXPECT_NE(hoverAgain->elementById(label->id()), nullptr) << "the text added to the state";
    EXPECT_EQ(box.stateByName("pressed")->mainElement()->width(), 60) << "the copy keeps its look";

    // The reopened page shows the same thumbnails, and editing goes on from its default state.
    reopened.selectionModel()->setCurrentIndex(0);
    reopened.storyAt(0)->selectionModel()->setCurrentIndex(0, true);
    // Shows the reopened page on the canvas first, then sets the strip's story and page, in the
    // order that the fixture uses.
    edit->setPage(again);
    strip->setStory(reopened.storyAt(0));
    strip->setPage(again);
    again->layerById(kBaseLayer)->selectionModel()->selectElement(&box, true);
    QStringList shown;
    for (StateWidget* widget : strip->stateWidgets())
        shown.append(widget->state()->name());
    EXPECT_EQ(shown, QStringList({"normal", "hover", "pressed"}));
    EXPECT_EQ(strip->toolBar()->statesCombo()->currentText(), strip->toolBar()->statesCombo()->itemText(1));
    strip->toolBar()->editButton()->click();
    EXPECT_EQ(again->currentEditState(), box.stateByName("hover"));
    strip->toolBar()->editButton()->click();
    // These commands belong to the reopened lesson, a local that ends with this test, before the
    // fixture's destructor clears the stack. For the same reason the strip and the canvas go back
    // to the fixture's page below.
    undo.stack().clear();
    strip->setStory(courseware->storyAt(0));
    strip->setPage(page);
    edit->setPage(page);
}

TEST_F(StateStrip, TheAddButtonAsksForANameAndAddsTheOneChosenWithTheKeyboard)
{
    select(kBox);
    strip->toolBar()->editButton()->click();
    // Makes an answer that picks a name by keys. The inner function keeps its own copies of the
    // keys and the picture's name, because it runs later, when the dialog opens and these
    // arguments are gone.
    const auto chooseWith = [](std::vector<Qt::Key> keys, const QString& shot) {
        return [keys, shot](ztcb::DialogWithButtons& dialog) {
            auto* content = dialog.findChild<AddStateDialog*>();
            // Without the expected content there is no button to press. The cast gives this null
            // the same type as the other returns, which a lambda with a deduced return type needs.
            if (!content)
                return static_cast<QPushButton*>(nullptr);
            content->combo()->setFocus();
            content->combo()->showPopup();
            test_support::grab(*content->list()->window(), shot + QStringLiteral("_list"));
            // Closes the list again, so that the keys go to the closed combo and choose there.
            content->combo()->hidePopup();
            for (Qt::Key key : keys)
                QTest::keyClick(content->combo(), key);
            test_support::grab(dialog, shot);
            QPushButton* ok = dialog.getButton(QMessageBox::Ok);
            EXPECT_TRUE(ok->isEnabled()) << "a name is chosen";
            // If OK is greyed, Cancel closes the dialog, so a failure is reported and the test
            // goes on instead of waiting on an open box.
            return ok->isEnabled() ? ok : dialog.getButton(QMessageBox::Cancel);
        };
    };
    test_support::ModalAnswers answers;
    // Until a name is chosen the box asks for one and OK waits.
    answers.answerWith([&](ztcb::DialogWithButtons& dialog) {
        auto* content = dialog.findChild<AddStateDialog*>();
        QPushButton* ok = dialog.getButton(QMessageBox::Ok);
        EXPECT_TRUE(content && content->combo()->currentText().isEmpty());
        EXPECT_TRUE(ok && !ok->isEnabled());
        test_support::grab(dialog, QStringLiteral("add_state_dialog"));
        return dialog.getButton(QMessageBox::Cancel);
    });
    strip->toolBar()->addButton()->click();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(names(), QStringList({"normal"}));

    // Down reaches the first name, past the title; the next Down the one after it.
    answers.answerWith(chooseWith({Qt::Key_Down, Qt::Key_Down}, QStringLiteral("add_state_dialog_chosen")));
    strip->toolBar()->addButton()->click();
    EXPECT_EQ(names(), QStringList({"normal", "pressed"}));
    EXPECT_EQ(page->currentEditState()->name(), "pressed");

    // Copying asks for a name too, and cancelling it leaves the states as they were.
    answers.answer(QMessageBox::Cancel);
    strip->toolBar()->copyButton()->click();
    EXPECT_EQ(names(), QStringList({"normal", "pressed"}));
}

TEST(AddStateDialog, GreysWhatTheElementHasAndTheOtherDragGroup)
{
    std::unique_ptr<Courseware> courseware = variablesDocument();
    Element* box = courseware->pageById(kPage)->elementById(kBox);
    box->addNormalState();
    // Without an element there is nothing to add a state to, so each row is greyed.
    AddStateDialog none(nullptr, nullptr);
    for (int row = 0; row < none.list()->count(); ++row)
        EXPECT_FALSE(none.list()->item(row)->flags() & Qt::ItemIsEnabled);

    AddStateDialog dialog(box, nullptr);
    // A row can be chosen only if its item has the enabled flag; reading the flag checks this
    // without using the keyboard.
    const auto enabled = [&dialog](int row) { return bool(dialog.list()->item(row)->flags() & Qt::ItemIsEnabled); };
    for (int row : {1, 2, 3, 5, 6, 7, 8, 9})
        EXPECT_TRUE(enabled(row)) << row;
    // Rows 0 and 4 are the titles of the two sections. They are greyed so that they cannot be
    // chosen as names.
    EXPECT_FALSE(enabled(0));
    EXPECT_FALSE(enabled(4));
    EXPECT_TRUE(dialog.statesName().isEmpty());

    // The keyboard reaches the names, never the titles.
    dialog.combo()->setFocus();
    QTest::keyClick(dialog.combo(), Qt::Key_Down);
    EXPECT_EQ(dialog.statesName(), "hover");
    dialog.combo()->setCurrentIndex(9);
    EXPECT_EQ(dialog.statesName(), "acceptDrop");

    // With a state of the drop group, the keyboard does not reach the other group.
    box->insertState(1, new State(box->model()->GetStates().AddByName("drop"), box), true);
    // A new dialog, since the element has gained a state since the first one was built.
    AddStateDialog dropping(box, nullptr);
    dropping.combo()->setCurrentIndex(7);
    ASSERT_EQ(dropping.statesName(), "error");
    dropping.combo()->setFocus();
    // The choice starts at row 7, "error". Rows 8 and 9 are greyed, so Down finds nothing further,
    // and End stops at the last row that can be chosen, which is 7 again.
    QTest::keyClick(dropping.combo(), Qt::Key_Down);
    QTest::keyClick(dropping.combo(), Qt::Key_End);
    EXPECT_EQ(dropping.statesName(), "error");
    for (int row : {5, 8, 9})
        EXPECT_FALSE(dropping.list()->item(row)->flags() & Qt::ItemIsEnabled) << row;
}

// What a state shows stands where its element stands: the sample's states once held their elements at the page's
// corner, so that editing the cloud's states showed the cloud there.
TEST(SampleStates, StandWhereTheirElementStands)
{
    Courseware courseware;
    ASSERT_TRUE(test_support::openSampleCourse(courseware));
    // Counts the elements checked, because the nested loops would pass without a single check if
    // the sample had no states.
    int members = 0;
    for (int i = 0; i < courseware.storyPageCount(); ++i) {
        for (const Layer* layer : courseware.storyPageAt(i)->layers()) {
            for (const Element* element : layer->elementManager()->allElements()) {
                for (const State* state : element->stateList()) {
                    for (const Element* member : state->elementList()) {
                        ++members;
                        const std::string name = member->name().toStdString();
                        // x() is a place on the page and localX() one relative to the element that
                        // has the state. For an element at 100, a member at 130 must have a local
                        // x of 30; one left at the page's corner would give -100.
                        EXPECT_EQ(member->x() - element->x(), member->localX()) << name;
                        EXPECT_EQ(member->y() - element->y(), member->localY()) << name;
                    }
                }
            }
        }
    }
    EXPECT_GT(members, 0);
}

} // namespace
