// The drag-and-drop exercise dialog over a layer of a new courseware: every control writes the copy at once, and the
// layer's exercise changes only through the command that a confirmed dialog leads to.

#include "editor/exercises/drag_drop/answer_list_item.h"
#include "editor/exercises/drag_drop/drag_drop_edit_dialog.h"
#include "editor/exercises/drag_drop/drag_drop_edit_view.h"
#include "editor/exercises/drag_drop/drag_drop_setting_view.h"
#include "editor/exercises/drag_drop/drag_drop_util.h"
#include "editor/exercises/drag_drop/drag_object_edit_widget.h"
#include "editor/exercises/drag_drop/drag_object_list_item.h"
#include "editor/exercises/drag_drop/match_info_edit_item.h"
#include "editor/exercises/drag_drop/match_info_edit_view.h"
#include "editor/exercises/drag_drop/submit_feedback_edit_view.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_templates.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/exercises/edit_exercise_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "model/courseware.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/story.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "parser/player_parser.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include "tests/editor/document/support/sample_course.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Answers = std::vector<std::vector<int>>;

// Gives each test one layer with elements chosen by kind: a rectangle and an image that can be
// targets, three objects to drag, and a round rectangle that can serve as a button. Tests make
// their own exercise copy and pass it to a dialog, so the layer's exercise stays as it is until a
// command is pushed.
struct DragDropDialog : testing::Test
{
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    DragDropDialog()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        // Elements are kept by id, since ids are what an exercise stores and what the selectors
        // hold as item data.
        targetA = add("rect", "Basket");
        targetB = add("image", "Basket"); // Two targets of one name.
        apple = add("text", "Apple");
        pear = add("circle", "Pear");
        plum = add("star", "Plum");
        button = add("roundRect", "Check");
        // An earlier test, or an earlier round of this one, may have left the pointer where a dialog or a chooser
        // opens, over an entry, which would then start hovered. It rests in the screen's far corner.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    }

    int add(const char* type, const char* name)
    {
        // The layer's element manager makes the element and keeps it; only the id goes back to the
        // test. Elements that a dialog should list are added before that dialog is built.
        Element* element = layer->elementManager()->addElement(QString::fromLatin1(type), 0, {10, 10});
        element->setName(QString::fromLatin1(name), false);
        return element->id();
    }

    template <class Widget>
    static Widget* child(QWidget& parent, const char* name)
    {
        // Searches the whole tree below `parent`, so a name that repeats in each row has to be
        // looked up from the row and not from the dialog.
        auto* widget = parent.findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    static QList<MatchInfoEditItem*> items(DragDropEditDialog& dialog)
    {
        return dialog.editView()->matchInfoView()->items();
    }
    static QStringList letters(DragDropEditDialog& dialog)
    {
        // Reads the letters from the buttons in the order of the items, so it shows both the
        // numbering and how many items there are.
        QStringList shown;
        for (MatchInfoEditItem* item : items(dialog))
            shown << child<QPushButton>(*item, "index_btn")->text();
        return shown;
    }
    static QStringList entryTexts(const AnswerListItem& row)
    {
        // A row without objects still has one entry, which reads "None". The expected list for an
        // empty row therefore holds that one text.
        QStringList texts;
        for (DragObjectListItem* entry : row.entries())
            texts << entry->findChild<QLabel*>("object_name")->text();
        return texts;
    }
    static int indexOfData(ComboSelection& combo, int id)
    {
        // Finds a row by element id and not by text, because two elements may have the same name.
        // The result is -1 when the element is not offered, which tests use to show that a kind is
        // left out.
        for (int row = 0; row < combo.count(); ++row)
            if (combo.itemData(row).toInt() == id)
                return row;
        return -1;
    }
    static bool isRowEnabled(ComboSelection& combo, int id)
    {
        // The id must be in the list, since its row is used without a check for -1.
        return combo.itemAt(indexOfData(combo, id))->isEnabled();
    }

    /// Opens the row's chooser as a click on its add button does, lets `act` work in it, then closes it.
    static void choose(AnswerListItem& row, const std::function<void(DragObjectEditWidget&)>& act)
    {
        // The work is done from a timer, so it runs whether the click returns at once or only
        // after the popup has closed. `done` is set before `act` is called, which keeps a later
        // tick from running `act` a second time if it spins the event loop.
        bool done = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The chooser is looked for inside the active popup. Ticks that come before the popup
            // is open find nothing and leave the work to the next one.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            auto* chooser = menu ? menu->findChild<DragObjectEditWidget*>() : nullptr;
            if (!chooser || done)
                return;
            done = true;
            act(*chooser);
            menu->close();
        });
        poll.start(5);
        child<QPushButton>(row, "object_add_btn")->click();
        // Waits for the work and for the closed popup, since the row may be read only after both.
        // The deferred deletions that follow remove widgets that were replaced meanwhile, so later
        // searches by name do not find them.
        ASSERT_TRUE(test_support::spinUntil([&] { return done && !QApplication::activePopupWidget(); }));
        test_support::runDeferredDeletes();
    }
    static void check(DragObjectEditWidget& chooser, int id)
    {
        // Clicks the box, so it toggles: a second call for the same id takes the object out again.
        // The id 0 stands for the "none" entry.
        for (DragObjectItem* item : chooser.items())
            if (item->itemId() == id)
                item->findChild<QCheckBox*>("object_item_cb")->click();
    }
    static DragObjectItem* chooserItem(DragObjectEditWidget& chooser, int id)
    {
        // Null when the chooser has no entry for the id, so it is used for elements that are known
        // to be listed.
        for (DragObjectItem* item : chooser.items())
            if (item->itemId() == id)
                return item;
        return nullptr;
    }

    // The stack is declared before the courseware and so outlives it, while the dialogs are local
    // to the tests and are gone before both.
    undo_stack::Scoped undo;
    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    int targetA = 0;
    int targetB = 0;
    int apple = 0;
    int pear = 0;
    int plum = 0;
    int button = 0;
};

TEST_F(DragDropDialog, AddingStartsWithFourEmptyQuestionsAndOnlyAConfirmedDialogChangesTheLayer)
{
    ztc::DragDropExercise copy = layer->exercise();
    // The last argument tells an edited exercise (true) from a new one (false). Only a new one is
    // filled with four questions here; with true, the dialog shows just the questions the copy
    // already has.
    DragDropEditDialog dialog(layer, &copy, false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Drag-and-Drop Exercise"));
    EXPECT_EQ(child<QPushButton>(dialog, "confirm")->text(), QStringLiteral("Create"));
    EXPECT_EQ(letters(dialog), (QStringList{"A", "B", "C", "D"}));
    // Nothing is selected at first, so there is nothing to delete and the delete button is off.
    // Sharing feedback is possible, since there is more than one question.
    EXPECT_EQ(dialog.editView()->matchInfoView()->selectedIndex(), -1);
    EXPECT_FALSE(child<QPushButton>(dialog, "del_btn")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(dialog, "feedback_cb")->isEnabled());
    EXPECT_FALSE(layer->containsExercise()) << "the dialog edits a copy";
    test_support::grab(dialog, "drag_drop_edit_dialog_add");

    // The questions are in the copy as soon as the dialog is built, with ids but no target and no
    // answers. The loop also fixes the padding and spacing that a new question starts with.
    ASSERT_EQ(copy.questions.size(), 4u);
    for (const auto& question : copy.questions) {
        EXPECT_NE(question.id, 0);
        EXPECT_EQ(question.inputTarget, 0);
        EXPECT_TRUE(question.correctInputs.empty());
        EXPECT_EQ(question.inputPadding, (std::array<int, 4>{16, 16, 16, 16}));
        EXPECT_EQ(question.inputSpacing, (std::array<int, 2>{10, 10}));
    }
    EXPECT_EQ(copy.inputAlignment, ztc::InputAlignment::Row);
    EXPECT_FALSE(copy.rejectError || copy.rejectOverflow);

    // Pushing the command runs it, and this is what writes the copy into the layer. The page then
    // forbids skipping, because it has an exercise.
    undo_stack::push(new undo_cmds::EditExerciseCommand(*layer, copy, false));
    EXPECT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(layer->exercise().questions.size(), 4u);
    EXPECT_TRUE(layer->page()->model()->IsProhibitSkipPage());
    // Learners get no question without a target, so nothing of it holds them at the page's end.
    const std::unique_ptr<ztc::Courseware> published = courseware.model()->Clone(true);
    // Works on a clone, so preparing the courseware for publishing leaves the open one untouched.
    // None of the four questions has a target, and the ban on skipping is gone from the clone.
    preprocess_util::preprocessCourseware(*published, false);
    EXPECT_FALSE(published->GetStoryAt(0)->GetPageAt(0).page->IsProhibitSkipPage());
    undo.stack().undo();
    EXPECT_FALSE(layer->containsExercise());
}

TEST_F(DragDropDialog, TheTablesSpanTheDialogThatTheSettingsRowWidens)
{
    ztc::DragDropExercise copy = layer->exercise();
    DragDropEditDialog dialog(layer, &copy, false);
    // The dialog has to be shown before it is measured, because the positions compared below come
    // from its finished layout.
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    auto* client = child<QFrame>(dialog, "dialog_client");
    // Maps the point just past a widget's last column into the client frame, so that edges of
    // widgets with different parents can be compared.
    const auto rightEdge = [client](QWidget* widget) { return widget->mapTo(client, QPoint(widget->width(), 0)).x(); };
    QWidget* head = child<QFrame>(dialog, "head_container");
    const int tables = rightEdge(head);
    // The row of settings fits beside the tables, and no column of empty room stands right of them.
    EXPECT_LE(dialog.findChild<DragDropSettingView*>()->sizeHint().width(), head->width());
    // QRect::right() is the last column inside, hence the 1 added to get the edge itself. The few
    // pixels of tolerance here and below leave room for borders and margins.
    EXPECT_LE(client->contentsRect().right() + 1 - tables, 4);
    EXPECT_NEAR(rightEdge(child<QFrame>(dialog, "main_container")), tables, 2);
    for (MatchInfoEditItem* item : items(dialog))
        EXPECT_NEAR(rightEdge(child<QPushButton>(*item, "item_container")), tables, 3);
}

TEST_F(DragDropDialog, TargetsShowTheStoredElementAndAreTakenOnlyOnce)
{
    // The copy is filled before the dialog opens: the first question has the second "Basket" and a
    // rectangle as its drag object, the second has an answer but no target.
    ztc::DragDropExercise copy;
    copy.AddQuestion({});
    copy.AddQuestion({});
    copy.questions[0].inputTarget = targetB; // The second of two elements named "Basket".
    copy.questions[1].correctInputs = {{pear}};
    // Added after the fixture's elements and before the dialog, so that the selectors list it.
    const int box = add("rect", "Box");
    copy.questions[0].correctInputs = {{box}}; // A rectangle can be a target and a drag object.
    DragDropEditDialog dialog(layer, &copy, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Drag-and-Drop Exercise"));
    const QList<MatchInfoEditItem*> shown = items(dialog);
    ASSERT_EQ(shown.size(), 2);
    auto* comboA = child<ComboSelection>(*shown[0], "drop_combo");
    auto* comboB = child<ComboSelection>(*shown[1], "drop_combo");
    EXPECT_EQ(comboA->currentIndex(), indexOfData(*comboA, targetB)) << "the stored one, not the first of its name";
    EXPECT_EQ(shown[0]->dropTarget(), targetB);
    EXPECT_EQ(comboB->currentText(), QStringLiteral("None"));
    EXPECT_EQ(indexOfData(*comboA, apple), -1) << "a text is no drop target";

    // Emits the signal of an opening list, which is when the rows are checked against the targets
    // and drag objects in use at that moment. The rows must not be read before it.
    emit comboB->showPopupWidget(true);
    EXPECT_FALSE(isRowEnabled(*comboB, targetB)) << "taken by A";
    EXPECT_TRUE(isRowEnabled(*comboB, targetA));
    EXPECT_FALSE(isRowEnabled(*comboB, box)) << "a drag object of A";
    emit comboA->showPopupWidget(true);
    // A question's own target stays open to it, otherwise its current choice would be disabled.
    // Its own drag object is closed to it, as it is to the others, since an element cannot be
    // dropped on itself.
    EXPECT_TRUE(isRowEnabled(*comboA, targetB)) << "A's own target";
    EXPECT_FALSE(isRowEnabled(*comboA, box)) << "its own drag object";

    comboB->setCurrentIndex(indexOfData(*comboB, targetA));
    // The choice is in the copy at once, without a confirmed dialog.
    EXPECT_EQ(copy.questions[1].inputTarget, targetA);

    QList<QList<Id>> highlighted;
    // The dialog is the context object, so the connection ends with it, before the page is used by
    // anything else.
    QObject::connect(page->selectionModel(), &PageSelectionModel::elementsHighlighted, &dialog,
                     [&](const QList<Id>& ids) { highlighted << ids; });
    emit comboB->enter(indexOfData(*comboB, targetA));
    emit comboB->leave(0);
    // Pointing at a row marks the element behind it, and leaving sends the id 0, which no longer
    // names an element.
    EXPECT_EQ(highlighted, (QList<QList<Id>>{{targetA}, {0}}));
}

TEST_F(DragDropDialog, MatchInformationsAreAddedUpToTwentyAndDeletedAfterConfirmation)
{
    ztc::DragDropExercise copy;
    DragDropEditDialog dialog(layer, &copy, true);
    MatchInfoEditView& view = *dialog.editView()->matchInfoView();
    // Opened for editing with an empty exercise, the dialog adds no questions of its own.
    EXPECT_EQ(view.itemCount(), 0);
    auto* addButton = child<QPushButton>(dialog, "add_btn");
    addButton->click();
    EXPECT_EQ(letters(dialog), QStringList{"A"});
    EXPECT_EQ(view.selectedIndex(), 0) << "an added item is selected";
    EXPECT_FALSE(child<QCheckBox>(dialog, "feedback_cb")->isEnabled()) << "one item has nothing to share";
    // The button turns itself off at the limit, and that ends the loop. Twenty items reach the
    // letter T, as index 19.
    while (addButton->isEnabled())
        addButton->click();
    EXPECT_EQ(view.itemCount(), 20);
    EXPECT_EQ(letters(dialog).last(), QStringLiteral("T"));
    EXPECT_EQ(view.selectedIndex(), 19);
    EXPECT_EQ(copy.questions.size(), 20u);

    // Select B and delete it: C becomes B.
    const int secondId = copy.questions[1].id;
    const int thirdId = copy.questions[2].id;
    child<QPushButton>(*view.items()[1], "index_btn")->click();
    EXPECT_EQ(view.selectedIndex(), 1);
    test_support::ModalAnswers answers;
    // The answer is prepared before the click, because the click opens a modal question and does
    // not return until it is answered.
    answers.answer(QMessageBox::No);
    child<QPushButton>(dialog, "del_btn")->click();
    EXPECT_EQ(copy.questions.size(), 20u) << "refused";
    answers.answer(QMessageBox::Yes);
    child<QPushButton>(dialog, "del_btn")->click();
    // Two titles show that the question was asked both times, also when it was refused.
    EXPECT_EQ(answers.titles(), (QStringList{"Delete Target", "Delete Target"}));
    test_support::runDeferredDeletes();
    ASSERT_EQ(copy.questions.size(), 19u);
    EXPECT_NE(copy.questions[1].id, secondId);
    EXPECT_EQ(copy.questions[1].id, thirdId);
    EXPECT_EQ(letters(dialog).mid(0, 3), (QStringList{"A", "B", "C"}));
    // Indexes and letters are given anew after a deletion. The deletion also ends the selection,
    // so the delete button is off until another item is chosen.
    EXPECT_EQ(view.items()[1]->itemIndex(), 1);
    EXPECT_TRUE(addButton->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dialog, "del_btn")->isEnabled());
}

TEST_F(DragDropDialog, LettersGoOnAsSpreadsheetColumns)
{
    EXPECT_EQ(drag_drop_util::itemLetters(0), QStringLiteral("A"));
    EXPECT_EQ(drag_drop_util::itemLetters(25), QStringLiteral("Z"));
    EXPECT_EQ(drag_drop_util::itemLetters(26), QStringLiteral("AA"));
    EXPECT_EQ(drag_drop_util::itemLetters(27), QStringLiteral("AB"));
    // One letter covers 0 to 25. Two letters add 26 * 26 = 676 labels, so the last of them, ZZ,
    // has the index 26 + 676 - 1 = 701.
    EXPECT_EQ(drag_drop_util::itemLetters(701), QStringLiteral("ZZ"));
}

TEST_F(DragDropDialog, TheChooserWritesTheAnswerOfItsRowAtOnce)
{
    ztc::DragDropExercise copy;
    copy.AddQuestion({});
    // The question's own target is set, so that the chooser has an element in use to disable.
    copy.questions[0].inputTarget = targetA;
    DragDropEditDialog dialog(layer, &copy, true);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    MatchInfoEditItem& item = *items(dialog).first();
    AnswerListItem& row = *item.answerItems().first();
    EXPECT_EQ(entryTexts(row), QStringList{"None"});
    EXPECT_EQ(row.height(), 33);

    QList<QList<Id>> highlighted;
    QObject::connect(page->selectionModel(), &PageSelectionModel::elementsHighlighted, &dialog,
                     [&](const QList<Id>& ids) { highlighted << ids; });
    choose(row, [&](DragObjectEditWidget& chooser) {
        // The events are sent straight to the entry, so the check does not depend on where the
        // pointer is.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(chooserItem(chooser, pear), &enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(chooserItem(chooser, pear), &leave);
        EXPECT_EQ(highlighted, (QList<QList<Id>>{{pear}, {0}})) << "hovering an entry marks its element";
        // A button shape can be dragged as well; only elements used as targets are closed.
        EXPECT_EQ(chooserItem(chooser, button)->isEnabled(), true);
        EXPECT_FALSE(chooserItem(chooser, targetA)->isEnabled()) << "a target in use";
        test_support::grab(chooser, "drag_object_chooser");
        check(chooser, apple);
        check(chooser, pear);
    });
    // One answer with two objects, in the order in which they were checked. The copy has it
    // although the dialog is still open.
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{apple, pear}}));
    EXPECT_EQ(entryTexts(row), (QStringList{"Apple", "Pear"}));
    EXPECT_FALSE(row.entries()[0]->findChild<QLabel*>("order_num")->isVisible()) << "order does not count";
    EXPECT_EQ(item.dragObjects(), (QSet<int>{apple, pear}));

    // The chooser opens with the row's objects checked; "none" clears the row.
    choose(row, [&](DragObjectEditWidget& chooser) {
        EXPECT_TRUE(chooserItem(chooser, apple)->isChecked());
        // Checking "none" unchecks the objects and disables them. Unchecking it opens them again,
        // but does not bring the old choice back, and a target in use stays disabled.
        check(chooser, 0);
        EXPECT_FALSE(chooserItem(chooser, apple)->isChecked());
        EXPECT_FALSE(chooserItem(chooser, apple)->isEnabled());
        check(chooser, 0);
        EXPECT_TRUE(chooserItem(chooser, apple)->isEnabled());
        EXPECT_FALSE(chooserItem(chooser, targetA)->isEnabled());
    });
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{}})) << "the cleared answer stays, empty";
    EXPECT_EQ(entryTexts(row), QStringList{"None"});

    // An unchecked object leaves; the last one brings back "none".
    choose(row, [&](DragObjectEditWidget& chooser) {
        // Checks and unchecks the same object within one visit, so the row must go through a
        // filled state and back to "None".
        check(chooser, plum);
        check(chooser, plum);
    });
    EXPECT_EQ(entryTexts(row), QStringList{"None"});
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{}}));
}

TEST_F(DragDropDialog, AnswerRowsStayAlignedWithTheStoredAnswers)
{
    ztc::DragDropExercise copy;
    copy.AddQuestion({});
    DragDropEditDialog dialog(layer, &copy, true);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    MatchInfoEditItem& item = *items(dialog).first();
    auto* addAnswer = child<QPushButton>(item, "answer_add_btn");
    // An item starts with one row even when no answer is stored, so two clicks make three rows.
    addAnswer->click();
    addAnswer->click();
    ASSERT_EQ(item.answerItems().size(), 3);
    EXPECT_TRUE(copy.questions[0].correctInputs.empty()) << "a row stores nothing until it has an object";

    // The third row's first object: the rows before it get empty answers.
    choose(*item.answerItems()[2], [&](DragObjectEditWidget& chooser) { check(chooser, plum); });
    // Rows and stored answers are matched by position. The third row can only be stored at index
    // 2, so the two before it are filled with empty answers.
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{}, {}, {plum}}));

    // "Del Answer" on the second row removes its answer and renumbers the third.
    emit item.answerItems()[1]->entries().first()->delAnswers();
    test_support::runDeferredDeletes();
    ASSERT_EQ(item.answerItems().size(), 2);
    // The third row moves from index 2 to 1, together with its answer. If it kept its old index,
    // its next edit would be written to the wrong place.
    EXPECT_EQ(item.answerItems()[1]->answerIndex(), 1);
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{}, {plum}}));

    while (addAnswer->isEnabled())
        addAnswer->click();
    // As with the targets, the add button turns itself off at the limit.
    EXPECT_EQ(item.answerItems().size(), MatchInfoEditItem::kMaxAnswers);

    // The only row of another item cannot be deleted.
    ztc::DragDropExercise single;
    single.AddQuestion({});
    DragDropEditDialog other(layer, &single, true);
    MatchInfoEditItem& only = *items(other).first();
    // An item keeps at least one row, so that there is always a place to add an object to.
    emit only.answerItems().first()->delAnswerItem(0);
    EXPECT_EQ(only.answerItems().size(), 1);
}

TEST_F(DragDropDialog, OrderedObjectsMoveWithTheirShownNeighbours)
{
    const int gone = 999999; // A stored id that no element has: kept, never shown.
    ztc::DragDropExercise copy;
    copy.AddQuestion({});
    // The unknown id stands between two known ones. A move by stored position alone would swap
    // Pear with it and change nothing on the screen.
    copy.questions[0].correctInputs = {{apple, gone, pear, plum}};
    // Set before the dialog is built, so that the box for the order starts checked and the entries
    // show their numbers.
    copy.SetInputSorted(true);
    DragDropEditDialog dialog(layer, &copy, true);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    EXPECT_TRUE(child<QCheckBox>(dialog, "order_cb")->isChecked());
    AnswerListItem& row = *items(dialog).first()->answerItems().first();
    ASSERT_EQ(entryTexts(row), (QStringList{"Apple", "Pear", "Plum"}));
    const QList<DragObjectListItem*> entries = row.entries();
    EXPECT_TRUE(entries[0]->findChild<QLabel*>("order_num")->isVisible());
    EXPECT_EQ(entries[2]->findChild<QLabel*>("order_num")->text(), QStringLiteral("3"));
    auto* firstUp = entries[0]->findChild<QPushButton*>("up_btn");
    auto* lastDown = entries[2]->findChild<QPushButton*>("down_btn");
    // The first entry cannot go up and the last cannot go down. Those two buttons stay off, while
    // the ones between can be used.
    EXPECT_FALSE(firstUp->isEnabled());
    EXPECT_FALSE(lastDown->isEnabled());

    // The order buttons show while the pointer is over an entry.
    auto* secondUp = entries[1]->findChild<QPushButton*>("up_btn");
    EXPECT_FALSE(secondUp->isVisible());
    QTest::mouseMove(entries[1]);
    ASSERT_TRUE(test_support::spinUntil([&] { return secondUp->isVisible(); }));
    test_support::grab(*items(dialog).first(), "match_info_item_ordered");

    secondUp->click(); // Pear moves before Apple, past nothing that is hidden.
    EXPECT_EQ(entryTexts(row), (QStringList{"Pear", "Apple", "Plum"}));
    // Pear at index 2 changes places with Apple at index 0, its neighbour on the screen. The
    // hidden id keeps index 1.
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{pear, gone, apple, plum}}));
    // The signal carries the id of the object to move, so Apple goes down whichever entry sends
    // it. It swaps indexes 2 and 3 with Plum.
    emit entries[1]->orderDown(apple);
    EXPECT_EQ(entryTexts(row), (QStringList{"Pear", "Plum", "Apple"}));
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{pear, gone, plum, apple}}));

    // "Del Drag Object" from the first entry's menu renumbers the rest.
    DragObjectListItem& first = *row.entries()[0];
    // The event needs both the position in the entry and the one on the screen, since a context
    // menu opens at screen coordinates.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), first.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&first, &rightClick);
    auto* menu = first.findChild<QMenu*>(QStringLiteral("drag_object_menu"));
    ASSERT_TRUE(menu && menu->isVisible());
    test_support::grab(*menu, "drag_object_menu");
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Delete Answer"));
    // The first action removes one object from the answer, the second would remove the whole
    // answer. The menu is closed by hand, because triggering an action from code does not close
    // it.
    menu->actions().at(0)->trigger();
    menu->close();
    test_support::runDeferredDeletes();
    EXPECT_EQ(entryTexts(row), (QStringList{"Plum", "Apple"}));
    EXPECT_EQ(row.entries()[0]->findChild<QLabel*>("order_num")->text(), QStringLiteral("1"));
    EXPECT_EQ(row.entries()[1]->findChild<QLabel*>("order_num")->text(), QStringLiteral("2"));
    // Only Pear leaves. The hidden id is kept and becomes the first stored one, while the numbers
    // on the screen count just the shown objects and start again at 1.
    EXPECT_EQ(copy.questions[0].correctInputs, (Answers{{gone, plum, apple}}));

    child<QCheckBox>(dialog, "order_cb")->click();
    EXPECT_FALSE(copy.inputSorted);
    // The flag is kept by the exercise and by each question, and both must follow the box.
    EXPECT_FALSE(copy.questions[0].inputSorted);
    EXPECT_FALSE(row.entries()[0]->findChild<QLabel*>("order_num")->isVisible());
}

TEST_F(DragDropDialog, EveryPictureButtonSaysWhatItDoes)
{
    ztc::DragDropExercise copy;
    copy.AddQuestion({});
    DragDropEditDialog dialog(layer, &copy, true);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    // A target's row is a button too, that holds the row's controls.
    QStringList silent;
    // Gathers the names instead of failing at the first button, so a failure lists all the buttons
    // that have neither text nor tool tip.
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&dialog) && button->text().isEmpty() && button->toolTip().isEmpty()
            && button->findChildren<QWidget*>().isEmpty())
            silent << button->objectName();
    }
    EXPECT_EQ(silent, QStringList());
    EXPECT_EQ(child<QPushButton>(dialog, "submit_setting_button")->toolTip(),
              QStringLiteral("Set what happens when learners press this button"));
}

TEST_F(DragDropDialog, OperationButtonsAndTheirFeedback)
{
    ztc::DragDropExercise copy;
    copy.AddQuestion({});
    DragDropEditDialog dialog(layer, &copy, true);
    auto* submit = child<ComboSelection>(dialog, "submit_combo");
    auto* reset = child<ComboSelection>(dialog, "reset_combo");
    auto* redo = child<ComboSelection>(dialog, "redo_combo");
    for (ComboSelection* combo : {submit, reset, redo})
        EXPECT_EQ(combo->currentText(), QStringLiteral("None"));
    auto* submitFeedback = child<QPushButton>(dialog, "submit_setting_button");
    EXPECT_FALSE(submitFeedback->isChecked());
    EXPECT_EQ(indexOfData(*submit, plum), -1) << "a star is no button";

    // One element may serve all three.
    for (ComboSelection* combo : {submit, reset, redo})
        combo->setCurrentIndex(indexOfData(*combo, button));
    // The selectors do not exclude each other, unlike the drop targets, where an element taken by
    // one question is closed to the others.
    EXPECT_EQ(copy.submitButton, button);
    EXPECT_EQ(copy.resetButton, button);
    EXPECT_EQ(copy.redoButton, button);

    test_support::ModalAnswers answers;
    answers.press(QStringLiteral("cancel"));
    submitFeedback->click();
    // A cancelled trigger dialog leaves no trace: neither an id nor a trigger is in the copy.
    EXPECT_EQ(copy.onSubmit, 0);
    EXPECT_TRUE(copy.triggers.IsEmpty());
    answers.press(QStringLiteral("confirm"));
    submitFeedback->click();
    ASSERT_EQ(copy.triggers.GetCount(), 1);
    // The exercise refers to its feedback by the trigger's id, so the two must always change
    // together.
    EXPECT_EQ(copy.onSubmit, copy.triggers.GetAt(0)->GetId());
    EXPECT_EQ(copy.triggers.GetAt(0)->GetCaseCount(), 2);
    // The button is checked only when some case has an action, so a trigger that does nothing
    // looks the same as none.
    EXPECT_FALSE(submitFeedback->isChecked()) << "cases without actions";
    answers.press(QStringLiteral("confirm"));
    submitFeedback->click();
    EXPECT_EQ(answers.titles().last(), QStringLiteral("Edit Trigger"));
    // The second visit finds the trigger by the stored id and edits it, so the count stays 1.
    EXPECT_EQ(copy.triggers.GetCount(), 1) << "edited in place";
    EXPECT_TRUE(answers.allAnswered());
}

TEST_F(DragDropDialog, StoredOperationsShowTheirButtonsAndResetTakesItsEvent)
{
    ztc::DragDropExercise copy(40);
    copy.AddQuestion({});
    const int twin = add("rect", "Check"); // The same name as `button`.
    // Gives the submit button the later of two elements named "Check". A lookup by name would
    // select the fixture's element instead.
    copy.submitButton = twin;
    copy.resetButton = 777777; // Deleted.
    copy.redoButton = plum;    // Exists, but no button kind.
    auto reset = trigger_util::createExerciseResetTrigger(copy);
    // The stored trigger listens to a click on the exercise, whose id is 40. Its action makes the
    // feedback button start checked.
    reset->SetEventCondition(ztc::TriggerCondition(ztc::ConditionType::Click, 40));
    reset->GetCaseAt(0)->AddAction(ztc::NewAction(ztc::ActionType::OpenUrl));
    // The list stores the trigger and returns the stored one, whose id is the reference that the
    // exercise keeps.
    copy.onReset = copy.triggers.Add(*reset)->GetId();

    DragDropEditDialog dialog(layer, &copy, true);
    auto* submit = child<ComboSelection>(dialog, "submit_combo");
    EXPECT_EQ(submit->currentIndex(), indexOfData(*submit, twin));
    EXPECT_EQ(child<ComboSelection>(dialog, "reset_combo")->currentText(), QStringLiteral("None"));
    // An id without an element is shown as "None". An element that exists but is not offered as a
    // button leaves the selector without a current row. In both cases the stored id must survive
    // the opening.
    EXPECT_EQ(child<ComboSelection>(dialog, "redo_combo")->currentIndex(), -1);
    EXPECT_EQ(copy.resetButton, 777777) << "shown, not written";
    EXPECT_EQ(copy.redoButton, plum);
    auto* resetFeedback = child<QPushButton>(dialog, "reset_setting_button");
    EXPECT_TRUE(resetFeedback->isChecked());

    test_support::ModalAnswers answers;
    answers.press(QStringLiteral("cancel"));
    resetFeedback->click();
    // The event is set to Reset when the trigger is opened for editing, so it has changed even
    // though the dialog was cancelled. The actions are kept, as the checked button shows.
    EXPECT_EQ(copy.triggers.GetById(copy.onReset)->GetConditionType(), ztc::ConditionType::Reset);
    EXPECT_TRUE(resetFeedback->isChecked());
}

TEST_F(DragDropDialog, UniformFeedbackBelongsToTheFirstTarget)
{
    ztc::DragDropExercise copy;
    copy.AddQuestion({});
    copy.AddQuestion({});
    copy.AddQuestion({});
    // Only the second question gets feedback, and with an action in it, so its button starts
    // checked while the first one's does not.
    auto feedback = trigger_util::createQuestionSubmitTrigger(copy, copy.questions[1].id);
    feedback->GetCaseAt(0)->AddAction(ztc::NewAction(ztc::ActionType::OpenUrl));
    copy.questions[1].onSubmit = copy.questions[1].triggers.Add(*feedback)->GetId();
    DragDropEditDialog dialog(layer, &copy, true);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    const QList<MatchInfoEditItem*> shown = items(dialog);
    // Looks the button up in the item, because each item has one of the same name. It covers the
    // three items that existed when `shown` was taken.
    auto feedbackButton = [&](int index) { return child<QPushButton>(*shown[index], "feedback_setting_button"); };
    EXPECT_TRUE(feedbackButton(1)->isChecked());
    EXPECT_FALSE(feedbackButton(0)->isChecked());

    child<QCheckBox>(dialog, "feedback_cb")->click();
    EXPECT_TRUE(copy.feedbackUniform);
    // With shared feedback the first item's button stands for all of them, and the others are
    // hidden.
    EXPECT_TRUE(feedbackButton(0)->isVisible());
    EXPECT_FALSE(feedbackButton(1)->isVisible());
    EXPECT_FALSE(feedbackButton(2)->isVisible());

    // The first target's new feedback goes to every question.
    test_support::ModalAnswers answers;
    answers.press(QStringLiteral("confirm"));
    feedbackButton(0)->click();
    // The ids are checked on the first question; the loop then expects exactly one trigger for
    // each. The second question had one before and must not end up with two.
    ASSERT_NE(copy.questions[0].onSubmit, 0);
    for (const auto& question : copy.questions)
        EXPECT_EQ(question.triggers.GetCount(), 1);
    // An added target gets it too.
    child<QPushButton>(dialog, "add_btn")->click();
    // The new question has index 3, after the three that the test began with.
    EXPECT_EQ(copy.questions[3].triggers.GetCount(), 1);

    child<QCheckBox>(dialog, "feedback_cb")->click();
    EXPECT_FALSE(copy.feedbackUniform);
    // When sharing ends, the first question keeps the feedback and the others lose theirs. Their
    // ids go back to 0 with the triggers, so that none refers to a trigger that is gone.
    EXPECT_EQ(copy.questions[0].triggers.GetCount(), 1);
    for (size_t index = 1; index < copy.questions.size(); ++index) {
        EXPECT_TRUE(copy.questions[index].triggers.IsEmpty());
        EXPECT_EQ(copy.questions[index].onSubmit, 0);
    }
    EXPECT_TRUE(feedbackButton(1)->isVisible());
}

TEST_F(DragDropDialog, AnExerciseMadeInTheDialogIsSavedReopenedAndJudgedByThePlayer)
{
    // Two targets, ordered answers, one feedback for both and a submit button, as an author makes them.
    ztc::DragDropExercise copy = layer->exercise();
    {
        DragDropEditDialog dialog(layer, &copy, false);
        ASSERT_TRUE(test_support::showAndActivate(dialog));
        MatchInfoEditView& view = *dialog.editView()->matchInfoView();
        test_support::ModalAnswers answers;
        // A new exercise starts with four questions, and deleting the last one twice leaves two.
        // Each deletion needs a selected item and an answered question, and the list is read anew
        // in each round.
        for (int deleted = 0; deleted < 2; ++deleted) {
            child<QPushButton>(*view.items().last(), "index_btn")->click();
            answers.answer(QMessageBox::Yes);
            child<QPushButton>(dialog, "del_btn")->click();
            test_support::runDeferredDeletes();
        }
        ASSERT_EQ(view.itemCount(), 2);
        const int targets[] = {targetA, targetB};
        for (int index = 0; index < 2; ++index) {
            auto* combo = child<ComboSelection>(*view.items()[index], "drop_combo");
            combo->setCurrentIndex(indexOfData(*combo, targets[index]));
        }
        // Turned on before the objects are chosen. The order in which they are checked below
        // becomes the order that the player demands.
        child<QCheckBox>(dialog, "order_cb")->click();
        choose(*view.items()[0]->answerItems().first(), [&](DragObjectEditWidget& chooser) {
            check(chooser, apple);
            check(chooser, pear);
        });
        choose(*view.items()[1]->answerItems().first(), [&](DragObjectEditWidget& chooser) { check(chooser, plum); });
        child<QCheckBox>(dialog, "feedback_cb")->click();
        auto* submit = child<ComboSelection>(dialog, "submit_combo");
        submit->setCurrentIndex(indexOfData(*submit, button));
        answers.press(QStringLiteral("confirm"));
        child<QPushButton>(dialog, "submit_setting_button")->click();
        test_support::grab(dialog, "drag_drop_edit_dialog_filled");
        answers.press(QStringLiteral("confirm"));
        // exec() blocks, so the click is scheduled before it and runs once the dialog's own event
        // loop has started.
        QTimer::singleShot(0, &dialog, [&] { child<QPushButton>(dialog, "confirm")->click(); });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    }
    // The dialog is already destroyed here. Its result lives on in `copy`, which the command
    // writes to the layer as one step.
    undo_stack::push(new undo_cmds::EditExerciseCommand(*layer, copy, false));
    EXPECT_EQ(undo.stack().count(), 1);

    // Saved and opened again, the exercise is the same.
    courseware.beginToSave();
    Courseware reopened;
    // Goes through the editor's own XML, so the checks that follow cover writing and reading of
    // the fields they compare.
    ASSERT_TRUE(courseware_util::openFromXml(reopened, courseware_util::toEditorXml(courseware)));
    // A reference into the reopened courseware, valid as long as that object lives.
    const ztc::DragDropExercise& stored = reopened.storyAt(0)->findPageAt(0)->baseLayer()->exercise();
    ASSERT_EQ(stored.questions.size(), 2u);
    EXPECT_EQ(stored.questions[0].inputTarget, targetA);
    EXPECT_EQ(stored.questions[0].correctInputs, (Answers{{apple, pear}}));
    EXPECT_EQ(stored.questions[1].correctInputs, (Answers{{plum}}));
    // The order flag is checked on the exercise and on a question, because both levels store it.
    EXPECT_TRUE(stored.inputSorted && stored.questions[1].inputSorted);
    EXPECT_TRUE(stored.feedbackUniform);
    EXPECT_EQ(stored.submitButton, button);
    EXPECT_NE(stored.onSubmit, 0);

    // The player reads the published dialect and judges a right and a wrong answer.
    ztc::Courseware published(PageManager::elementFactoryManager());
    // The player XML is made from the reopened courseware, so the player judges an exercise that
    // has been saved and read once already. A result of 0 means that it was parsed.
    ASSERT_EQ(ztcparser::PlayerParser::ParseCourseware(courseware_util::toPlayerXml(reopened).toUtf8().constData(),
                                                       published, *PageManager::elementFactoryManager()),
              0);
    const ztc::DragDropExercise& played = published.GetStoryAt(0)->GetPageAt(0).page->GetLayerAt(0)->GetExercise();
    // Makes a new player exercise for each verdict, so no input is left over from the one before.
    // Inputs are filed under the id of the target they were dropped on. The result is true only if
    // the exercise is both complete and correct.
    const auto judged = [&](const QList<int>& onA, const QList<int>& onB) {
        ztcp::DragDropExercise exercise(nullptr, played);
        for (const int id : onA)
            exercise.inputs()[targetA].append({id, {}});
        for (const int id : onB)
            exercise.inputs()[targetB].append({id, {}});
        return exercise.isCompleted() && exercise.isCorrect();
    };
    EXPECT_TRUE(judged({apple, pear}, {plum}));
    EXPECT_FALSE(judged({pear, apple}, {plum})) << "the order counts";
    // Here Plum and Pear have changed places between the targets, so each target has the right
    // number of objects but a wrong one among them.
    EXPECT_FALSE(judged({apple, plum}, {pear}));
}

// The sample course's exercise names only elements of its own layer as its buttons, so that the dialog, which lists
// that layer's elements, shows each of them by name; its "Try again" button stood on the feedback layer and read
// "None".
TEST(DragDropDialogOnTheSample, ShowsEveryButtonOfTheExerciseByName)
{
    // Without the fixture, the style and the undo stack have to be set up in the test itself,
    // before the courseware is opened and a dialog is built.
    ASSERT_TRUE(useEditorStyle());
    undo_stack::Scoped stack;
    Courseware courseware;
    ASSERT_TRUE(test_support::openSampleCourse(courseware));
    int exercises = 0;
    for (int i = 0; i < courseware.storyPageCount(); ++i) {
        for (Layer* layer : courseware.storyPageAt(i)->layers()) {
            if (!layer->containsExercise())
                continue;
            ++exercises;
            // The dialog writes into the exercise it is given, so it gets a copy and the sample's
            // own stays unchanged.
            ztc::DragDropExercise copy = layer->exercise();
            DragDropEditDialog dialog(layer, &copy, true);
            const std::pair<const char*, int> buttons[] = {{"submit_combo", copy.submitButton},
                                                           {"reset_combo", copy.resetButton},
                                                           {"redo_combo", copy.redoButton}};
            for (const auto& [name, id] : buttons) {
                const auto* combo = dialog.findChild<ComboSelection*>(QString::fromLatin1(name));
                ASSERT_NE(combo, nullptr);
                const Element* element = id ? layer->elementManager()->elementById(id, true) : nullptr;
                // Both sides must agree: an id of 0 means no button, and any other id must be
                // found in this layer. An id from another layer gives null on the right only, and
                // the check fails.
                EXPECT_EQ(id == 0, element == nullptr) << name << " names an element of another layer";
                EXPECT_EQ(combo->currentText(), element ? element->name() : QStringLiteral("None")) << name;
            }
        }
    }
    // Guards the loop: if no exercise were found, the checks above would not run and the test
    // would pass without having looked at anything.
    EXPECT_EQ(exercises, 1);
}

} // namespace
