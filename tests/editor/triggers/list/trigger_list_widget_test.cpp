/*
 * Drives the trigger list panel of the editor with real key presses, clicks and undo commands,
 * then compares its cards, rows and texts with the document model. One fixture owns an undo stack,
 * a small sample courseware and a shown panel. An edit reaches the model either as a command that
 * the panel yields and the fixture pushes, or as a command that the test pushes itself, and the
 * panel has to follow both. Some checks come straight after a push and so demand a synchronous
 * refresh; those that depend on deferred deletion or layout call settle() first. Modal answers are
 * prepared before the key press or click that opens the dialog.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/triggers/list/trigger_action_widget.h"
#include "editor/triggers/list/trigger_case_widget.h"
#include "editor/triggers/list/trigger_list_view.h"
#include "editor/triggers/list/trigger_list_view_header_bar.h"
#include "editor/triggers/list/trigger_list_view_item.h"
#include "editor/triggers/list/trigger_list_widget.h"
#include "editor/undo/courseware/edit_variables_command.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/dialogs/same_variables_question.h"
#include "model/courseware.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/triggers/support/queued_call.h"
#include "tests/editor/triggers/support/triggers_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/editor/widgets/views/empty_notes.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using namespace triggers_test;

// Each test gets a fresh document, undo stack and panel, so counts and indexes of the stack start
// from zero. The helpers look rows up anew on every call, which matters because an edit may
// replace the widgets that an earlier call returned.
class TriggerListWidgetTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so that sizes and visibility are measured
    // under the editor's style.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // Leaves the panel exposed on the page's base layer with no element selected, the state in
    // which the tests begin. Visibility and geometry checks need the shown window.
    TriggerListWidgetTest()
    {
        // The panel does not push its edits; it emits them. Without this connection the key
        // presses in the tests would change neither the model nor the stack. The stack is the
        // context object, so the connection ends with it.
        QObject::connect(&panel, &SettingsListPage::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        panel.setLayer(page->baseLayer());
        panel.resize(320, 720);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // The clipboard belongs to the whole process. A row copied in one test would otherwise still
    // be there in the next, where RowMenusOfferTheirGestures expects Paste to be disabled at
    // first.
    ~TriggerListWidgetTest() override { QApplication::clipboard()->clear(); }

    Element* element(int id) const { return page->elementById(id); }
    Layer* quiz() const { return page->layerById(kQuizLayer); }
    // The model objects behind the cards in display order, so that one list comparison checks both
    // which cards exist and how they are sorted.
    QList<const ztc::Object*> cardObjects() const
    {
        QList<const ztc::Object*> objects;
        for (const TriggerListView* view : panel.views())
            objects.append(view->object());
        return objects;
    }
    TriggerListView* card(const ztc::Object* object) const { return panel.viewByTarget(object); }
    // Null when the object has no card, so a test can ask for a row that should be gone without
    // first checking the card.
    TriggerListViewItem* row(const ztc::Object* object, int triggerId) const
    {
        TriggerListView* view = card(object);
        return view ? view->itemById(triggerId) : nullptr;
    }
    TriggerListViewItem* boxRow() const { return row(element(kBox)->model(), kBoxTrigger); }
    // Refers to the live trigger in the model, not a copy. Tests copy it before editing and hand
    // both to ChangeTriggerCommand; writing through it directly bypasses the undo stack. It
    // dereferences the lookup, so the box must still have this trigger.
    ztc::Trigger& boxTrigger() const { return *element(kBox)->model()->GetTriggers().GetById(kBoxTrigger); }
    TriggerActionWidget* boxAction(int caseIndex, int actionIndex) const
    {
        // value() gives null for an index past the end instead of asserting, whereas the box row
        // and the case widget have to exist.
        return boxRow()->caseWidget(caseIndex)->actionRows().value(actionIndex);
    }
    // Brings the widgets to rest after a change. Deferred deletes are run explicitly because
    // processEvents() alone does not handle deleteLater() requests made at the same event loop
    // level; until then findChild() could still meet widgets that are on their way out.
    void settle() const
    {
        test_support::runDeferredDeletes();
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order: the panel goes first, while the page and the
    // courseware that it shows still exist. The page pointer is borrowed from the courseware and
    // is initialized from it, so it has to be declared after it.
    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = triggersDocument();
    Page* page = courseware->pageById(kPage);
    TriggerListWidget panel;
};

TEST_F(TriggerListWidgetTest, CardsFollowTheLayerAndTheSelection)
{
    // The base layer without a selection: the page, the other layers, then every element with triggers.
    EXPECT_EQ(cardObjects(), (QList<const ztc::Object*>{page->model(), quiz()->model(), element(kBox)->model(),
                                                        element(kGroupMember)->model(), element(kPanel)->model(),
                                                        element(kAnswer)->model()}));
    EXPECT_TRUE(panel.findChild<QFrame*>(QStringLiteral("sep"))->isVisible());

    // Cards of selected elements stay where they are; the page's and the layer's go.
    panel.setElements({element(kAnswer), element(kCaption), element(kBox)});
    // The selection is passed as answer, caption, box, but the cards keep the list's own order,
    // box before answer. The caption has no triggers and so gets no card.
    EXPECT_EQ(cardObjects(), (QList<const ztc::Object*>{element(kBox)->model(), element(kAnswer)->model()}));

    // Another layer shows its own card and its elements'.
    panel.setLayer(quiz());
    // Switching the layer also drops the previous selection: the layer's own card is back, which a
    // selection would have hidden.
    EXPECT_EQ(cardObjects(), (QList<const ztc::Object*>{quiz()->model(), element(kAnswer)->model()}));
    panel.setElements({element(kCaption)});
    EXPECT_TRUE(panel.views().isEmpty());
    settle();
    // With no card left there is nothing to separate. The check follows settle(), whereas the
    // emptiness of the views is already expected right after the selection.
    EXPECT_FALSE(panel.findChild<QFrame*>(QStringLiteral("sep"))->isVisible());
}

// Without a card the list says how to add a trigger, for the page or for the selected element.
TEST_F(TriggerListWidgetTest, AnEmptyListSaysHowToAddATrigger)
{
    const QString forElement = "No trigger yet. Add Trigger makes the selected element react to a click or a hover.";
    // Settles before reading, so that notes and cards that are being replaced are not counted.
    const auto shown = [this] {
        settle();
        return test_support::shownNotes(panel);
    };
    EXPECT_EQ(shown(), QStringList());
    panel.setElements({element(kCaption)});
    EXPECT_EQ(shown(), QStringList({forElement}));
    test_support::grab(panel, "trigger-list-no-trigger");

    // The last trigger going brings the words; undo takes them away again.
    panel.setLayer(quiz());
    // The answer has a single trigger, so the Delete key below empties the list for this
    // selection.
    panel.setElements({element(kAnswer)});
    EXPECT_EQ(shown(), QStringList());
    test_support::ModalAnswers answers;
    // The answer must be waiting before the key press, because deleting a trigger opens a question
    // that blocks until it is answered.
    answers.answer(QMessageBox::Yes);
    QTest::keyClick(row(element(kAnswer)->model(), kAnswerTrigger), Qt::Key_Delete);
    EXPECT_EQ(shown(), QStringList({forElement}));
    undo.stack().undo();
    EXPECT_EQ(shown(), QStringList());

    panel.setElements({});
    // The wording depends on the selection: a page without triggers and with nothing selected gets
    // the page's words rather than the element's.
    panel.setLayer(courseware->pageById(12)->baseLayer());
    EXPECT_EQ(shown(), QStringList({"No trigger yet. Add Trigger makes this page react as it plays; select an "
                                    "element first to make it react to a click."}));
    // Without a layer there is nothing to add a trigger to, so no advice is shown either.
    panel.setLayer(nullptr);
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(TriggerListWidgetTest, RowsShowEventsCasesAndActions)
{
    TriggerListViewItem* box = boxRow();
    ASSERT_NE(box, nullptr);
    // The header bar carries the object's bare name, \"Box\", while the action text further down
    // names the same element with its layer, \"Base-Box\".
    EXPECT_EQ(card(element(kBox)->model())->headerBar()->text(), QStringLiteral("Box"));
    EXPECT_EQ(card(page->model())->headerBar()->text(), QStringLiteral("Start"));
    EXPECT_EQ(box->title(), QStringLiteral("Click"));
    ASSERT_EQ(box->caseRows().size(), 2);
    EXPECT_EQ(box->caseWidget(0)->actionRows().size(), 2);
    EXPECT_EQ(box->caseWidget(0)->findChild<QLabel*>(QStringLiteral("case_name"))->text(), QStringLiteral("first"));
    // Without a guard anywhere, no case reads "if".
    EXPECT_FALSE(box->caseWidget(0)->findChild<QLabel*>(QStringLiteral("case_desc_text"))->isVisible());
    // What the author reads keeps its words and quoted names apart.
    EXPECT_EQ(boxAction(0, 0)->findChild<QLabel*>(QStringLiteral("text"))->text(),
              QStringLiteral("\"Base-Box\" Play effect \"Fade\""));
    EXPECT_EQ(boxAction(1, 0)->findChild<QLabel*>(QStringLiteral("text"))->text(),
              QStringLiteral("Show layer \"Quiz\""));

    test_support::grab(panel, QStringLiteral("trigger_list_base_layer"));
}

// A long action text reads whole within the panel's width, as a guard does: it was cut at the panel's edge
// ('...to "ra...'), with the room below it unused.
TEST_F(TriggerListWidgetTest, ALongActionTextWrapsWithinThePanel)
{
    // The second action of the first case, whose text is too long for one line at the fixture's
    // width of 320.
    TriggerActionWidget* assignment = boxAction(0, 1);
    auto* label = assignment->findChild<QLabel*>(QStringLiteral("text"));
    const QString whole = assignment->text();
    ASSERT_TRUE(whole.startsWith(QStringLiteral("Set variable \"score\" to the expression")));
    auto* area = panel.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QWidget* viewport = area->viewport();
    // Whole lines below one another, within the panel, the rows after it below them, and the panel asks for no more
    // room.
    const auto wrapsWhole = [&] {
        // Once the rows, the cards and the panel have been laid out for the panel's width.
        EXPECT_TRUE(test_support::spinUntil([&] {
            settle();
            // The label has to reach exactly to the viewport's right edge and be at least as high
            // as its text needs at that width. Both are polled because a resize passes through
            // several layout rounds, from the rows to the cards to the scroll area.
            return label->mapTo(viewport, QPoint(label->width(), 0)).x() == viewport->width()
                   && label->height() >= label->heightForWidth(label->width());
        }));
        // Integer division: a label 40 pixels high with a line spacing of 17 counts as two lines,
        // so a margin smaller than one line does not add to the count.
        const int lines = label->height() / label->fontMetrics().lineSpacing();
        EXPECT_EQ(label->text(), whole);
        // The second case must start at or below the bottom of the wrapped action; a row that kept
        // its one-line height would let them overlap.
        EXPECT_GE(boxRow()->caseWidget(1)->mapTo(viewport, QPoint()).y(),
                  assignment->mapTo(viewport, QPoint(0, assignment->height())).y());
        EXPECT_LE(area->widget()->sizeHint().width(), viewport->width());
        // The list scrolls to the end of its cards, no further.
        const QWidget* cards = area->widget();
        // The range is the content's height at this width less the visible height. If the cards
        // need 900 pixels and 700 are visible, the maximum is 200; if they need 500, it is 0
        // rather than negative.
        EXPECT_EQ(area->verticalScrollBar()->maximum(),
                  std::max(0, cards->heightForWidth(viewport->width()) - viewport->height()));
        return lines;
    };
    EXPECT_GE(wrapsWhole(), 2);
    EXPECT_EQ(label->toolTip(), whole);
    test_support::grab(*card(element(kBox)->model()), QStringLiteral("trigger_card_wrapped_action"));

    // Wider, it shows on one line; narrower again, on more.
    panel.resize(700, 720);
    // Exactly one line shows that the extra height is given back when the width grows, not just
    // taken when it shrinks.
    EXPECT_EQ(wrapsWhole(), 1);
    panel.resize(240, 720);
    EXPECT_GE(wrapsWhole(), 2);
    EXPECT_EQ(boxAction(0, 0)->text(), QStringLiteral("\"Base-Box\" Play effect \"Fade\""));
}

TEST_F(TriggerListWidgetTest, ALongGuardWrapsWithinThePanel)
{
    // A copy is edited and handed over together with the live trigger, so the document changes
    // only through the command and can be undone.
    ztc::Trigger edited(boxTrigger());
    ztc::ExpressionCondition guard;
    // Sixteen comparisons make the guard far longer than the panel is wide. The one for i = 3
    // compares the score with \"3 * 1000 + 1\".
    for (int i = 0; i < 16; ++i) {
        ztc::Expression comparison;
        comparison.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
        comparison.op = ztc::Expression::Operator::Equal;
        comparison.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, std::to_string(i) + " * 1000 + 1");
        guard.expression.AddSub(comparison);
    }
    edited.GetCaseAt(0)->SetExpressionCondition(guard);
    undo.stack().push(new undo_cmds::ChangeTriggerCommand(*page, *element(kBox)->model(), boxTrigger(), edited));
    settle();

    auto* area = panel.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QWidget* viewport = area->viewport();
    const auto* description = boxRow()->caseWidget(0)->findChild<QLabel*>(QStringLiteral("case_desc_text"));
    // The premise of the test: on a single line the text would be wider than the viewport. Without
    // this the checks below would also pass for a short guard that has no need to wrap.
    ASSERT_GT(description->fontMetrics().horizontalAdvance(description->text()), viewport->width());
    test_support::grab(*card(element(kBox)->model()), QStringLiteral("trigger_card_long_guard"));
    // Wrapped within the panel's width, whole lines below one another, and the panel asks for no more room.
    EXPECT_LE(description->mapTo(viewport, QPoint(description->width(), 0)).x(), viewport->width());
    // Equal widths mean that the content is fitted to the viewport, so nothing has to be scrolled
    // sideways.
    EXPECT_EQ(area->widget()->width(), viewport->width());
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));
    EXPECT_LE(area->widget()->sizeHint().width(), viewport->width());
}

TEST_F(TriggerListWidgetTest, AnEditedTriggerShowsGroupsGuardsAndMarks)
{
    // Four actions A, B (group 7), C, D (group 7) in the first case, a guard on the second case, an empty name.
    ztc::Trigger edited(*element(kBox)->model()->GetTriggers().GetById(kBoxTrigger));
    ztc::TriggerCase& first = *edited.GetCaseAt(0);
    first.SetName("");
    // A shared group id joins actions that need not be neighbours: the second and the fourth
    // action form group 7, with an ungrouped one between them.
    first.GetActionAt(1)->groupId = 7;
    first.AddAction(ztc::NewAction(ztc::ActionType::PlayMainMedia));
    // AddAction() returns the action that it added, which allows the group to be set on it in
    // place.
    first.AddAction(ztc::NewAction(ztc::ActionType::PauseMainMedia))->groupId = 7;
    // Index 3 is the last of the four actions. It is the one given a delay here, and a visible
    // delay mark is looked for below.
    first.GetActionAt(3)->delayTime = 500;
    ztc::ExpressionCondition guard;
    ztc::Expression comparison;
    comparison.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
    comparison.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "3");
    guard.expression.AddSub(comparison);
    // Only the second case gets a guard, yet both descriptions change: once any case is guarded,
    // the first one reads as \"if true\" and the second as \"else if\".
    edited.GetCaseAt(1)->SetExpressionCondition(guard);
    const ztc::Trigger& original = *element(kBox)->model()->GetTriggers().GetById(kBoxTrigger);
    undo.stack().push(new undo_cmds::ChangeTriggerCommand(*page, *element(kBox)->model(), original, edited));
    settle();

    // Looked up after settle(), so that the row belongs to the list as it stands after the edit.
    TriggerListViewItem* box = boxRow();
    // The edit names the nameless case, and the list shows that name.
    EXPECT_EQ(box->caseWidget(0)->findChild<QLabel*>(QStringLiteral("case_name"))->text(), QStringLiteral("Case1"));
    EXPECT_EQ(element(kBox)->model()->GetTriggers().GetById(kBoxTrigger)->GetCaseAt(0)->GetName(), "Case1");
    const auto description = [&](int index) {
        return box->caseWidget(index)->findChild<QLabel*>(QStringLiteral("case_desc_text"))->text();
    };
    EXPECT_EQ(description(0), QStringLiteral("( if true )"));
    EXPECT_TRUE(description(1).startsWith(QStringLiteral("( else if ")));
    EXPECT_TRUE(description(1).contains(QStringLiteral("score")));

    QStringList marks;
    bool delayShown = false;
    for (TriggerActionWidget* action : box->caseWidget(0)->actionRows()) {
        marks << action->findChild<QLabel*>(QStringLiteral("member_flag"))->text();
        delayShown = delayShown || action->findChild<QFrame*>(QStringLiteral("delay"))->isVisible();
    }
    // The dot marks an ungrouped action or the first of its group. The fourth action follows the
    // second in group 7, so its mark is empty.
    EXPECT_EQ(marks, (QStringList{".", ".", ".", ""}));
    EXPECT_TRUE(delayShown);
    test_support::grab(*card(element(kBox)->model()), QStringLiteral("trigger_card_groups_and_guards"));
}

// The shown name is derived from the case's place, index 1 giving \"Case2\", but drawing must not
// write it to the model. A command that changes the trigger does write it.
TEST_F(TriggerListWidgetTest, DrawingANamelessCaseChangesNothingAndTheEditThatMakesOneNamesIt)
{
    const auto shownName = [this](int index) {
        return boxRow()->caseWidget(index)->findChild<QLabel*>(QStringLiteral("case_name"))->text();
    };
    // A nameless case, as older coursewares have them, is shown by its place and left as it is.
    boxTrigger().GetCaseAt(1)->SetName("");
    // A snapshot of the whole document, taken after the name was cleared directly in the model.
    // Any write during the rebuild below would show up as a difference.
    const QString stored = courseware_util::toEditorXml(*page->courseware()->model());
    // Going to another layer and back makes the panel build the box's card again from the model.
    panel.setLayer(quiz());
    panel.setLayer(page->baseLayer());
    settle();
    EXPECT_EQ(shownName(1), QStringLiteral("Case2"));
    EXPECT_EQ(courseware_util::toEditorXml(*page->courseware()->model()), stored);
    EXPECT_EQ(undo.stack().count(), 0);

    // An edit that brings a nameless case names it, so that the name stays when the case before it goes.
    ztc::Trigger edited(boxTrigger());
    // The copy has no changes of its own; the push alone is enough to have the nameless case
    // named.
    undo.stack().push(new undo_cmds::ChangeTriggerCommand(*page, *element(kBox)->model(), boxTrigger(), edited));
    settle();
    EXPECT_EQ(boxTrigger().GetCaseAt(1)->GetName(), "Case2");
    EXPECT_EQ(shownName(1), QStringLiteral("Case2"));

    QTest::keyClick(boxRow()->caseWidget(0), Qt::Key_Delete);
    settle();
    ASSERT_EQ(boxRow()->caseRows().size(), 1);
    // The remaining case now stands at index 0. A name derived from its place would read
    // \"Case1\"; the stored one stays \"Case2\".
    EXPECT_EQ(shownName(0), QStringLiteral("Case2"));
    undo.stack().undo();
    settle();
    ASSERT_EQ(boxRow()->caseRows().size(), 2);
    EXPECT_EQ(shownName(1), QStringLiteral("Case2"));
}

/// The tool tip that a pointer resting on the row's warning mark is shown: that of the first widget from the one under
/// the pointer up that has one.
QString warningTipOf(QWidget* row)
{
    // The mark has to exist and be laid out, since its centre is used as the pointer's position.
    // Call settle() first if the row has just changed.
    const auto* mark = row->findChild<QFrame*>(QStringLiteral("warning"));
    QWidget* window = row->window();
    // childAt() returns the innermost visible widget at the point, which may be one lying over the
    // mark. Climbing from there follows what a real tool tip would do, so the test also notices a
    // mark that is covered by something else.
    for (QWidget* hovered = window->childAt(mark->mapTo(window, mark->rect().center())); hovered;
         hovered = hovered->parentWidget()) {
        if (!hovered->toolTip().isEmpty())
            return hovered->toolTip();
    }
    // Reached when neither the widget under the point nor any of its parents has a tool tip.
    return {};
}

TEST_F(TriggerListWidgetTest, TheCaseWarningFollowsEveryChangeOfItsActions)
{
    const auto warned = [this] {
        // isHidden() reflects the widget's own flag and not whether its ancestors are on screen,
        // so the answer does not depend on the card being visible.
        return !boxRow()->caseWidget(1)->findChild<QFrame*>(QStringLiteral("warning"))->isHidden();
    };
    ASSERT_FALSE(warned());
    // The second case's only action deleted from the list, and a copied one pasted into it.
    QTest::keyClick(boxAction(0, 1), Qt::Key_C, Qt::ControlModifier);
    // The case has one action, so deleting it leaves the case empty. The action from the first
    // case was copied beforehand and stays on the clipboard.
    QTest::keyClick(boxAction(1, 0), Qt::Key_Delete);
    settle();
    EXPECT_TRUE(warned());
    EXPECT_EQ(warningTipOf(boxRow()->caseWidget(1)),
              QStringLiteral("This case has no action yet. Add one in the trigger's dialog."));
    QTest::keyClick(boxRow()->caseWidget(1), Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(warned());
    // The first undo takes back the paste, which empties the case again; the second takes back the
    // deletion. The warning must follow each of them.
    undo.stack().undo();
    settle();
    EXPECT_TRUE(warned());
    undo.stack().undo();
    settle();
    EXPECT_FALSE(warned());
}

TEST_F(TriggerListWidgetTest, GroupMarksFollowTheActionsThatStay)
{
    // A, B (group 7), C, D (group 7): B leads the group, then D once B is gone.
    ztc::Trigger edited(boxTrigger());
    ztc::TriggerCase& first = *edited.GetCaseAt(0);
    first.GetActionAt(1)->groupId = 7;
    first.AddAction(ztc::NewAction(ztc::ActionType::PlayMainMedia));
    first.AddAction(ztc::NewAction(ztc::ActionType::PauseMainMedia))->groupId = 7;
    undo.stack().push(new undo_cmds::ChangeTriggerCommand(*page, *element(kBox)->model(), boxTrigger(), edited));
    settle();
    const auto marks = [this] {
        QStringList shown;
        for (TriggerActionWidget* action : boxRow()->caseWidget(0)->actionRows())
            shown << action->findChild<QLabel*>(QStringLiteral("member_flag"))->text();
        return shown;
    };
    // A and C stand alone and B comes first in group 7, so they have dots; D follows B and has
    // none.
    ASSERT_EQ(marks(), (QStringList{".", ".", ".", ""}));
    QTest::keyClick(boxAction(0, 1), Qt::Key_Delete);
    settle();
    // With B gone the order is A, C, D. D is now the first of group 7 and gets the dot, so the
    // marks must be worked out again for the rows that stay.
    EXPECT_EQ(marks(), (QStringList{".", ".", "."}));
    undo.stack().undo();
    settle();
    EXPECT_EQ(marks(), (QStringList{".", ".", ".", ""}));
}

TEST_F(TriggerListWidgetTest, DeletingTheLastTriggerOfACardIsOneUndoStep)
{
    // The saved form is compared later, so that undo has to restore the whole document and not
    // merely the visible row.
    const QString before = savedXml(*courseware);
    TriggerListViewItem* answer = row(element(kAnswer)->model(), kAnswerTrigger);
    ASSERT_NE(answer, nullptr);
    test_support::ModalAnswers answers;
    answers.answer(QMessageBox::Yes);
    QTest::keyClick(answer, Qt::Key_Delete);
    EXPECT_TRUE(answers.allAnswered());
    settle();
    EXPECT_EQ(card(element(kAnswer)->model()), nullptr);
    // The trigger and its card go together, but the user made one gesture: one undo must bring
    // both back.
    EXPECT_EQ(undo.stack().count(), 1);

    undo.stack().undo();
    settle();
    ASSERT_NE(row(element(kAnswer)->model(), kAnswerTrigger), nullptr);
    EXPECT_EQ(savedXml(*courseware), before);

    // No keeps the trigger.
    answers.answer(QMessageBox::No);
    QTest::keyClick(row(element(kAnswer)->model(), kAnswerTrigger), Qt::Key_Backspace);
    // The index is compared here, not the count. The undone deletion is still on the stack for
    // redo, so the count would be 1, while index 0 shows that nothing was pushed or redone.
    EXPECT_EQ(undo.stack().index(), 0);
}

TEST_F(TriggerListWidgetTest, ActionsAndCasesPasteThroughTheClipboard)
{
    const QString before = savedXml(*courseware);
    // Copies the second case's action, which shows a layer. Its type is how the pasted action is
    // recognized further down.
    QTest::keyClick(boxAction(1, 0), Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x.zt.triggeraction")));

    // On a case row the actions join the end of the case.
    QTest::keyClick(boxRow()->caseWidget(0), Qt::Key_V, Qt::ControlModifier);
    settle();
    // The first case had two actions, so the pasted one becomes the third, at index 2.
    ASSERT_EQ(boxRow()->caseWidget(0)->actionRows().size(), 3);
    EXPECT_EQ(element(kBox)->model()->GetTriggers().GetById(kBoxTrigger)->GetCaseAt(0)->GetActionAt(2)->type,
              ztc::ActionType::ShowLayer);

    // A case pasted on a row is appended to its trigger.
    QTest::keyClick(boxRow()->caseWidget(1), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(boxRow(), Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(boxRow()->caseRows().size(), 3);
    // Each paste is one command and copying adds none, so two undos below lead back to the saved
    // form.
    EXPECT_EQ(undo.stack().count(), 2);

    undo.stack().undo();
    undo.stack().undo();
    settle();
    EXPECT_EQ(boxRow()->caseRows().size(), 2);
    EXPECT_EQ(boxRow()->caseWidget(0)->actionRows().size(), 2);
    EXPECT_EQ(savedXml(*courseware), before);
}

TEST_F(TriggerListWidgetTest, TriggersPasteOnlyWhereTheirEventsCanFire)
{
    // The box's trigger fires on a click, an event that the page's card does not accept, so the
    // paste there leaves the stack untouched.
    QTest::keyClick(boxRow(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(card(page->model()), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(undo.stack().count(), 0);

    // A row's paste key with triggers on the clipboard goes on to its card.
    TriggerListViewItem* answer = row(element(kAnswer)->model(), kAnswerTrigger);
    QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(undo.stack().count(), 1);
    // The answer starts with one trigger. The list and the model are both counted, because a row
    // without a trigger behind it, or the reverse, would mean that they have drifted apart.
    EXPECT_EQ(card(element(kAnswer)->model())->items().size(), 2);
    EXPECT_EQ(element(kAnswer)->model()->GetTriggers().GetCount(), 2);
}

TEST_F(TriggerListWidgetTest, ATriggerPastedIntoAnotherCoursewareAsksOnceAboutItsVariables)
{
    // Both coursewares come from the same builder and contain the same variables, so the new id is
    // what tells the second one apart from the source of the copy.
    std::unique_ptr<Courseware> other = triggersDocument();
    other->model()->SetId("other");
    Page* otherPage = other->pageById(kPage);
    TriggerListWidget otherPanel;
    // The second panel yields to the same undo stack, so the undo at the end takes back the paste
    // that was made in the other document.
    QObject::connect(&otherPanel, &SettingsListPage::undoCommandYielded, &undo.stack(),
                     [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
    otherPanel.setLayer(otherPage->baseLayer());
    const QString before = savedXml(*other);

    QTest::keyClick(boxRow(), Qt::Key_C, Qt::ControlModifier);
    same_variables_question::install();
    // The question is a setting shared by the whole process. The scope guard resets it to an empty
    // function on every way out, including the early return of a failed ASSERT.
    const auto uninstall = qScopeGuard([] { courseware_util::setSameVariablesQuestion({}); });
    test_support::ModalAnswers answers;
    answers.answer(QMessageBox::Yes);
    const ztc::Object* answer = otherPage->elementById(kAnswer)->model();
    QTest::keyClick(otherPanel.viewByTarget(answer), Qt::Key_V, Qt::ControlModifier);
    // One title recorded means that one dialog appeared for the paste as a whole. It must also be
    // worded in the editor's language: the title equals the translation and differs from the
    // source text.
    EXPECT_EQ(answers.titles().size(), 1);
    EXPECT_EQ(answers.titles().value(0), QCoreApplication::translate("Utility", "Prompt"));
    EXPECT_NE(answers.titles().value(0), QStringLiteral("Prompt")) << "worded in English";
    ASSERT_EQ(answer->GetTriggers().GetCount(), 2);
    // Merged: the pasted assignment sets the variable of the same name that was there.
    EXPECT_EQ(other->model()->GetVariables().GetCount(), 2);
    EXPECT_EQ(otherPanel.viewByTarget(answer)->items().size(), 2);

    undo.stack().undo();
    EXPECT_EQ(savedXml(*other), before);
}

TEST_F(TriggerListWidgetTest, RenamingAVariableRefreshesTheTextsAtOnce)
{
    // A page trigger that fires when the score changes, so its title contains the variable's name
    // just as the box's assignment does. One rename then has to reach two different cards.
    ztc::Trigger watching;
    ztc::VariableChangedCondition changed(0);
    changed.observables.emplace_back(ztc::OperandType::Variable, kScore);
    watching.SetEventCondition(changed);
    watching.AddCase("case");
    undo.stack().push(new undo_cmds::AddTriggersCommand(*page, *page->model(), QList<ztc::Trigger*>{&watching}));
    // Reads the id and finds the row again on each call, so it works on whatever row the list
    // holds after a refresh.
    const auto watchingTitle = [&] { return row(page->model(), watching.GetId())->title(); };
    EXPECT_EQ(watchingTitle(), QStringLiteral("\"score\" Variable changes"));

    // Makes the assignment current before the rename, so that the check for a kept selection below
    // has something to lose.
    QTest::mouseClick(boxAction(0, 1), Qt::LeftButton, {}, boxAction(0, 1)->rect().center());
    // The rename is made in a copy of the variables; the document changes when the command is
    // pushed.
    ztc::VariableManager edited = courseware->model()->GetVariables();
    edited.GetById(kScore)->name = "points";
    undo.stack().push(new undo_cmds::EditVariablesCommand(*courseware, edited));
    // No settle() in between: the title must already be right when push() returns.
    EXPECT_EQ(watchingTitle(), QStringLiteral("\"points\" Variable changes"));
    const QString text = boxAction(0, 1)->text();
    EXPECT_TRUE(text.contains(QStringLiteral("points"))) << text.toStdString();
    // The refresh keeps what was current.
    EXPECT_TRUE(boxAction(0, 1)->isSelected());
    undo.stack().undo();
    EXPECT_TRUE(boxAction(0, 1)->text().contains(QStringLiteral("score")));
}

TEST_F(TriggerListWidgetTest, DeletingATargetMarksTheActionAtOnceAndUndoClearsTheMark)
{
    // The second case switches the panel; the panel is then deleted.
    ztc::Trigger edited(boxTrigger());
    // The case already has one action, so the new one is at index 1. AddAction() returns a
    // reference into the edited copy, and its fields are filled before the push.
    auto& show = builder::AddAction<ztc::DynamicPanelAction>(*edited.GetCaseAt(1), ztc::ActionType::DynamicPanel);
    show.targetId = kPanel;
    show.state = "shown";
    undo.stack().push(new undo_cmds::ChangeTriggerCommand(*page, *element(kBox)->model(), boxTrigger(), edited));
    const auto warned = [this] { return !boxAction(1, 1)->findChild<QFrame*>(QStringLiteral("warning"))->isHidden(); };
    ASSERT_FALSE(warned());
    undo.stack().push(new undo_cmds::RemoveElementsCommand(*page->baseLayer(), {element(kPanel)}));
    // Checked before any event is processed, so the mark has to be set while the removal is being
    // pushed.
    EXPECT_TRUE(warned());
    // Reading the tool tip searches by position, so the freshly shown mark needs its layout first.
    settle();
    EXPECT_TRUE(warningTipOf(boxAction(1, 1)).contains(QStringLiteral("names something that is gone")))
        << warningTipOf(boxAction(1, 1)).toStdString();
    undo.stack().undo();
    EXPECT_FALSE(warned());
}

TEST_F(TriggerListWidgetTest, GuardsAndActionsNameATargetThatIsGoneUntilUndoBringsItBack)
{
    // The second case is guarded by the caption's visibility and the "name" variable, and changes the caption's
    // state; then the caption and the variable are deleted.
    ztc::Trigger edited(boxTrigger());
    ztc::ExpressionCondition guard;
    ztc::Expression shown;
    // Two kinds of reference are placed in one guard, an element's property and a variable,
    // because each has its own wording once its target is gone.
    shown.lvalue = ztc::Operand(ztc::OperandType::ElementProperty, kCaption, "visible");
    shown.rvalue = ztc::Operand(ztc::OperandType::Boolean, 0, "true");
    guard.expression.AddSub(shown);
    ztc::Expression named;
    named.lvalue = ztc::Operand(ztc::OperandType::Variable, kName);
    named.rvalue = ztc::Operand(ztc::OperandType::Text, 0, "Ann");
    guard.expression.AddSub(named);
    edited.GetCaseAt(1)->SetExpressionCondition(guard);
    auto& change =
        builder::AddAction<ztc::ChangeElementStateAction>(*edited.GetCaseAt(1), ztc::ActionType::ChangeElementState);
    change.targetId = kCaption;
    change.stateName = "hover";
    undo.stack().push(new undo_cmds::ChangeTriggerCommand(*page, *element(kBox)->model(), boxTrigger(), edited));
    settle();
    const auto description = [this] {
        return boxRow()->caseWidget(1)->findChild<QLabel*>(QStringLiteral("case_desc_text"))->text();
    };
    // Taken while both targets exist; the expected texts are built from these strings, and the
    // undo at the end must bring them back exactly.
    const QString before = description();
    const QString actionBefore = boxAction(1, 1)->text();
    ASSERT_TRUE(before.contains(QStringLiteral("\"Base-Caption\""))) << before.toStdString();
    ASSERT_TRUE(before.contains(QStringLiteral("\"name\""))) << before.toStdString();
    // The guard names the caption with its layer, \"Base-Caption\", and the action without it. The
    // quotes are part of each search text, so one form does not match the other.
    ASSERT_TRUE(actionBefore.contains(QStringLiteral("\"Caption\""))) << actionBefore.toStdString();

    undo.stack().push(new undo_cmds::RemoveElementsCommand(*page->baseLayer(), {element(kCaption)}));
    ztc::VariableManager variables = courseware->model()->GetVariables();
    variables.Remove(kName);
    undo.stack().push(new undo_cmds::EditVariablesCommand(*courseware, variables));
    settle();
    // Each comparison still reads whole: what it compares is named as gone, not left out.
    QString expected = before;
    // Only the quoted names are exchanged, so the comparison proves that every other part of the
    // guard, the second comparison included, reads as before.
    expected.replace(QStringLiteral("\"Base-Caption\""), QStringLiteral("\"Deleted element\""))
        .replace(QStringLiteral("\"name\""), QStringLiteral("\"Deleted variable\""));
    EXPECT_EQ(description(), expected);
    QString expectedAction = actionBefore;
    expectedAction.replace(QStringLiteral("\"Caption\""), QStringLiteral("\"Deleted element\""));
    EXPECT_EQ(boxAction(1, 1)->text(), expectedAction);
    test_support::grab(*card(element(kBox)->model()), QStringLiteral("trigger_card_deleted_targets"));

    // Undo runs backwards: first the variables return, then the caption.
    undo.stack().undo();
    undo.stack().undo();
    settle();
    EXPECT_EQ(description(), before);
    EXPECT_EQ(boxAction(1, 1)->text(), actionBefore);
}

TEST_F(TriggerListWidgetTest, ClicksMakeTriggersCasesAndActionsCurrent)
{
    // The page's selection model holds the current trigger, case and action. The rows must show
    // the same choice, so both are checked after each click.
    PageSelectionModel* selection = page->selectionModel();
    TriggerActionWidget* action = boxAction(0, 1);
    QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center());
    EXPECT_EQ(selection->currentTriggerId(), kBoxTrigger);
    EXPECT_EQ(selection->currentCaseIndex(), 0);
    EXPECT_EQ(selection->currentActionIndex(), 1);
    EXPECT_TRUE(action->isSelected());
    EXPECT_FALSE(boxAction(0, 0)->isSelected());

    TriggerCaseWidget* second = boxRow()->caseWidget(1);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_EQ(selection->currentCaseIndex(), 1);
    // An index of -1 stands for no current action: choosing a case gives up the action that was
    // current in the other case.
    EXPECT_EQ(selection->currentActionIndex(), -1);
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(action->isSelected());

    TriggerListView* boxCard = card(element(kBox)->model());
    QTest::mouseClick(boxCard, Qt::LeftButton, {}, boxCard->headerBar()->geometry().center());
    // The header bar stands for the whole card, so no trigger is current and the id is 0. Only the
    // clicked card's header is selected.
    EXPECT_EQ(selection->currentTriggerId(), 0);
    EXPECT_TRUE(boxCard->headerBar()->isSelected());
    EXPECT_FALSE(second->isSelected());
    EXPECT_FALSE(card(page->model())->headerBar()->isSelected());
}

TEST_F(TriggerListWidgetTest, ACaseIsRenamedInPlace)
{
    TriggerCaseWidget* first = boxRow()->caseWidget(0);
    first->rename();
    auto* edit = first->findChild<QLineEdit*>(QStringLiteral("name_edit"));
    ASSERT_NE(edit, nullptr);
    // The field itself limits a name to 30 characters; the 11 typed below, blanks included, fit.
    EXPECT_EQ(edit->maxLength(), 30);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("  opening  "));
    QTest::keyClick(edit, Qt::Key_Return);
    // The blanks on both sides are trimmed before the name is stored.
    EXPECT_EQ(element(kBox)->model()->GetTriggers().GetById(kBoxTrigger)->GetCaseAt(0)->GetName(), "opening");
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("case_name"))->text(), QStringLiteral("opening"));
    EXPECT_EQ(undo.stack().count(), 1);

    // Blanks, or the same name, push nothing.
    first->rename();
    // Looked up again for the second renaming instead of relying on the pointer from the first.
    edit = first->findChild<QLineEdit*>(QStringLiteral("name_edit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("   "));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(undo.stack().count(), 1);
}

TEST_F(TriggerListWidgetTest, ACasesNameFieldLeavesItsConditionInSight)
{
    ztc::Trigger edited(boxTrigger());
    ztc::ExpressionCondition guard;
    ztc::Expression comparison;
    comparison.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
    comparison.op = ztc::Expression::Operator::Equal;
    comparison.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "2");
    guard.expression.AddSub(comparison);
    edited.GetCaseAt(0)->SetExpressionCondition(guard);
    undo.stack().push(new undo_cmds::ChangeTriggerCommand(*page, *element(kBox)->model(), boxTrigger(), edited));
    settle();

    TriggerCaseWidget* first = boxRow()->caseWidget(0);
    auto* condition = first->findChild<QLabel*>(QStringLiteral("case_desc_text"));
    // Without a guard the description would be hidden, and there would be nothing for the name
    // field to cover.
    ASSERT_TRUE(condition && condition->isVisible() && !condition->text().isEmpty());
    first->rename();
    auto* edit = first->findChild<QLineEdit*>(QStringLiteral("name_edit"));
    ASSERT_NE(edit, nullptr);
    // Both rectangles are mapped to the case widget, because positions relative to different
    // parents could not be compared.
    const QRect field(edit->mapTo(first, QPoint()), edit->size());
    const QRect below(condition->mapTo(first, QPoint()), condition->size());
    // QRect::bottom() is the last row inside the rectangle: a field at 0 with a height of 20 has
    // its bottom at 19, so a condition that starts at 20 just clears it.
    EXPECT_LT(field.bottom(), below.top()) << "the field covers the condition's first row";
    EXPECT_GE(field.height(), edit->fontMetrics().height()) << "the name stays readable";
}

TEST_F(TriggerListWidgetTest, TheExpandFlagIsStoredWithoutAnUndoStep)
{
    auto* expand = boxRow()->findChild<QPushButton*>(QStringLiteral("expand"));
    ASSERT_TRUE(expand->isChecked());
    expand->click();
    // The flag is written to the trigger at once, yet no command is pushed: folding a row is kept
    // with the document but is not something to undo.
    EXPECT_FALSE(element(kBox)->model()->GetTriggers().GetById(kBoxTrigger)->IsExpand());
    EXPECT_FALSE(boxRow()->caseWidget(0)->isVisible());
    EXPECT_EQ(undo.stack().count(), 0);
    // A rebuild keeps it collapsed.
    boxRow()->updateData();
    settle();
    EXPECT_FALSE(boxRow()->caseWidget(0)->isVisible());
}

TEST_F(TriggerListWidgetTest, ANewPageTriggerMakesThePageCardFirst)
{
    panel.setLayer(quiz());
    // The page does have a trigger, but its card is not listed while another layer is shown.
    // Adding a trigger to the page must bring the card in all the same.
    ASSERT_EQ(card(page->model()), nullptr);
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::PageLeaveCondition(kPage));
    trigger.AddCase("case");
    undo.stack().push(new undo_cmds::AddTriggersCommand(*page, *page->model(), QList<ztc::Trigger*>{&trigger}));
    ASSERT_FALSE(panel.views().isEmpty());
    // The new card goes before the layer's card instead of at the end, and it holds both the
    // trigger that the page had and the new one.
    EXPECT_EQ(panel.views().first()->object(), page->model());
    EXPECT_EQ(panel.views().first()->items().size(), 2);
}

TEST_F(TriggerListWidgetTest, AnElementWithStatesChosenOnTheCanvasShowsAndGetsItsOwnTriggers)
{
    Element& box = *element(kBox);
    // Gives the box a normal state and leaves the editing of states again. Each command does its
    // work through add() or end() before it is pushed, and the page must be out of the edit state
    // before the canvas choice is made.
    auto* start = new undo_cmds::AddNormalStateCommand(&box);
    start->add();
    undo.stack().push(start);
    auto* end = new undo_cmds::EndEditStateCommand(&box);
    end->end(box.stateByName("normal"));
    undo.stack().push(end);
    ASSERT_FALSE(page->isEditState());

    // A click on the canvas chooses the member that shows the element's state, and the settings panel hands it on.
    Element* shown = box.stateByName("normal")->mainElement();
    ASSERT_NE(shown, nullptr);
    page->baseLayer()->selectionModel()->selectElement(shown, true);
    panel.setElements({shown});
    // Although the member was passed in, the card belongs to the box that owns the state.
    EXPECT_EQ(cardObjects(), QList<const ztc::Object*>({box.model()}));

    const int triggers = box.model()->GetTriggers().GetCount();
    const int rows = card(box.model()) ? card(box.model())->items().size() : 0;
    test_support::ModalAnswers answers;
    // The add button opens a dialog that blocks the click, so the press on its confirm button is
    // prepared beforehand.
    answers.press(QStringLiteral("confirm"));
    panel.findChild<QPushButton*>(QStringLiteral("add"))->click();
    ASSERT_TRUE(answers.allAnswered());
    settle();
    EXPECT_EQ(box.model()->GetTriggers().GetCount(), triggers + 1) << "the element's trigger fires in every state";
    // The new trigger must not land on the chosen member.
    EXPECT_EQ(shown->model()->GetTriggers().GetCount(), 0);
    ASSERT_NE(card(box.model()), nullptr);
    EXPECT_EQ(card(box.model())->items().size(), rows + 1);
}

TEST_F(TriggerListWidgetTest, NothingQueuedRunsWhileCardsAreBuilt)
{
    panel.setLayer(quiz());
    // Building many rows must not let the event loop run: a call queued beforehand has to be still
    // waiting when setLayer() returns.
    EXPECT_FALSE(queuedCallRunsDuring([&] { panel.setLayer(page->baseLayer()); }));
    EXPECT_EQ(cardObjects().size(), 6);

    // A card made inside a command's redo: a command run from the queue would find the document half changed.
    ztc::Trigger trigger(boxTrigger());
    // The copy gets an id of its own, since the box's trigger keeps the original one in the same
    // page.
    trigger.SetId(kBoxTrigger + 100);
    EXPECT_FALSE(queuedCallRunsDuring([&] {
        undo.stack().push(
            new undo_cmds::AddTriggersCommand(*page, *element(kCaption)->model(), QList<ztc::Trigger*>{&trigger}));
    }));
    // The caption had no triggers, so this push has to create its card and not merely add a row to
    // one.
    ASSERT_NE(card(element(kCaption)->model()), nullptr);
    EXPECT_EQ(card(element(kCaption)->model())->items().size(), 1);

    // Rows built without a layout pass of their own are laid out once shown.
    settle();
    TriggerListViewItem* caption = card(element(kCaption)->model())->items().first();
    EXPECT_GT(caption->height(), 0);
    // The trigger copied from the box has two cases. The last one is checked down to its action
    // label, because a missed layout pass would leave the innermost widgets without a width.
    EXPECT_GT(caption->caseWidget(1)->actionRows().first()->findChild<QLabel*>(QStringLiteral("text"))->width(), 0);
}

/// The entries of the menu that the row opens at a right click, as "text" or "text (disabled)", and its picture.
QStringList menuOf(QWidget& row, const QString& picture)
{
    QStringList entries;
    // The menu is watched from a timer because opening it may block in an event loop of its own;
    // the timer goes on firing there and can read and close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Waits until a menu is open and reads it once. Later ticks find the entries filled and
        // leave them alone.
        if (!menu || !entries.isEmpty())
            return;
        for (const QAction* action : menu->actions()) {
            // A separator becomes \"-\", and a shortcut follows a tab. A disabled Paste on Ctrl+V
            // thus reads \"Paste\\tCtrl+V (disabled)\".
            QString entry = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (!action->shortcut().isEmpty())
                entry += QLatin1Char('\t') + action->shortcut().toString();
            entries << (action->isEnabled() ? entry : entry + QStringLiteral(" (disabled)"));
        }
        test_support::grab(*menu, picture);
        menu->close();
    });
    poll.start(5);
    // Emits the signal that a right click leads to, at the middle of the row, without sending a
    // mouse event.
    emit row.customContextMenuRequested(row.rect().center());
    // Returns after the popup is gone, so the next call cannot read this menu again. If no menu
    // opens, the expectation fails and the list is empty.
    EXPECT_TRUE(test_support::spinUntil([&] { return !entries.isEmpty() && !QApplication::activePopupWidget(); }));
    return entries;
}

TEST_F(TriggerListWidgetTest, RowMenusOfferTheirGestures)
{
    // Nothing has been copied yet in this test, so Paste starts out disabled. The same case row is
    // asked again after each kind of copy.
    TriggerCaseWidget& firstCase = *boxRow()->caseWidget(0);
    EXPECT_EQ(
        menuOf(firstCase, QStringLiteral("trigger_case_menu")),
        (QStringList{"Edit trigger\u2026", "Delete case", "-", "Rename", "Copy\tCtrl+C", "Paste\tCtrl+V (disabled)"}));
    // An action on the clipboard can be pasted on a case and after an action; a case only on a case.
    QTest::keyClick(boxAction(0, 1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(menuOf(*boxAction(0, 0), QStringLiteral("trigger_action_menu")),
              (QStringList{"Edit trigger\u2026", "Delete action", "-", "Copy\tCtrl+C", "Paste\tCtrl+V"}));
    QTest::keyClick(&firstCase, Qt::Key_C, Qt::ControlModifier);
    // Paste is the last entry in both menus, so last() is enough to see whether it is enabled for
    // the copied case.
    EXPECT_EQ(menuOf(*boxAction(0, 0), QStringLiteral("trigger_action_menu_case_copied")).last(),
              QStringLiteral("Paste\tCtrl+V (disabled)"));
    EXPECT_EQ(menuOf(firstCase, QStringLiteral("trigger_case_menu_case_copied")).last(),
              QStringLiteral("Paste\tCtrl+V"));
    // Opening menus and copying rows are not edits and must leave the stack empty.
    EXPECT_EQ(undo.stack().count(), 0);
}

} // namespace
