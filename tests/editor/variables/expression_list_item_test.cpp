/*
 * Builds single rows of the condition editor over a sample page, without the dialog around them,
 * and checks both directions between a stored comparison and the row's boxes. A stored comparison
 * fills the boxes on construction, expression() reads them back, and a null one gives a fresh row.
 * Choosing the judged kind refills the object, operator and value boxes, so tests set the left
 * side before they touch the right. The last two tests show the row and follow the warning bubble
 * that an unreadable expression raises.
 */
#include "editor/document/pages/page.h"
#include "editor/variables/expression_list_item.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/tooltip_widget.h"
#include "tests/editor/variables/support/variables_document.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace variables_test;
using ztc::Operand;
using ztc::OperandType;
using Op = ztc::Expression::Operator;

namespace {

// One side of a comparison in a form that the case table can write as a brace list: a type and an
// id, with a text only where it is needed.
struct Side
{
    // In the initialiser list the name in the brackets is the parameter, so std::move() takes from
    // the argument and not from the member being set.
    Side(OperandType type, int id, std::string content = {})
        : type(type)
        , id(id)
        , content(std::move(content))
    {}

    OperandType type;
    int id;
    std::string content;
};

// Copies the sides' fields into operands, so the temporaries made from brace lists may end with
// the full expression.
ztc::Expression comparison(const Side& left, Op op, const Side& right)
{
    ztc::Expression expression;
    expression.lvalue = Operand(left.type, left.id, left.content);
    expression.op = op;
    expression.rvalue = Operand(right.type, right.id, right.content);
    return expression;
}

/// The row's wording, as the installed translation has it.
QString shown(const char* source)
{
    return QCoreApplication::translate("ExpressionListItem", source);
}

// Keeps the order given, so one comparison with texts() checks a box's entries, their order and
// their number together.
QStringList shown(std::initializer_list<const char*> sources)
{
    QStringList all;
    for (const char* source : sources)
        all.append(shown(source));
    return all;
}

// Reads the entries as displayed, including the "- " that marks an element listed beneath its
// group.
QStringList texts(const ComboSelection& combo)
{
    QStringList all;
    for (int index = 0; index < combo.count(); ++index)
        all.append(combo.itemText(index));
    return all;
}

// Each test builds its own rows, because the page or the stored comparison to start from differs.
// The courseware comes first since the page is looked up in it, and it must outlive the rows.
struct ExpressionRow : testing::Test
{
    std::unique_ptr<Courseware> courseware = variablesDocument();
    Page* page = courseware->pageById(kPage);
};

TEST_F(ExpressionRow, ANewRowJudgesTheVisibilityOfTheFirstElement)
{
    ExpressionListItem row(page, nullptr, nullptr);
    EXPECT_EQ(row.typeCombo()->currentText(), shown("element visibility"));
    EXPECT_EQ(row.layerCombo()->currentText(), "Base");
    // "Inner" stands right behind its group with a "- " before it. In a list that leaves the group
    // out it appears without that mark, as the test of fitting values shows.
    EXPECT_EQ(texts(*row.objectCombo()), QStringList({"Box", "Caption", "Group", "- Inner", "Choice"}));
    EXPECT_TRUE(row.isValid());
    const ztc::Expression built = row.expression();
    EXPECT_EQ(built.lvalue, Operand(OperandType::ElementProperty, kBox, "visible"));
    EXPECT_EQ(built.op, Op::Equal);
    EXPECT_EQ(built.rvalue, Operand(OperandType::Boolean, 0, "true"));
}

// Opens a row on each stored comparison and reads it back untouched, so a value that is lost
// either in filling the boxes or in reading them shows as a difference.
TEST_F(ExpressionRow, EveryJudgedKindReopensAsItWasWritten)
{
    // Some cases are ones that a fresh row would not offer: a variable with id 0 on the right, and
    // a variable compared with itself. They must still come back as stored, not be replaced by the
    // first fitting choice.
    const ztc::Expression cases[] = {
        comparison({OperandType::ElementProperty, kBox, "visible"}, Op::Equal, {OperandType::Boolean, 0, "false"}),
        comparison({OperandType::LayerProperty, kQuizLayer, "visible"}, Op::Equal, {OperandType::Boolean, 0, "true"}),
        comparison({OperandType::ElementProperty, kRadio, "checked"}, Op::Equal, {OperandType::Boolean, 0, "true"}),
        comparison({OperandType::ElementProperty, kPanel, "state"}, Op::NotEqual, {OperandType::StateName, 0, "two"}),
        comparison({OperandType::Variable, kScore}, Op::GreaterOrEqual, {OperandType::Number, 0, "12.5"}),
        comparison({OperandType::Variable, kName}, Op::Equal, {OperandType::Variable, 0}),
        comparison({OperandType::Variable, kLevel}, Op::Less, {OperandType::Expression, 0, "tyv.score * 2"}),
        comparison({OperandType::Variable, kDone}, Op::Equal, {OperandType::Variable, kDone}),
        comparison({OperandType::ElementProperty, kCaption, "text"}, Op::Equal, {OperandType::Text, 0, "a \"b\""}),
        comparison({OperandType::ElementProperty, kDigits, "text"}, Op::Greater,
                   {OperandType::ElementProperty, kOral, "result"}),
        comparison({OperandType::ElementProperty, kOral, "result"}, Op::LessOrEqual,
                   {OperandType::ElementProperty, kDigits, "text"}),
    };
    for (const ztc::Expression& stored : cases) {
        ExpressionListItem row(page, &stored, nullptr);
        EXPECT_TRUE(row.isValid()) << stored.lvalue.id << " " << stored.rvalue.content;
        const ztc::Expression read = row.expression();
        EXPECT_EQ(read.lvalue, stored.lvalue);
        EXPECT_EQ(read.op, stored.op);
        EXPECT_EQ(read.rvalue, stored.rvalue) << stored.rvalue.content;
    }
}

// Changes the judged kind three times on one row and reads the boxes after each change, so it also
// shows that no entry of the previous kind stays behind.
TEST_F(ExpressionRow, OffersValuesThatFitAndNeverTheJudgedObject)
{
    ExpressionListItem row(page, nullptr, nullptr);
    row.typeCombo()->setCurrentIndex(row.indexOfLValueType(ExpressionListItem::kVariableValue));
    // A variable belongs to no layer, so the layer box has nothing to say here and is hidden.
    EXPECT_FALSE(row.layerCombo()->isVisibleTo(&row));
    EXPECT_EQ(row.objectCombo()->currentText(), "score");
    EXPECT_EQ(texts(*row.operatorCombo()), shown({"==", "!=", ">", ">=", "<", "<="}));
    EXPECT_EQ(texts(*row.rvalueTypeCombo()),
              shown({"number", "expression", "element content", "element result", "variable value"}));
    // Index 4 is "variable value" in the list just checked. Of the document's variables only
    // "level" is left: "score" is the one being judged, and the others do not fit it.
    row.rvalueTypeCombo()->setCurrentIndex(4);
    EXPECT_EQ(texts(*row.valueCombo()), QStringList({"level"}));

    row.typeCombo()->setCurrentIndex(row.indexOfLValueType(ExpressionListItem::kElementContent));
    EXPECT_EQ(texts(*row.objectCombo()), QStringList({"Caption", "Inner"}));
    EXPECT_EQ(texts(*row.rvalueTypeCombo()),
              shown({"number", "string", "expression", "element content", "element result", "variable value"}));
    // Judging a text adds "string" at index 1, which moves "element content" from 2 to 3.
    // "Caption" is missing from the values because it is the element being judged.
    row.rvalueTypeCombo()->setCurrentIndex(3);
    EXPECT_EQ(texts(*row.valueCombo()), QStringList({"Box", "Group", "- Inner", "Choice"}));

    row.typeCombo()->setCurrentIndex(row.indexOfLValueType(ExpressionListItem::kPanelState));
    // The panel is on the second layer. Changing the layer refills the object box, and the states
    // offered as values follow the panel found there.
    row.layerCombo()->setCurrentIndex(1);
    EXPECT_EQ(texts(*row.objectCombo()), QStringList({"Panel"}));
    EXPECT_EQ(texts(*row.valueCombo()), QStringList({"one", "two"}));
}

TEST_F(ExpressionRow, WritesANumberBeingTypedAsTheNumberItLeadsTo)
{
    ExpressionListItem row(page, nullptr, nullptr);
    row.typeCombo()->setCurrentIndex(row.indexOfLValueType(ExpressionListItem::kVariableValue));
    ASSERT_TRUE(row.numberEdit()->isVisibleTo(&row));
    const std::pair<const char*, const char*> cases[] = {{"7.", "7"},  {"-3.", "-3"},    {"-", ""},
                                                         {"-0", "-0"}, {"12.5", "12.5"}, {"", ""}};
    for (const auto& [typed, written] : cases) {
        // keyClicks() adds to what the field already holds, so the previous case has to go first.
        row.numberEdit()->clear();
        QTest::keyClicks(row.numberEdit(), typed);
        // Keys pass the field's validator, unlike setText(). Checking that the text arrived whole
        // makes sure that the next line tests the row's conversion: "-3." is typed in full and
        // only then written as "-3".
        ASSERT_EQ(row.numberEdit()->text(), typed);
        EXPECT_EQ(row.expressionRvalue().content, written) << typed;
    }
}

TEST_F(ExpressionRow, KeepsASideWhoseObjectIsGoneUntilTheAuthorChooses)
{
    // The document has no variable with id 999, so the row finds nothing to select.
    const ztc::Expression stored = comparison({OperandType::Variable, 999}, Op::Greater, {OperandType::Number, 0, "5"});
    ExpressionListItem row(page, &stored, nullptr);
    EXPECT_EQ(row.objectCombo()->currentIndex(), -1);
    // An index of -1 does not make the row invalid here: the stored side stands in for the missing
    // choice. Picking entry 0 replaces it, and id 999 gives way to that of "score".
    EXPECT_TRUE(row.isValid());
    EXPECT_EQ(row.expression().lvalue, stored.lvalue);
    EXPECT_EQ(row.expression().op, stored.op);
    EXPECT_EQ(row.expression().rvalue, stored.rvalue);
    row.objectCombo()->setCurrentIndex(0);
    EXPECT_EQ(row.expression().lvalue, Operand(OperandType::Variable, kScore));

    const ztc::Expression goneValue =
        comparison({OperandType::Variable, kScore}, Op::Equal, {OperandType::Variable, 998});
    // The same rule on the right side: a missing value is kept with its id 998 while nothing is
    // selected.
    ExpressionListItem right(page, &goneValue, nullptr);
    EXPECT_EQ(right.valueCombo()->currentIndex(), -1);
    EXPECT_EQ(right.expression().rvalue, goneValue.rvalue);
}

// The bare page offers no layer, and a fresh row has no stored side to fall back on, so nothing
// can be judged and the row is invalid.
TEST_F(ExpressionRow, ALayerVisibilityNeedsALayer)
{
    ExpressionListItem row(courseware->pageById(kBarePage), nullptr, nullptr);
    row.typeCombo()->setCurrentIndex(row.indexOfLValueType(ExpressionListItem::kLayerVisibility));
    EXPECT_EQ(row.layerCombo()->count(), 0);
    EXPECT_FALSE(row.isValid());
}

TEST_F(ExpressionRow, WarnsOfAnExpressionItCannotReadAndKeepsIt)
{
    ExpressionListItem row(page, nullptr, nullptr);
    // Without a parent the row is a window of its own. It is shown because the bubble could not be
    // visible under a hidden row.
    row.resize(760, 30);
    row.show();
    row.typeCombo()->setCurrentIndex(row.indexOfLValueType(ExpressionListItem::kVariableValue));
    row.rvalueTypeCombo()->setCurrentIndex(1);
    ASSERT_TRUE(row.textEdit()->isVisibleTo(&row));
    QTest::keyClicks(row.textEdit(), "   ");
    // Raises the signal by hand, as leaving the field or pressing Enter would, so the check needs
    // no focus. Three spaces count as nothing written and bring no warning.
    emit row.textEdit()->editingFinished();
    EXPECT_EQ(row.findChild<TooltipWidget*>(), nullptr) << "spaces alone";
    row.textEdit()->setText("tyv.score +");
    emit row.textEdit()->editingFinished();
    auto* bubble = row.findChild<TooltipWidget*>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    // The bubble only warns. The row stays valid and gives the unfinished "tyv.score +" back
    // exactly as typed.
    EXPECT_TRUE(row.isValid());
    EXPECT_EQ(row.expression().rvalue, Operand(OperandType::Expression, 0, "tyv.score +"));
    bubble->close();
}

TEST_F(ExpressionRow, LeavingABadExpressionShowsOneBubble)
{
    QWidget window;
    // The window owns both children and deletes them with itself; the second field is there only
    // to take the focus.
    auto* row = new ExpressionListItem(page, nullptr, &window);
    auto* other = new LineEdit(&window);
    other->move(0, 40);
    window.resize(760, 80);
    ASSERT_TRUE(test_support::showAndActivate(window));
    row->typeCombo()->setCurrentIndex(row->indexOfLValueType(ExpressionListItem::kVariableValue));
    row->rvalueTypeCombo()->setCurrentIndex(1);
    row->textEdit()->setFocus();
    QTest::keyClicks(row->textEdit(), "tyv.score +");
    // Moves the focus for real, so the field ends its edit by its own signals. This is where a
    // second bubble could come from.
    other->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test_support::spinUntil([&] { return row->findChild<TooltipWidget*>() != nullptr; }));
    // The wait ends at the first bubble; one more round of events gives another the chance to
    // appear before they are counted.
    QCoreApplication::processEvents();
    const QList<TooltipWidget*> bubbles = row->findChildren<TooltipWidget*>();
    EXPECT_EQ(bubbles.size(), 1);
    for (TooltipWidget* bubble : bubbles)
        bubble->close();
}

} // namespace
