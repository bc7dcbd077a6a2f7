/*
 * Tests the trigger editor from its parts up to the whole path through the Trigger tab. The first
 * tests drive the condition widget, the case list and the action editor directly, mostly on a copy
 * of a trigger, so that the document stays as it was. The later ones go through
 * `TriggerListWidget`: a card's signal or the add button opens a modal dialog, a prepared answer
 * works it and presses a button, and the result comes back as a command on the undo stack. There
 * the document itself is checked, often by comparing its saved XML before and after. Combos are
 * found by object name and their rows by item data, so those names and data are part of what the
 * tests rely on.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_templates.h"
#include "editor/triggers/action_list/trigger_action_list_view.h"
#include "editor/triggers/action_list/trigger_action_list_widget.h"
#include "editor/triggers/actions/trigger_action_edit.h"
#include "editor/triggers/dialog/trigger_action_edit_view.h"
#include "editor/triggers/dialog/trigger_case_list_view.h"
#include "editor/triggers/dialog/trigger_condition_widget.h"
#include "editor/triggers/dialog/trigger_edit_dialog.h"
#include "editor/triggers/dialog/trigger_edit_view.h"
#include "editor/triggers/list/trigger_list_view.h"
#include "editor/triggers/list/trigger_list_view_item.h"
#include "editor/triggers/list/trigger_list_widget.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/expression_edit_dialog.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/triggers/support/queued_call.h"
#include "tests/editor/triggers/support/triggers_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using namespace triggers_test;

// Holds a fresh document and a scoped undo stack for each test. The lookups go through `page`, so
// they see page `kPage` only, and an id that is not there makes the tests dereference null.
class TriggerDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    Element* element(int id) const { return page->elementById(id); }
    Layer* base() const { return page->baseLayer(); }
    Layer* quiz() const { return page->layerById(kQuizLayer); }
    // Refers to the trigger inside the document. Tests that edit it directly first copy it into a
    // local `ztc::Trigger`.
    ztc::Trigger& boxTrigger() const { return *element(kBox)->model()->GetTriggers().GetById(kBoxTrigger); }
    static ComboSelection* combo(QWidget& widget, const char* name)
    {
        // `findChild` searches the whole tree below the widget, so the same call serves a
        // condition widget, a view or a dialog. It gives null if no combo has that name.
        return widget.findChild<ComboSelection*>(QLatin1String(name));
    }
    static int indexOfData(const ComboSelection& box, int data)
    {
        // Returns the first match, or -1, which as a current index clears the combo's choice. Item
        // data that is no number reads as 0, so looking for 0 could also match a row without data.
        for (int i = 0; i < box.count(); ++i) {
            if (box.itemData(i).toInt() == data)
                return i;
        }
        return -1;
    }

    // Declared first and so destroyed last, after the courseware that the commands on the stack
    // refer to.
    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = triggersDocument();
    // Owned by the courseware; it is initialised from the member above and relies on that order.
    Page* page = courseware->pageById(kPage);
};

// The condition editor

TEST_F(TriggerDialogTest, AShownConditionWritesNothingAndALockedOneOffersOnlyTheEvent)
{
    ztc::Trigger trigger = boxTrigger();
    // Cloned before the widget exists, so that a write made while the widget is being built would
    // show in the comparison below.
    const auto before = trigger.GetEventCondition()->Clone();
    // `true` locks the source: the two source combos are disabled while the event can still be
    // chosen.
    TriggerConditionWidget condition(page, element(kBox), trigger, true, nullptr);
    EXPECT_EQ(combo(condition, "source_combo")->currentData().toInt(), kBox);
    EXPECT_EQ(combo(condition, "condition_combo")->currentData().toInt(), int(ztc::ConditionType::Click));
    EXPECT_FALSE(combo(condition, "source_type_combo")->isEnabled());
    EXPECT_FALSE(combo(condition, "source_combo")->isEnabled());
    EXPECT_TRUE(combo(condition, "condition_combo")->isEnabled());
    EXPECT_TRUE(trigger.GetEventCondition()->IsMatched(*before));

    // Hovering starts by restoring the state; clearing the box stores a hover that does not.
    QSignalSpy typeChanged(&condition, &TriggerConditionWidget::typeChanged);
    ComboSelection* events = combo(condition, "condition_combo");
    events->setCurrentIndex(indexOfData(*events, int(ztc::ConditionType::Hover)));
    // One change of event must be reported once, although the widget rebuilds its fields for it.
    ASSERT_EQ(typeChanged.count(), 1);
    auto* restore = condition.findChild<QCheckBox*>(QStringLiteral("hover_check"));
    EXPECT_TRUE(restore->isChecked());
    restore->setChecked(false);
    condition.setConditionValue();
    // Fetched only after the change, because a different kind of event is a different condition
    // object; a pointer taken earlier could not be a `HoverCondition`.
    const auto* hover = trigger.GetEventCondition()->As<ztc::HoverCondition>();
    ASSERT_NE(hover, nullptr);
    EXPECT_FALSE(hover->restoreState);
    EXPECT_EQ(hover->sourceId, kBox);
}

TEST_F(TriggerDialogTest, EachSourceOffersItsEventsAndWritesItsCondition)
{
    // There is no owning element and no lock here, so the source type can be changed. The trigger
    // starts with a page event, and so the widget opens on the page as its source.
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::PageEnterCondition(kPage));
    // 62345 ms is one minute, two seconds and 345 ms, which is the "01:02.345" expected below. It
    // has to be set before the event is chosen, since that is when the cursor is read.
    page->model()->SetTimeCursor(62345);
    TriggerConditionWidget condition(page, nullptr, trigger, false, nullptr);
    condition.resize(900, 120);
    test_support::grab(condition, QStringLiteral("trigger_condition_page"));
    ComboSelection* types = combo(condition, "source_type_combo");
    ComboSelection* sources = combo(condition, "source_combo");
    ComboSelection* events = combo(condition, "condition_combo");
    EXPECT_EQ(condition.getTriggerSourceType(), TriggerConditionWidget::PageSource);
    ASSERT_EQ(sources->count(), 1);
    EXPECT_EQ(sources->itemData(0).toInt(), kPage);

    // The time-line position starts at the page's time cursor and is stored as minutes:seconds.milliseconds.
    events->setCurrentIndex(indexOfData(*events, int(ztc::ConditionType::TimelinePosition)));
    const auto* time = trigger.GetEventCondition()->As<ztc::TimeCondition>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->time, "01:02.345");
    test_support::grab(condition, QStringLiteral("trigger_condition_time"));
    events->setCurrentIndex(indexOfData(*events, int(ztc::ConditionType::TimelineBegin)));
    // The timeline's beginning uses the same condition class as a position on it, but with no
    // time: the "01:02.345" must not be carried over.
    EXPECT_EQ(trigger.GetEventCondition()->As<ztc::TimeCondition>()->time, "");

    // A variable is observed, and the condition has no source of its own.
    types->setCurrentIndex(condition.indexOfSourceType(TriggerConditionWidget::VariableSource));
    // Choosing the variable writes the condition at once; neither here nor in the steps below is
    // `setConditionValue` called.
    sources->setCurrentIndex(indexOfData(*sources, kName));
    const auto* changed = trigger.GetEventCondition()->As<ztc::VariableChangedCondition>();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->sourceId, 0);
    ASSERT_EQ(changed->observables.size(), 1u);
    EXPECT_EQ(changed->observables[0], ztc::Operand(ztc::OperandType::Variable, kName));

    // Layers: every layer but the base layer.
    types->setCurrentIndex(condition.indexOfSourceType(TriggerConditionWidget::LayerSource));
    // The page has the base layer and the quiz layer, so one row is left.
    ASSERT_EQ(sources->count(), 1);
    EXPECT_EQ(trigger.GetConditionType(), ztc::ConditionType::LayerShown);
    EXPECT_EQ(trigger.GetEventCondition()->sourceId, kQuizLayer);

    // Elements of the chosen layer, each with the events of its kind.
    types->setCurrentIndex(condition.indexOfSourceType(TriggerConditionWidget::ElementSource));
    ComboSelection* layers = combo(condition, "source_layer_combo");
    // A child of a window that is not shown is never visible, so the combo's own visibility counts
    // only when `condition` is on screen.
    EXPECT_TRUE(layers->isVisible() || !condition.isVisible());
    layers->setCurrentIndex(indexOfData(*layers, kQuizLayer));
    // Changing the layer refills the sources and takes an element of that layer at once, so the
    // trigger never keeps a source from the layer left behind.
    EXPECT_EQ(sources->currentData().toInt(), kAnswer);
    EXPECT_EQ(trigger.GetConditionType(), ztc::ConditionType::Click);
    EXPECT_EQ(trigger.GetEventCondition()->sourceId, kAnswer);
    events->setCurrentIndex(indexOfData(*events, int(ztc::ConditionType::Hover)));
    test_support::grab(condition, QStringLiteral("trigger_condition_hover"));
    events->setCurrentIndex(indexOfData(*events, int(ztc::ConditionType::Click)));

    // Hovering an element's row marks it on the canvas until the pointer leaves.
    QList<QList<Id>> highlighted;
    QObject::connect(page->selectionModel(), &PageSelectionModel::elementsHighlighted, &condition,
                     [&](const QList<Id>& ids) { highlighted.append(ids); });
    // The combo's signals are emitted directly in place of a moving pointer. Leaving is reported
    // as a list that holds the id 0, not as an empty list.
    emit sources->enter(0);
    emit sources->leave(0);
    EXPECT_EQ(highlighted, (QList<QList<Id>>{{kAnswer}, {0}}));
}

TEST_F(TriggerDialogTest, APanelOwnsItsTriggerAsItsSource)
{
    // A dynamic panel fires no trigger of another element, but its own trigger keeps it as the source.
    ztc::Trigger trigger = *element(kPanel)->model()->GetTriggers().GetById(kPanelTrigger);
    // The lock and the owner are given as for an element's own trigger, and that is what has to
    // bring the panel into the source list.
    TriggerConditionWidget condition(page, element(kPanel), trigger, true, nullptr);
    EXPECT_EQ(combo(condition, "source_combo")->currentData().toInt(), kPanel);
    // Writing back without an edit must keep both source and event; a panel missing from the list
    // would be lost at this step.
    condition.setConditionValue();
    EXPECT_EQ(trigger.GetEventCondition()->sourceId, kPanel);
    EXPECT_EQ(trigger.GetConditionType(), ztc::ConditionType::Click);
}

TEST_F(TriggerDialogTest, ExerciseFeedbackNamesTheQuestionsAndIsFixed)
{
    // The exercise stands alone and is not added to the document, so the dialog has to take the
    // questions from the object passed to it. The ids 70 to 72 only need to differ from each
    // other.
    ztc::DragDropExercise exercise(70);
    exercise.questions.resize(2);
    exercise.questions[0].id = 71;
    exercise.questions[1].id = 72;
    const auto submit = trigger_util::createQuestionSubmitTrigger(exercise, 72);
    TriggerEditDialog dialog(*base(), exercise, 72, *submit, false, nullptr);
    TriggerEditView& view = *dialog.view();
    ComboSelection* sources = combo(view, "source_combo");
    // Two questions give three rows, so one row is not a question.
    ASSERT_EQ(sources->count(), 3);
    EXPECT_EQ(sources->currentData().toInt(), 72);
    // The letter comes from the question's position and not from its id: 72 is the second question
    // and therefore B.
    EXPECT_EQ(sources->currentText(), QStringLiteral("Question B"));
    EXPECT_EQ(combo(view, "condition_combo")->currentText(), QStringLiteral("Answered"));
    // For feedback the whole condition widget is disabled, not just its source, and with it the
    // guard and the adding of cases.
    EXPECT_FALSE(view.conditionWidget()->isEnabled());
    EXPECT_FALSE(view.guardButton()->isEnabled());
    EXPECT_FALSE(view.caseList()->findChild<QPushButton*>(QStringLiteral("append"))->isEnabled());
    // Both cases come with the trigger that `createQuestionSubmitTrigger` made.
    EXPECT_EQ(view.caseList()->list()->count(), 2);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("case_list_label"))->text(), QStringLiteral("Feedback cases"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    test_support::grab(dialog, QStringLiteral("trigger_dialog_question_feedback"));
}

// The case list

TEST_F(TriggerDialogTest, CasesAreAppendedRemovedMovedAndRenamed)
{
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::ClickCondition(kBox));
    for (const char* name : {"A", "B", "C", "D"})
        trigger.AddCase(name);
    // The view works on `trigger` itself, so each step below can be read from the model straight
    // away.
    TriggerCaseListView cases(trigger);
    cases.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cases));
    // Reads the names from the trigger and not from the rows, so a change that reached the list
    // alone would fail.
    const auto names = [&] {
        QStringList list;
        for (const ztc::TriggerCase* each : trigger.GetCases())
            list << QString::fromStdString(each->GetName());
        return list;
    };

    cases.setCurrentCase(2);
    cases.moveTop();
    // The chosen case changes places with the first one; the others are not shifted. From A, B, C,
    // D with C chosen this gives C, B, A, D, where a shift would give C, A, B, D.
    EXPECT_EQ(names(), (QStringList{"C", "B", "A", "D"}));
    EXPECT_EQ(cases.currentIndex(), 0);
    // The rows show the names behind two spaces, which the trigger's own names do not have.
    EXPECT_EQ(cases.list()->item(2)->text(), QStringLiteral("  A"));

    // The new case holds a panel action without a panel.
    cases.append();
    EXPECT_EQ(names().last(), QStringLiteral("Case1"));
    ASSERT_EQ(trigger.GetCaseAt(4)->GetActionCount(), 1);
    EXPECT_EQ(trigger.GetCaseAt(4)->GetActionAt(0)->type, ztc::ActionType::DynamicPanel);

    // Removing the middle moves on to the next case, which is reported by its index while the case still stands.
    QSignalSpy current(&cases, &TriggerCaseListView::currentChanged);
    cases.setCurrentCase(1);
    // Drops the signal that `setCurrentCase` has just caused, so that the count below belongs to
    // the removal.
    current.clear();
    QTest::keyClick(&cases, Qt::Key_Delete);
    EXPECT_EQ(names(), (QStringList{"C", "A", "D", "Case1"}));
    ASSERT_EQ(current.count(), 1);
    // The cases are C, B, A, D, Case1 and B at index 1 is removed. The signal carries 2, the index
    // of A while B is still there; once B is gone, A stands at index 1, as the next check shows.
    EXPECT_EQ(current.first().first().toInt(), 2);
    EXPECT_EQ(cases.currentCase(), trigger.GetCaseAt(1));

    // A name another case has, or blanks, is refused.
    QListWidgetItem* row = cases.list()->item(0);
    cases.renameItem(row);
    // The name editor is a line edit inside the list's viewport and exists only while a row is
    // being renamed.
    auto* edit = cases.list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 30);
    test_support::grab(cases, QStringLiteral("trigger_case_rename"));
    // "A" is the name of the second case now, so the first one must stay "C" in the trigger as
    // well as in its row.
    edit->setText(QStringLiteral("A"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(names().first(), QStringLiteral("C"));
    EXPECT_EQ(row->text(), QStringLiteral("  C"));
    // The closed name editor is deleted later, by the event loop. Without this, `findChild` could
    // return the old one instead of the one opened next.
    test_support::runDeferredDeletes();
    cases.renameItem(row);
    edit = cases.list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral(" opening "));
    QTest::keyClick(edit, Qt::Key_Return);
    // The blanks around the name are cut off before it is stored.
    EXPECT_EQ(names().first(), QStringLiteral("opening"));

    // A name still being typed is taken before the cases change, focus or not.
    test_support::runDeferredDeletes();
    // Row 1 is "A" in opening, A, D, Case1. Its name is still open for editing when the same case
    // is chosen and removed, so the removal has to deal with a row that has an editor on it.
    cases.renameItem(cases.list()->item(1));
    edit = cases.list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("typed"));
    cases.setCurrentCase(1);
    cases.remove();
    EXPECT_EQ(names(), (QStringList{"opening", "D", "Case1"}));
}

// The dialog

// A selected row keeps its text where the other rows have theirs.
TEST_F(TriggerDialogTest, TheSelectedCaseRowDrawsItsNameWhereTheOthersDo)
{
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::ClickCondition(kBox));
    // Both rows have the same name, so their text begins at the same column unless the selection
    // moves it.
    for (const char* name : {"Wait", "Wait"})
        trigger.AddCase(name);
    TriggerCaseListView cases(trigger);
    cases.resize(260, 200);
    // Shown and activated, so that the selected row is drawn as in a window in use.
    ASSERT_TRUE(test_support::showAndActivate(cases));
    cases.setCurrentCase(1);
    QListWidget& list = *cases.list();
    const QImage shown = test_support::grab(*list.viewport(), "trigger_case_rows");
    // The first column of a row where its text differs from the row's own ground at its right end.
    const auto textStart = [&](int row) {
        const QRect place = list.visualItemRect(list.item(row));
        // Taken from each row separately, because the selected row has another background. Two
        // pixels in from the right edge and at mid height, the short name does not reach.
        const QColor ground = shown.pixelColor(place.right() - 2, place.center().y());
        for (int x = place.left(); x < place.right(); ++x) {
            // Goes down a whole column before moving right, so the first hit is the leftmost pixel
            // of the text. Differences up to the tolerance of 40 still count as background.
            for (int y = place.top(); y <= place.bottom(); ++y) {
                if (!test_support::isNear(shown.pixelColor(x, y), ground, 40))
                    return x;
            }
        }
        return -1;
    };
    // Rules out the -1 of a row without text; otherwise two blank rows would compare as equal.
    ASSERT_GT(textStart(0), 0);
    EXPECT_EQ(textStart(1), textStart(0));
}

TEST_F(TriggerDialogTest, ReturnClosesNothingAndEachGetTriggerIsACopy)
{
    // Without a trigger to edit, the dialog makes a new one, whose starting contents are checked
    // below: a click on the element, one case and one effect action.
    TriggerEditDialog dialog(*element(kBox), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A QDialog normally presses its default button on either key, and Enter here is the one on
    // the number pad.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    const auto first = dialog.getTrigger();
    const auto second = dialog.getTrigger();
    // Both results are alive at the same time, so different addresses prove different objects;
    // they still share one id.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetId(), second->GetId());
    ASSERT_EQ(first->GetCaseCount(), 1);
    EXPECT_EQ(first->GetCaseAt(0)->GetName(), "Case1");
    EXPECT_EQ(first->GetConditionType(), ztc::ConditionType::Click);
    EXPECT_EQ(first->GetEventCondition()->sourceId, kBox);
    ASSERT_EQ(first->GetCaseAt(0)->GetActionCount(), 1);
    EXPECT_EQ(first->GetCaseAt(0)->GetActionAt(0)->type, ztc::ActionType::Effect);
    test_support::grab(dialog, QStringLiteral("trigger_dialog_new_element_trigger"));
}

TEST_F(TriggerDialogTest, ChangingTheKindReplacesTheActionInPlaceAndTheDelayIsStored)
{
    ztc::Trigger trigger = boxTrigger();
    // Case 0 and action 1 are to be shown at the start, which is the assignment fetched on the
    // next line.
    TriggerEditView view(*element(kBox), trigger, 0, 1, true);
    ztc::TriggerAction* assignment = trigger.GetCaseAt(0)->GetActionAt(1);
    ASSERT_EQ(view.actionList()->currentAction(), assignment);

    auto* delay = view.actionEditor()->findChild<QDoubleSpinBox*>(QStringLiteral("delay_spin"));
    // The box counts in seconds and the action in milliseconds: 2.3 is stored as 2300. The 2000
    // set next is held at the box's maximum of 1000 seconds and stored as 1000000.
    delay->setValue(2.3);
    EXPECT_EQ(assignment->delayTime, 2300);
    delay->setValue(2000);
    EXPECT_EQ(assignment->delayTime, 1000000);

    ComboSelection* kinds = combo(view, "action_type_combo");
    kinds->setCurrentIndex(indexOfData(*kinds, int(ztc::ActionType::PauseMainMedia)));
    ASSERT_EQ(trigger.GetCaseAt(0)->GetActionCount(), 2);
    // Fetched anew, because a different kind is a different object. `assignment` must not be used
    // from here on, as the action it points to has been replaced.
    ztc::TriggerAction* replaced = trigger.GetCaseAt(0)->GetActionAt(1);
    EXPECT_EQ(replaced->type, ztc::ActionType::PauseMainMedia);
    EXPECT_EQ(view.actionList()->currentAction(), replaced);
    EXPECT_EQ(view.actionEditor()->triggerAction(), replaced);
    // The delay belongs to the action that was replaced; the new one starts without it.
    EXPECT_EQ(replaced->delayTime, 0);
}

TEST_F(TriggerDialogTest, EachActionShownGetsTheEditorOfItsKindOnce)
{
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::ClickCondition(kBox));
    ztc::TriggerCase& triggerCase = *trigger.AddCase("case");
    ztc::TriggerAction* play = triggerCase.AddAction(ztc::NewAction(ztc::ActionType::PlayMainMedia));
    ztc::TriggerAction* pause = triggerCase.AddAction(ztc::NewAction(ztc::ActionType::PauseMainMedia));
    ztc::TriggerAction* restudy = triggerCase.AddAction(ztc::NewAction(ztc::ActionType::Restudy));
    TriggerActionEditView editor(base(), &trigger);
    editor.setTriggerAction(play);
    // The QPointer turns null when the editor is deleted, so it can be asked after the widget is
    // gone. A plain pointer could not.
    QPointer<TriggerActionEdit> first = editor.findChild<TriggerActionEdit*>();
    ASSERT_FALSE(first.isNull());
    editor.setTriggerAction(play);
    // Showing the same action again must keep its editor, or whatever is half typed in it would be
    // lost.
    EXPECT_EQ(editor.findChild<TriggerActionEdit*>(), first.data());
    editor.setTriggerAction(pause);
    // The old editor is released through a deferred delete, so it still exists until this has run.
    test_support::runDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(editor.findChild<TriggerActionEdit*>(), nullptr);
    // A kind that no editor offers keeps what it holds and shows no editor; its delay can still change.
    editor.setTriggerAction(restudy);
    test_support::runDeferredDeletes();
    EXPECT_EQ(editor.findChild<TriggerActionEdit*>(), nullptr);
    EXPECT_TRUE(editor.findChild<QDoubleSpinBox*>(QStringLiteral("delay_spin"))->isEnabled());
    // With no action there is nothing whose kind could change, so that combo is disabled too.
    editor.setTriggerAction(nullptr);
    EXPECT_FALSE(combo(editor, "action_type_combo")->isEnabled());
}

TEST_F(TriggerDialogTest, NothingQueuedRunsWhileAnActionEditorIsBuilt)
{
    // Declared outside the lambda so that the dialog is still there for the second half of the
    // test.
    std::unique_ptr<TriggerEditDialog> dialog;
    // Building an editor must not process events. A queued call that ran in the middle could
    // change the trigger or delete the widgets that are just being put together.
    EXPECT_FALSE(queuedCallRunsDuring(
        [&] { dialog = std::make_unique<TriggerEditDialog>(*element(kBox), boxTrigger(), 0, 1, nullptr); }));
    TriggerActionListView& actions = *dialog->view()->actionList()->view();
    ztc::TriggerCase& shown = *actions.triggerCase();
    // The dialog opened on action 1, so moving to action 0 is a real change and builds another
    // editor.
    EXPECT_FALSE(queuedCallRunsDuring([&] { actions.setCurrentAction(shown.GetActionAt(0)); }));
    EXPECT_EQ(dialog->view()->actionEditor()->triggerAction(), shown.GetActionAt(0));
}

TEST_F(TriggerDialogTest, LayerKindsAreOfferedButDisabledOnAPanelPage)
{
    // The page inside the dynamic panel, found through the courseware because it is not the
    // fixture's `page`.
    Page* panelPage = courseware->pageById(kPanelPage);
    ASSERT_NE(panelPage, nullptr);
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::PageEnterCondition(kPanelPage));
    TriggerActionEditView editor(panelPage->baseLayer(), &trigger);
    ComboSelection* kinds = combo(editor, "action_type_combo");
    // Counts the kinds that are offered, disabled ones included; it has to be changed when a kind
    // is added to the combo or taken from it.
    EXPECT_EQ(kinds->count(), 18);
    const int showLayer = indexOfData(*kinds, int(ztc::ActionType::ShowLayer));
    // Checked before use, since -1 would mean that the kind is missing rather than disabled.
    ASSERT_GE(showLayer, 0);
    EXPECT_FALSE(kinds->itemAt(showLayer)->isEnabled());
    EXPECT_TRUE(kinds->itemAt(indexOfData(*kinds, int(ztc::ActionType::Effect)))->isEnabled());
}

TEST_F(TriggerDialogTest, TheGuardButtonAddsAGuardOnlyWithAComparison)
{
    ztc::Trigger trigger = boxTrigger();
    TriggerEditView view(*element(kBox), trigger, 0, 0, true);
    int calls = 0;
    bool addComparison = false;
    // Stands in for the modal expression dialog. It is set on the class and not on this view, and
    // it holds references to the locals `calls` and `addComparison`.
    TriggerEditView::setGuardEditor([&](const Page&, ztc::CompositeExpression& guard, bool editing, QWidget*) {
        ++calls;
        EXPECT_FALSE(editing);
        if (addComparison) {
            ztc::Expression comparison;
            comparison.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
            comparison.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "2");
            guard.AddSub(comparison);
        }
        // Returns true both times, so the first click is an accepted edit that left the guard
        // empty; the view must then store no guard at all.
        return true;
    });
    view.guardButton()->click();
    EXPECT_EQ(trigger.GetCaseAt(0)->GetExpressionCondition(), nullptr);
    addComparison = true;
    view.guardButton()->click();
    EXPECT_EQ(calls, 2);
    ASSERT_NE(trigger.GetCaseAt(0)->GetExpressionCondition(), nullptr);
    EXPECT_EQ(trigger.GetCaseAt(0)->GetExpressionCondition()->expression.GetSubCount(), 1);
    // The action list shows the guard's text in this label, so it has to follow the click without
    // being reopened.
    EXPECT_FALSE(view.actionList()->findChild<QLabel*>(QStringLiteral("expr"))->text().isEmpty());
    // Has to be taken back before the test ends: the function would otherwise be called by later
    // tests with references to locals that no longer exist. It also brings back the real dialog
    // for the last part.
    TriggerEditView::setGuardEditor({});

    // The expression dialog itself, cancelled, leaves the guard as it was.
    test_support::ModalAnswers answers;
    bool editing = false;
    // Prepared before the click, because the click does not return until the modal dialog has
    // closed. Another kind of dialog gets no button, and `editing` then stays false.
    answers.answerDialog([&editing](QDialog& dialog) {
        auto* guardDialog = qobject_cast<ExpressionEditDialog*>(&dialog);
        editing = guardDialog != nullptr;
        return guardDialog ? guardDialog->cancelButton() : nullptr;
    });
    view.guardButton()->click();
    EXPECT_TRUE(editing);
    EXPECT_EQ(trigger.GetCaseAt(0)->GetExpressionCondition()->expression.GetSubCount(), 1);
}

TEST_F(TriggerDialogTest, EveryPictureButtonSaysWhatItDoesAndTheGuardButtonWhetherItAddsOrEdits)
{
    ztc::Trigger trigger = boxTrigger();
    TriggerEditView view(*element(kBox), trigger, 0, 0, true);
    view.resize(800, 480);
    ASSERT_TRUE(test_support::showAndActivate(view));
    QStringList silent;
    // Collects the object names instead of failing at the first button, so that a failure lists
    // the buttons concerned. Only those visible in the view count, and a button with either a text
    // or a tool tip passes.
    for (const QAbstractButton* button : view.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&view) && button->text().isEmpty() && button->toolTip().isEmpty())
            silent << button->objectName();
    }
    EXPECT_EQ(silent, QStringList());
    // The case has no guard yet. After the accepted edit below, the same button must say that it
    // edits.
    EXPECT_EQ(view.guardButton()->toolTip(), QStringLiteral("Add a condition to this case"));

    // Adds one comparison, since an empty guard would not be stored and the tool tip would stay as
    // it is.
    TriggerEditView::setGuardEditor([](const Page&, ztc::CompositeExpression& guard, bool, QWidget*) {
        ztc::Expression comparison;
        comparison.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
        comparison.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "2");
        guard.AddSub(comparison);
        return true;
    });
    view.guardButton()->click();
    // Restores the real dialog for the tests that follow, as the editor is shared by all views.
    TriggerEditView::setGuardEditor({});
    EXPECT_EQ(view.guardButton()->toolTip(), QStringLiteral("Edit the condition of this case"));
}

TEST_F(TriggerDialogTest, ALongGuardWrapsWithoutWideningTheDialog)
{
    ztc::Trigger plain = boxTrigger();
    ztc::Trigger guarded = boxTrigger();
    ztc::ExpressionCondition guard;
    // Sixteen comparisons, from "0 * 1000 + 1" to "15 * 1000 + 1", make a text far longer than one
    // line of the dialog.
    for (int i = 0; i < 16; ++i) {
        ztc::Expression comparison;
        comparison.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
        comparison.op = ztc::Expression::Operator::Equal;
        comparison.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, std::to_string(i) + " * 1000 + 1");
        guard.expression.AddSub(comparison);
    }
    guarded.GetCaseAt(0)->SetExpressionCondition(guard);

    // The two dialogs differ in the guard alone, so a difference in width can only come from its
    // text.
    TriggerEditDialog without(*element(kBox), plain, 0, 0, nullptr);
    TriggerEditDialog with(*element(kBox), guarded, 0, 0, nullptr);
    ASSERT_TRUE(test_support::showAndActivate(without));
    ASSERT_TRUE(test_support::showAndActivate(with));
    test_support::grab(with, QStringLiteral("trigger_dialog_long_guard"));
    EXPECT_EQ(with.width(), without.width());
    const auto* shown = with.findChild<QLabel*>(QStringLiteral("expr"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // `heightForWidth` is what the wrapped text needs at the width the label really has. A smaller
    // height would cut off lines though the width is right.
    EXPECT_GE(shown->height(), shown->heightForWidth(shown->width())) << "every line of the guard shows";
}

// Through the Trigger tab

class TriggerTabDialogTest : public TriggerDialogTest
{
protected:
    // The panel does not push its commands itself but hands them out by signal, so the test
    // connects them to the undo stack. Without this connection the edits below would reach neither
    // the stack nor the document.
    TriggerTabDialogTest()
    {
        QObject::connect(&panel, &SettingsListPage::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        panel.setLayer(base());
        panel.resize(320, 720);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    // Belongs to the derived class and is therefore destroyed before the courseware and the undo
    // stack in the base class, both of which it uses.
    TriggerListWidget panel;
    test_support::ModalAnswers answers;
};

TEST_F(TriggerTabDialogTest, SavingWithoutEditsChangesNothingAndCancelLeavesNoStep)
{
    const QString before = savedXml(*courseware);
    TriggerListView* card = panel.viewByTarget(element(kBox)->model());
    ASSERT_NE(card, nullptr);
    // The answer is prepared first, because emitting the signal opens the modal dialog and returns
    // only when it has closed.
    answers.press(QStringLiteral("cancel"));
    emit card->editRequested(element(kBox)->model(), &boxTrigger(), 0, 0);
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(undo.stack().count(), 0);
    EXPECT_EQ(savedXml(*courseware), before);

    answers.press(QStringLiteral("confirm"));
    emit card->editRequested(element(kBox)->model(), &boxTrigger(), 1, 0);
    // A confirmed dialog makes one undo step even if nothing was edited, but the saved XML has to
    // stay the same to the character.
    EXPECT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(savedXml(*courseware), before);
    EXPECT_EQ(page->selectionModel()->currentTriggerId(), kBoxTrigger);
    // The case opened was 1, and after saving it is also the one selected on the page. The
    // cancelled edit before it made no step.
    EXPECT_EQ(page->selectionModel()->currentCaseIndex(), 1);
}

TEST_F(TriggerTabDialogTest, TheAddButtonMakesATriggerOfTheTopmostSelectedElement)
{
    base()->selectionModel()->selectElement(element(kCaption), true);
    // The panel is told of the selection directly, in addition to the selection model.
    panel.setElements({element(kCaption)});
    answers.press(QStringLiteral("confirm"));
    panel.findChild<QPushButton*>(QStringLiteral("add"))->click();
    ASSERT_EQ(undo.stack().count(), 1);
    // The caption has no trigger of its own in the document, so the one found here is the new one
    // and undoing brings the count back to 0.
    ASSERT_EQ(element(kCaption)->model()->GetTriggers().GetCount(), 1);
    EXPECT_EQ(element(kCaption)->model()->GetTriggers().GetAt(0)->GetConditionType(), ztc::ConditionType::Click);
    ASSERT_NE(panel.viewByTarget(element(kCaption)->model()), nullptr);
    undo.stack().undo();
    EXPECT_EQ(element(kCaption)->model()->GetTriggers().GetCount(), 0);
}

TEST_F(TriggerTabDialogTest, ALayerTriggerGoesToTheLayerChosenAsItsSource)
{
    // From the base layer's context, with the quiz layer as the source.
    answers.answerDialog([](QDialog& dialog) {
        ComboSelection* types = combo(dialog, "source_type_combo");
        // Picks the layer source by its place, second from the end of the list, so the order of
        // the source types matters here.
        types->setCurrentIndex(types->count() - 2);
        return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
    });
    emit panel.viewByTarget(page->model())->addRequested(page->model());
    ASSERT_EQ(undo.stack().count(), 1);
    const ztc::TriggerList& layerTriggers = quiz()->model()->GetTriggers();
    // The quiz layer already had one trigger; the new one is appended at index 1.
    ASSERT_EQ(layerTriggers.GetCount(), 2);
    EXPECT_EQ(layerTriggers.GetAt(1)->GetConditionType(), ztc::ConditionType::LayerShown);
    // The dialog was opened from the base layer, but the owner follows the chosen source and not
    // the layer it was opened from.
    EXPECT_EQ(base()->model()->GetTriggers().GetCount(), 0);
    EXPECT_EQ(panel.viewByTarget(quiz()->model())->items().size(), 2);
}

TEST_F(TriggerTabDialogTest, AVariableTriggerGoesToThePageAndWatchesItsVariable)
{
    answers.answerDialog([](QDialog& dialog) {
        ComboSelection* types = combo(dialog, "source_type_combo");
        // Written by data and not by place, as the rows carry the source type. The source combo is
        // filled for variables only after this, so the variable is chosen second.
        types->setCurrentIndex(indexOfData(*types, TriggerConditionWidget::VariableSource));
        ComboSelection* variables = combo(dialog, "source_combo");
        variables->setCurrentIndex(indexOfData(*variables, kScore));
        return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
    });
    panel.findChild<QPushButton*>(QStringLiteral("add"))->click();
    ASSERT_TRUE(answers.allAnswered());
    ASSERT_EQ(undo.stack().count(), 1);
    const ztc::TriggerList& pageTriggers = page->model()->GetTriggers();
    // The page had one trigger before, so the new one is at index 1. A variable owns no triggers,
    // and the page takes them.
    ASSERT_EQ(pageTriggers.GetCount(), 2);
    const auto* condition = pageTriggers.GetAt(1)->GetEventCondition()->As<ztc::VariableChangedCondition>();
    ASSERT_NE(condition, nullptr);
    ASSERT_EQ(condition->observables.size(), 1u);
    EXPECT_EQ(condition->observables[0], ztc::Operand(ztc::OperandType::Variable, kScore));
    TriggerListView* card = panel.viewByTarget(page->model());
    ASSERT_EQ(card->items().size(), 2);
    // The title names the variable by its text, not by the id that the condition stores.
    EXPECT_EQ(card->items().last()->title(), QStringLiteral("\"score\" Variable changes"));
    undo.stack().undo();
    EXPECT_EQ(pageTriggers.GetCount(), 1);
}

TEST_F(TriggerTabDialogTest, ALayerCardEditsOnItsOwnLayer)
{
    const ztc::Trigger& layerTrigger = *quiz()->model()->GetTriggers().GetById(kLayerTrigger);
    TriggerListView* card = panel.viewByTarget(quiz()->model());
    answers.answerDialog([](QDialog& dialog) {
        ComboSelection* events = combo(dialog, "condition_combo");
        // The choice is by row: 0 is the layer shown, which the trigger has now, and 1 the layer
        // hidden.
        events->setCurrentIndex(1); // layer hidden
        return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
    });
    emit card->editRequested(quiz()->model(), const_cast<ztc::Trigger*>(&layerTrigger), 0, 0);
    ASSERT_EQ(undo.stack().count(), 1);
    // Looked up again by id, because saving may put another object in the place of the trigger
    // that `layerTrigger` refers to.
    const ztc::Trigger* edited = quiz()->model()->GetTriggers().GetById(kLayerTrigger);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetConditionType(), ztc::ConditionType::LayerHidden);
    EXPECT_EQ(edited->GetEventCondition()->sourceId, kQuizLayer);
    // The card that shows it follows at once.
    EXPECT_EQ(card->items().first()->title(), QStringLiteral("Layer hidden"));
}

TEST_F(TriggerTabDialogTest, EveryTriggerShownWholeAndSavedUneditedKeepsTheDocument)
{
    // Beside the document's triggers, one whose case holds every kind of action, stored as the editors store them.
    ztc::Trigger every;
    // Moved well away from the ids in the document, since triggers are looked up by id below.
    every.SetId(kBoxTrigger + 100);
    every.SetEventCondition(ztc::HoverCondition(kBox, false));
    ztc::TriggerCase& all = *every.AddCase("all");
    // Goes through the same factory as the editor, so that an action starts with the values the
    // editor itself would give it and saving has nothing to add.
    const auto add = [&](ztc::ActionType type) {
        return all.AddAction(TriggerEditView::createTriggerAction(static_cast<int>(type)));
    };
    // The address contains a second scheme in its query, which must come through the editor's
    // address field unchanged.
    add(ztc::ActionType::OpenUrl)->As<ztc::OpenUrlAction>()->url = "https://example.org/a?next=http://b";
    auto* story = add(ztc::ActionType::GotoStory)->As<ztc::GotoAction>();
    story->storyId = 1;
    story->pageId = kPage;
    auto* jump = add(ztc::ActionType::GotoPage)->As<ztc::GotoAction>();
    jump->storyId = 1;
    jump->pageId = 13;
    // The media actions and the sound effect keep their starting values: an action that nobody has
    // filled in must also survive being shown.
    add(ztc::ActionType::PlayMedia);
    add(ztc::ActionType::PauseMedia);
    add(ztc::ActionType::PlayMainMedia);
    add(ztc::ActionType::SoundEffect);
    auto* panelState = add(ztc::ActionType::DynamicPanel)->As<ztc::DynamicPanelAction>();
    panelState->targetId = kPanel;
    panelState->state = "shown";
    auto* effect = add(ztc::ActionType::Effect)->As<ztc::EffectAction>();
    effect->targetId = kBox;
    effect->effectId = kBoxEffect;
    auto* assignment = add(ztc::ActionType::Assignment)->As<ztc::AssignmentAction>();
    assignment->lvalue = ztc::Operand(ztc::OperandType::Variable, kName);
    // The stored text includes its outer quotation marks and escapes the inner ones: "a \"quoted\"
    // name". The editor has to undo this for display and write the same form back.
    assignment->rvalue = ztc::Operand(ztc::OperandType::Text, 0, "\"a \\\"quoted\\\" name\"");
    auto* skip = add(ztc::ActionType::RescissionRestrictions)->As<ztc::RescissionRestrictionsAction>();
    skip->storyId = 1;
    skip->pageId = 12;
    add(ztc::ActionType::ShowLayer)->As<ztc::ShowLayerAction>()->targetId = kQuizLayer;
    add(ztc::ActionType::HideLayer)->As<ztc::HideLayerAction>()->targetId = kQuizLayer;
    // A delay and, on the next line, a group id on actions that have no target, to see that these
    // common fields are kept as well.
    add(ztc::ActionType::ShowAllLayers)->delayTime = 2300;
    add(ztc::ActionType::HideAllLayers)->groupId = 5;
    add(ztc::ActionType::ChangeElementState)->As<ztc::ChangeElementStateAction>()->targetId = kCaption;
    add(ztc::ActionType::RestudyPages)->As<ztc::RestudyPagesTriggerAction>()->ids = {8888, 12, 13};
    // Made by `NewAction` and not by the editor's factory, as this is the kind for which no action
    // editor is offered.
    all.AddAction(ztc::NewAction(ztc::ActionType::Restudy));
    add(ztc::ActionType::Assignment);

    // A second case whose targets are gone or were stored in a form that the editors no longer write.
    ztc::TriggerCase& odd = *every.AddCase("odd");
    const auto addOdd = [&](ztc::ActionType type) {
        return odd.AddAction(TriggerEditView::createTriggerAction(static_cast<int>(type)));
    };
    // Stands for a page, layer, element, effect, panel, variable or story that does not exist.
    // Showing such an action must not replace the id by the first one that the combo offers.
    constexpr int kGone = 999;
    addOdd(ztc::ActionType::PlayMedia)->As<ztc::MediaAction>()->targetId = kGone;
    addOdd(ztc::ActionType::PauseMedia)->As<ztc::MediaAction>()->targetId = kCaption;
    auto* goneElement = addOdd(ztc::ActionType::Effect)->As<ztc::EffectAction>();
    goneElement->targetId = kGone;
    goneElement->effectId = kBoxEffect;
    auto* goneEffect = addOdd(ztc::ActionType::Effect)->As<ztc::EffectAction>();
    goneEffect->targetId = kBox;
    goneEffect->effectId = kGone;
    addOdd(ztc::ActionType::ShowLayer)->As<ztc::ShowLayerAction>()->targetId = kGone;
    addOdd(ztc::ActionType::HideLayer)->As<ztc::HideLayerAction>()->targetId = kBaseLayer;
    // Covers pairs in which only the story, only the page or neither can be found, each of which
    // the editor must write back as it was.
    const auto addGoto = [&](ztc::ActionType type, int storyId, int pageId) {
        auto* go = addOdd(type)->As<ztc::GotoAction>();
        go->storyId = storyId;
        go->pageId = pageId;
    };
    addGoto(ztc::ActionType::GotoPage, 1, 9999);
    addGoto(ztc::ActionType::GotoPage, 0, 13);
    addGoto(ztc::ActionType::GotoPage, 1, kGone);
    addGoto(ztc::ActionType::GotoStory, 1, 0);
    addGoto(ztc::ActionType::GotoStory, 1, 13);
    addGoto(ztc::ActionType::GotoStory, kGone, kGone);
    auto* skipNext = addOdd(ztc::ActionType::RescissionRestrictions)->As<ztc::RescissionRestrictionsAction>();
    skipNext->storyId = 0;
    skipNext->pageId = 9999;
    addOdd(ztc::ActionType::RestudyPages)->As<ztc::RestudyPagesTriggerAction>()->ids = {kGone};
    auto* gonePanel = addOdd(ztc::ActionType::DynamicPanel)->As<ztc::DynamicPanelAction>();
    gonePanel->targetId = kGone;
    gonePanel->state = "shown";
    addOdd(ztc::ActionType::SoundEffect)->As<ztc::SoundEffectAction>()->resourceId = "gone";
    auto* goneState = addOdd(ztc::ActionType::ChangeElementState)->As<ztc::ChangeElementStateAction>();
    goneState->targetId = kGone;
    goneState->stateName = "hover";
    addOdd(ztc::ActionType::Assignment)->As<ztc::AssignmentAction>()->lvalue =
        ztc::Operand(ztc::OperandType::Variable, kScore);
    // Here the left side is gone and the right side exists; the next assignment has it the other
    // way round. Each side must be kept independently of the other.
    auto* goneVariable = addOdd(ztc::ActionType::Assignment)->As<ztc::AssignmentAction>();
    goneVariable->lvalue = ztc::Operand(ztc::OperandType::Variable, kGone);
    goneVariable->rvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
    auto* goneValue = addOdd(ztc::ActionType::Assignment)->As<ztc::AssignmentAction>();
    goneValue->lvalue = ztc::Operand(ztc::OperandType::ElementProperty, kCaption, "text");
    goneValue->rvalue = ztc::Operand(ztc::OperandType::ElementProperty, kGone, "text");
    // The trigger is added by the command that does this in the editor, so the cards show it.
    // Clearing the history afterwards lets the count at the end cover the edits alone.
    undo.stack().push(new undo_cmds::AddTriggersCommand(*page, *element(kBox)->model(), QList<ztc::Trigger*>{&every}));
    undo.stack().clear();
    // Saved only now, with the added trigger included, as this is the state that the edits must
    // leave unchanged.
    const QString before = savedXml(*courseware);
    // Lists the state of the warning marks in the order of cards and rows. `isHidden` tells
    // whether a mark was itself hidden, whether or not its card is on screen.
    const auto warnings = [this] {
        QList<bool> shown;
        for (TriggerListView* card : panel.views()) {
            for (TriggerListViewItem* row : card->items()) {
                for (QFrame* mark : row->findChildren<QFrame*>(QStringLiteral("warning")))
                    shown.append(!mark->isHidden());
            }
        }
        return shown;
    };
    const QList<bool> marked = warnings();
    // At least one missing target has to be marked; otherwise the comparison at the end could pass
    // with two lists that hold no warning.
    ASSERT_TRUE(marked.contains(true));

    int edits = 0;
    for (TriggerListView* card : panel.views()) {
        for (TriggerListViewItem* row : card->items()) {
            answers.answerDialog([](QDialog& dialog) {
                TriggerEditView& view = *static_cast<TriggerEditDialog&>(dialog).view();
                const int cases = view.caseList()->findChild<QListWidget*>(QStringLiteral("list"))->count();
                // Goes through each case and each of its actions, because an editor is built only
                // when its action is shown, and only then could it write something back by
                // mistake.
                for (int c = 0; c < cases; ++c) {
                    view.caseList()->setCurrentCase(c);
                    TriggerActionListView& actions = *view.actionList()->view();
                    for (ztc::TriggerAction* action : actions.triggerCase()->GetActions())
                        actions.setCurrentAction(action);
                }
                return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
            });
            // The signal carries the trigger writable, as the object holds it; the row hands it out const.
            ztc::Trigger* trigger = card->object()->GetTriggers().GetById(row->trigger()->GetId());
            emit card->editRequested(card->object(), trigger, 0, 0);
            // Checked inside the loop, so that a dialog that did not open ends the test here and
            // its unused answer does not go to the next row.
            ASSERT_TRUE(answers.allAnswered());
            ++edits;
        }
    }
    // The number of triggers in the document together with the added one. It would reveal rows
    // that were skipped, in which case the XML would be unchanged for no good reason.
    EXPECT_EQ(edits, 7);
    EXPECT_EQ(undo.stack().count(), edits);
    // One comparison after all the edits covers each of them, as a change made by any would remain
    // in the document.
    EXPECT_EQ(savedXml(*courseware), before);
    // Rows that were replaced during the edits may still wait to be deleted, and their marks must
    // not be counted with the new ones.
    test_support::runDeferredDeletes();
    EXPECT_EQ(warnings(), marked);
}

} // namespace
