/*
 * Drives the condition dialog from construction to its Save, Create or Cancel button and checks
 * what it leaves in the caller's condition. The fixture lends a sample page and a condition of two
 * comparisons; tests reach the rows through the dialog's view and its list. Row edits reach the
 * condition only on confirming, so tests copy its comparisons first and compare them afterwards.
 * The layout tests measure fonts, borders and geometry, and therefore need the editor's style and
 * a dialog that has been shown before they read any size.
 */
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/variables/expression_edit_dialog.h"
#include "editor/variables/expression_list_item.h"
#include "editor/variables/expression_list_view.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "model/layer.h"
#include "model/variables/composite_expression.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/variables/support/variables_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/editor/widgets/views/empty_notes.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace variables_test;
using ztc::Operand;
using ztc::OperandType;
using Op = ztc::Expression::Operator;

namespace {

// Takes both operands by value so that a temporary can be moved on into the expression. Only these
// three fields are set; whatever else an expression holds keeps its default.
ztc::Expression compare(Operand left, Op op, Operand right)
{
    ztc::Expression expression;
    expression.lvalue = std::move(left);
    expression.op = op;
    expression.rvalue = std::move(right);
    return expression;
}

// Holds a condition that reads "score > 3, or the radio button is checked". The page is a plain
// pointer into the courseware, so it is good only as long as the fixture's courseware lives.
struct ExpressionDialog : testing::Test
{
    // Runs once, ahead of the first test of this fixture. The widths and borders measured below
    // come from the style sheet, so the checks mean little without it.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    ExpressionDialog()
    {
        // Or, not And, so that the test which picks the first entry of the join combo has a change
        // to see.
        guard.SetOperator(Op::Or);
        // A number carries no id: it is written with id 0 and its value as text, here "3". A
        // variable is the reverse, an id with no text.
        guard.AddSub(
            compare(Operand(OperandType::Variable, kScore), Op::Greater, Operand(OperandType::Number, 0, "3")));
        guard.AddSub(compare(Operand(OperandType::ElementProperty, kRadio, "checked"), Op::Equal,
                             Operand(OperandType::Boolean, 0, "true")));
    }

    // Declared ahead of the page because members are initialised in order of declaration, and the
    // page's initialiser already reads this pointer.
    std::unique_ptr<Courseware> courseware = variablesDocument();
    Page* page = courseware->pageById(kPage);
    // The dialog writes its result back into this very object when confirmed. As a fixture member
    // it outlives the dialogs, which are locals of the tests.
    ztc::CompositeExpression guard;
};

// Looks a source text up in the dialog's translation context. Without an installed translation Qt
// gives the source text back, so the expectations hold either way.
QString shown(const char* source)
{
    return QCoreApplication::translate("ExpressionEditDialog", source);
}

// Copies the comparisons out by value and in order, so that the list stays as it was when the
// dialog rewrites the condition. A comparison lost, added or moved makes two such lists differ; an
// empty condition gives an empty list.
std::vector<ztc::Expression> subs(const ztc::CompositeExpression& guard)
{
    std::vector<ztc::Expression> all;
    for (int index = 0; index < guard.GetSubCount(); ++index)
        all.push_back(*guard.GetSubAt(index));
    return all;
}

TEST_F(ExpressionDialog, SavesTheGuardAsItWasWhenNothingIsTouched)
{
    // Copied before the dialog is built, so that a change made merely by opening it would show as
    // well.
    const std::vector<ztc::Expression> before = subs(guard);
    // The third argument chooses between editing and adding: true gives "edit expression" with a
    // "save" button, false gives "add expression" with "create".
    ExpressionEditDialog dialog(page, guard, true, nullptr);
    EXPECT_EQ(dialog.windowTitle(), shown("edit expression"));
    EXPECT_EQ(dialog.confirmButton()->text(), shown("save"));
    EXPECT_EQ(dialog.satisfyCombo()->currentText(), shown("anyone"));
    // Positions and sizes are settled by the layout once the dialog is shown, so the measurements
    // have to come after this.
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    test_support::grab(dialog, QStringLiteral("expression_dialog"));
    // The buttons stand at the right, under the right edge of the rows' frame, as in the editor's other dialogs.
    const auto rightEdge = [&dialog](const QWidget* widget) {
        // Maps the point just past the widget's last column into the dialog's coordinates, so that
        // widgets with different parents compare. A widget at x 10 that is 100 wide gives 110.
        return widget->mapTo(&dialog, QPoint(widget->width(), 0)).x();
    };
    const auto* rows = dialog.findChild<QFrame*>(QStringLiteral("expression_container"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rightEdge(rows), rightEdge(dialog.view())) << "the frame's right border is cut off";
    EXPECT_EQ(rightEdge(dialog.cancelButton()), rightEdge(dialog.view()));
    // The add button's hover background stays left of the line that ends its cell.
    const auto* add = dialog.findChild<QPushButton*>(QStringLiteral("add_btn"));
    const auto* line = dialog.findChild<QFrame*>(QStringLiteral("line_b"));
    ASSERT_TRUE(add && line);
    // right() is the last column inside a rectangle, x + width - 1, so a strict "less than" means
    // that the two share no column. Both geometries are relative to a parent, which the button and
    // the line must have in common for this to hold.
    EXPECT_LT(add->geometry().right(), line->geometry().left());
    // The dialog was shown without exec(), and click() runs the connected code before it returns,
    // so the result can be read straight away.
    dialog.confirmButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(guard.GetOperator(), Op::Or);
    EXPECT_TRUE(subs(guard) == before);
}

// The condition fills rows 0 and 1, the add button appends row 2, and the copy of the first
// comparison becomes row 3. Row 2 is made invalid and row 3 repeats row 0, so confirming must
// write just the two comparisons that were there, now joined by And.
TEST_F(ExpressionDialog, WritesTheJoinChosenAndEachValidComparisonOnce)
{
    ExpressionEditDialog dialog(page, guard, false, nullptr);
    EXPECT_EQ(dialog.windowTitle(), shown("add expression"));
    EXPECT_EQ(dialog.confirmButton()->text(), shown("create"));
    ExpressionListView* list = dialog.view()->listView();
    // Entry 0 of the join combo stands for And, as the operator read after confirming shows.
    dialog.satisfyCombo()->setCurrentIndex(0);
    list->addButton()->click();
    ExpressionListItem* copy = list->add(guard.GetSubAt(0));
    // Index 2 is the row that the add button appended after the condition's own two; adding the
    // copy behind it did not move it.
    ExpressionListItem* incomplete = list->rows().at(2);
    // indexOfLValueType() finds the entry for a kind, so the test does not depend on the order in
    // which the combo lists the kinds.
    incomplete->typeCombo()->setCurrentIndex(incomplete->indexOfLValueType(ExpressionListItem::kElementResult));
    EXPECT_FALSE(incomplete->isValid()) << "no oral item on the base layer";
    EXPECT_TRUE(copy->isValid());
    const std::vector<ztc::Expression> before = subs(guard);
    dialog.confirmButton()->click();
    EXPECT_EQ(guard.GetOperator(), Op::And);
    EXPECT_TRUE(subs(guard) == before);
}

// Two deletions are tried: "No" leaves 2 rows, "Yes" leaves 1. Cancelling then drops even the
// agreed deletion, and the condition still has both comparisons.
TEST_F(ExpressionDialog, DeletesARowOnlyWhenTheAuthorAgreesAndCancelKeepsAll)
{
    const std::vector<ztc::Expression> before = subs(guard);
    ExpressionEditDialog dialog(page, guard, true, nullptr);
    ExpressionListView* list = dialog.view()->listView();
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    test_support::ModalAnswers answers;
    QSize questionSize;
    // The answer is set up ahead of the click, because the click opens a modal question. The
    // function sees the box while it is open, notes its size and returns the button to press; the
    // size is kept outside since the box does not outlast its answer.
    answers.answerWith([&questionSize](ztcb::DialogWithButtons& box) {
        questionSize = box.size();
        return box.getButton(QMessageBox::No);
    });
    list->rows().first()->findChild<QPushButton*>("delete")->click();
    EXPECT_EQ(list->rows().size(), 2);
    // A question sized for its text, not for the dialog that asks it.
    EXPECT_LT(questionSize.width(), dialog.width() * 3 / 4);
    // Multiplying first matters in whole numbers: 3 / 4 alone is 0, while a dialog 400 high gives
    // a limit of 300.
    EXPECT_LT(questionSize.height(), dialog.height() * 3 / 4);
    answers.answer(QMessageBox::Yes);
    list->rows().first()->findChild<QPushButton*>("delete")->click();
    EXPECT_EQ(list->rows().size(), 1);
    // Counts the questions asked, refused or agreed, so both clicks on "delete" must have asked.
    EXPECT_EQ(answers.titles().size(), 2);
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(subs(guard) == before);
}

// Follows the note through a full turn: it stands while there is no row, goes with the first row
// added, and comes back when the last row is deleted.
TEST_F(ExpressionDialog, AnEmptyConditionSaysHowToAddAComparison)
{
    const QStringList hint{"No comparison yet. The + button below adds one."};
    ztc::CompositeExpression empty;
    ExpressionEditDialog dialog(page, empty, false, nullptr);
    ExpressionListView* list = dialog.view()->listView();
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    EXPECT_EQ(test_support::shownNotes(dialog), hint);
    test_support::grab(dialog, QStringLiteral("expression_dialog_empty"));

    list->addButton()->click();
    EXPECT_EQ(test_support::shownNotes(dialog), QStringList());
    test_support::ModalAnswers answers;
    // Agrees in advance to the question that deleting a row brings up; without an answer the row
    // would stay and the note would not return.
    answers.answer(QMessageBox::Yes);
    list->rows().first()->findChild<QPushButton*>("delete")->click();
    EXPECT_EQ(test_support::shownNotes(dialog), hint);
}

// Judging a variable in a lesson without any: the empty box says, whole, where variables are made, and the row is no
// comparison until there is one.
TEST_F(ExpressionDialog, AVariableToJudgeInALessonWithoutAnySaysWhereVariablesAreMade)
{
    // The variables go before the dialog is built, so the row never has one to offer.
    courseware->variableManager()->Clear();
    ztc::CompositeExpression empty;
    ExpressionEditDialog dialog(page, empty, false, nullptr);
    // A null comparison makes a fresh row, which starts by judging an element; that is why no hint
    // is expected until the kind is changed below.
    ExpressionListItem* row = dialog.view()->listView()->add(nullptr);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    ComboSelection* judged = row->objectCombo();
    // The label inside the closed box. It shows the current entry or, with nothing to list, the
    // hint, so it is the place to read both.
    const auto* label = judged->findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_TRUE(label);
    EXPECT_TRUE(judged->toolTip().isEmpty()) << "the elements are there";

    row->typeCombo()->setCurrentIndex(row->indexOfLValueType(ExpressionListItem::kVariableValue));
    EXPECT_EQ(judged->count(), 0);
    EXPECT_TRUE(label->text().contains("Window > Variables")) << label->text().toStdString();
    // Compares the text's width in the label's own font with the room inside the label, so a hint
    // that is there but cut off fails.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_TRUE(judged->toolTip().contains("Window > Variables")) << judged->toolTip().toStdString();
    EXPECT_FALSE(row->isValid());
    test_support::grab(dialog, QStringLiteral("expression_dialog_no_variable"));

    // Elements to judge, and then a variable: the hint goes.
    row->typeCombo()->setCurrentIndex(row->indexOfLValueType(ExpressionListItem::kElementVisibility));
    EXPECT_EQ(label->text(), "Box");
    EXPECT_TRUE(judged->toolTip().isEmpty());
    // Added while the dialog is open. Choosing the variable kind again afterwards fills the combo
    // anew, and the row becomes valid with "tries" as its judged variable.
    courseware->variableManager()->Add(ztc::VariableType::Number, "tries", "0");
    row->typeCombo()->setCurrentIndex(row->indexOfLValueType(ExpressionListItem::kVariableValue));
    EXPECT_EQ(label->text(), "tries");
    EXPECT_TRUE(judged->toolTip().isEmpty());
    EXPECT_TRUE(row->isValid());
}

/// The names of a combo's items that its closed box cannot show whole.
QStringList cutNames(const ComboSelection& combo)
{
    // The combo must have a child of this name, since the loop measures with its font and its
    // inner width.
    const auto* label = combo.findChild<QLabel*>(QStringLiteral("label"));
    QStringList cut;
    for (int index = 0; index < combo.count(); ++index) {
        // A name exactly as wide as the label counts as whole: with 80 pixels of room, 80 fits and
        // 81 is cut. A combo without entries yields an empty list and so passes the callers'
        // checks.
        if (label->fontMetrics().horizontalAdvance(combo.itemText(index)) > label->contentsRect().width())
            cut.append(combo.itemText(index));
    }
    return cut;
}

// The rows' sheet gives each box its width, and their lists a width that they keep at the least: a name wider than
// that widens the list, which its rows fill.
TEST_F(ExpressionDialog, AnElementsListReadsEveryNameWholeInAListAsWideAsItself)
{
    // The long name is set in the model before the dialog exists, so that the row's combo is
    // filled with it.
    page->baseLayer()->elementManager()->elementById(kBox)->model()->SetName("The light of the Moon over the sea");
    ztc::CompositeExpression empty;
    ExpressionEditDialog dialog(page, empty, false, nullptr);
    ExpressionListItem* row = dialog.view()->listView()->add(nullptr);
    row->typeCombo()->setCurrentIndex(row->indexOfLValueType(ExpressionListItem::kElementVisibility));
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    ComboSelection* elements = row->objectCombo();
    ASSERT_TRUE(elements->isVisibleTo(row));

    // Opens the list through a real mouse press on the box, near its top left corner, where other
    // tests call showPopup().
    QTest::mouseClick(elements, Qt::LeftButton, {}, QPoint(10, 10));
    auto* popup = elements->findChild<QFrame*>(QStringLiteral("drop_list_container"));
    ASSERT_TRUE(test_support::spinUntil([&] { return popup->isVisible(); }));
    QCoreApplication::processEvents(); // the list's layout takes the sizes that its sheet gave
    test_support::grab(*popup, QStringLiteral("expression_dialog_elements"));
    EXPECT_GT(popup->width(), elements->width());
    auto* list = elements->findChild<QScrollArea*>(QStringLiteral("scroll_area"));
    // The scroll area must fill the popup up to its border, which contentsRect() leaves out.
    EXPECT_EQ(list->geometry(), popup->contentsRect()) << "nothing of the list's window lies bare beside it";
    for (int index = 0; index < elements->count(); ++index) {
        auto* text = elements->itemAt(index)->findChild<QLabel*>(QStringLiteral("text_label"));
        // Brings the text's rectangle into the viewport's coordinates, through whatever widgets
        // lie between. Inside this loop the name hides the translation helper.
        const QRect shown(text->mapTo(list->viewport(), text->contentsRect().topLeft()), text->contentsRect().size());
        EXPECT_LE(shown.right(), list->viewport()->width() - 1) << qPrintable(text->text());
        // Both checks are needed: the one above catches a label that reaches beyond the viewport,
        // this one a text wider than its label.
        EXPECT_GE(text->contentsRect().width(), text->fontMetrics().horizontalAdvance(text->text()))
            << qPrintable(text->text());
    }
    elements->hidePopup();
}

// Walks each kind of judged value against each kind of value that it can be compared with. At each
// stop it checks that the fixed choices can be read whole, that open lists stay about as wide as
// their boxes, and that the visible parts lie inside the row without overlapping.
TEST_F(ExpressionDialog, EveryNameOfTheRowsChoicesShowsWholeAndNoChoiceOverlapsAnother)
{
    // The automatic name that a new page's base layer shows ("Base Layer").
    page->baseLayer()->model()->SetName("BaseLayer");
    ztc::CompositeExpression empty;
    ExpressionEditDialog dialog(page, empty, false, nullptr);
    ExpressionListItem* row = dialog.view()->listView()->add(nullptr);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    ComboSelection* type = row->typeCombo();
    for (int kind = 0; kind < type->count(); ++kind) {
        type->setCurrentIndex(kind);
        // The quiz layer holds the panel and the oral item; the base layer the rest.
        if (row->objectCombo()->count() == 0 && row->layerCombo()->count() > 1)
            row->layerCombo()->setCurrentIndex(1);
        test_support::grab(dialog, QStringLiteral("expression_dialog_%1").arg(kind));
        // A kind that offers no choice of value type leaves that combo empty; max() still gives it
        // one pass, so its layout is checked too.
        for (int contrast = 0; contrast < std::max(1, row->rvalueTypeCombo()->count()); ++contrast) {
            row->rvalueTypeCombo()->setCurrentIndex(contrast);
            const QString where = type->currentText() + " / " + row->rvalueTypeCombo()->currentText();
            if (row->valueLayerCombo()->isVisibleTo(row))
                test_support::grab(dialog, QStringLiteral("expression_dialog_%1_%2").arg(kind).arg(contrast));
            for (ComboSelection* combo : {type, row->operatorCombo(), row->rvalueTypeCombo()}) {
                EXPECT_EQ(cutNames(*combo), QStringList()) << qPrintable(where);
                // The open list is about as wide as its box (a list of one-sign operators is a little wider): the
                // rules of the rows' own scroll area stay off it.
                combo->showPopup(combo->mapToGlobal(QPoint(0, combo->height())));
                QCoreApplication::processEvents(); // the list's layout takes the sizes that its sheet gave
                const auto* list = combo->findChild<QFrame*>(QStringLiteral("drop_list_container"));
                // Leaves 20 pixels of slack: a box 60 wide may open a list of up to 80.
                EXPECT_LE(list->width(), combo->width() + 20) << qPrintable(where);
                combo->hidePopup();
            }
            for (ComboSelection* layers : {row->layerCombo(), row->valueLayerCombo()}) {
                // Asks whether the part would show if the row did, so combos that the present kind
                // does not use are left out.
                if (layers->isVisibleTo(row)) {
                    EXPECT_EQ(cutNames(*layers), QStringList()) << qPrintable(where);
                }
            }
            // Only the fixed true and false entries must fit. Filled with names from the document,
            // this combo may cut them, as an author can make a name of any length.
            if (row->valueCombo()->isVisibleTo(row) && row->valueCombo()->itemText(0) == "true") {
                EXPECT_EQ(cutNames(*row->valueCombo()), QStringList()) << qPrintable(where);
            }

            QList<QWidget*> shownParts;
            // Direct children only: a label inside a combo lies within that combo and would count
            // as an overlap.
            for (QWidget* part : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (part->isVisibleTo(row))
                    shownParts.append(part);
            }
            // Starting the inner loop at a + 1 compares each pair once, so 5 parts make 10 pairs.
            // Parts that merely touch pass: columns 0 to 9 and 10 to 19 do not intersect.
            for (int a = 0; a < shownParts.size(); ++a) {
                EXPECT_TRUE(row->rect().contains(shownParts[a]->geometry()))
                    << qPrintable(where) << " " << qPrintable(shownParts[a]->objectName());
                for (int b = a + 1; b < shownParts.size(); ++b)
                    EXPECT_FALSE(shownParts[a]->geometry().intersects(shownParts[b]->geometry()))
                        << qPrintable(where) << " " << qPrintable(shownParts[a]->objectName()) << " "
                        << qPrintable(shownParts[b]->objectName());
            }
        }
    }
}

} // namespace
