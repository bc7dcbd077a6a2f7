/*
 * Checks how script text, comparisons and operands over a courseware's variables are validated,
 * turned into script and evaluated. The tests share one page and four variables; operands refer to
 * a variable by the id kept in the fixture, while expression text uses its name. Syntax checks go
 * through the page without an interpreter object, and scripts are written by an interpreter that
 * was never initialised. Reading, evaluating and assigning variables come after initialise(),
 * which publishes the initial values.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/script/script_interpreter.h"
#include "editor/document/script/script_util.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/variables/composite_expression.h"
#include "model/variables/expression.h"
#include "model/variables/variable_manager.h"

#include <gtest/gtest.h>

namespace {

using ztc::Operand;
using ztc::OperandType;
using Op = ztc::Expression::Operator;

struct AScriptInterpreter : testing::Test
{
    AScriptInterpreter()
    {
        page = courseware.newStory(0)->newPage(0);
        ztc::VariableManager& variables = *courseware.variableManager();
        score = variables.Add(ztc::VariableType::Number, "score", "4")->id;
        m = variables.Add(ztc::VariableType::Number, "m", "2")->id;
        n = variables.Add(ztc::VariableType::Number, "n", "")->id;
        // The initial value is itself a literal, so its quotes are part of the stored text;
        // evaluated, it gives the bare string Ann.
        name = variables.Add(ztc::VariableType::Text, "name", "\"Ann\"")->id;
    }

    // Declared before the page handle, so the handle is released first when the fixture is
    // destroyed.
    Courseware courseware;
    SharedPage page;
    int score = 0;
    int m = 0;
    int n = 0;
    int name = 0;
};

} // namespace

TEST_F(AScriptInterpreter, AcceptsWholeExpressionsOfKnownVariables)
{
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"score + 1", true},
        {"nobody + 1", false},
        {"\"a literal\"", true},
        {"true", true},
        {"12.5", true},
        {"", true},
        {"score ==", false},
        {"Math.max(score, 1)", false},
        {"score > m && name == \"x\"", true},
        {"(score", false},
        {"score ) 1", false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ScriptInterpreter::checkSyntax(*page, entry.text), entry.valid) << entry.text;

    // The trigger checks judge expression operands by it, and only those.
    EXPECT_TRUE(trigger_util::isValidOperandDescription(page.Get(), Operand(OperandType::Expression, 0, "score*2")));
    // The same kind of broken text is refused in an expression operand and accepted in a text
    // operand, where it is plain content and not script.
    EXPECT_FALSE(trigger_util::isValidOperandDescription(page.Get(), Operand(OperandType::Expression, 0, "gone*2")));
    EXPECT_TRUE(trigger_util::isValidOperandDescription(page.Get(), Operand(OperandType::Text, 0, "gone *")));
}

TEST_F(AScriptInterpreter, WritesComparisonsAsScripts)
{
    // Not initialised on purpose of the check: writing a script must work from the variable
    // definitions, without published values.
    const ScriptInterpreter interpreter(&courseware);
    const Operand variable(OperandType::Variable, score);
    const struct
    {
        // A variable id becomes its name behind "tyv.", and names inside expression text get the
        // same prefix. Id 0 stands for no variable and drops its side together with the operator,
        // so "m" alone remains as "tyv.m". The unknown id 999 empties the whole script instead.
        ztc::Expression expression;
        const char* script;
    } cases[] = {
        {{variable, Operand(OperandType::Expression, 0, "10"), Op::GreaterOrEqual}, "tyv.score>=10"},
        {{variable, Operand(OperandType::Expression, 0, "\"a b\""), Op::Equal}, "tyv.score==\"a b\""},
        {{variable, Operand(OperandType::Expression, 0, "m + 1"), Op::Less}, "tyv.score<tyv.m + 1"},
        // An element operand is usable but has no script, which spoils the comparison.
        {{Operand(OperandType::ElementProperty, 5, "text"), Operand(OperandType::Expression, 0, "1"), Op::Equal}, ""},
        {{Operand(OperandType::Variable, 0), Operand(OperandType::Expression, 0, "m"), Op::Equal}, "tyv.m"},
        {{variable, Operand(OperandType::Variable, 0), Op::Equal}, "tyv.score"},
        {{variable, Operand(OperandType::Variable, 999), Op::Equal}, ""},
        {{variable, variable, Op::None}, ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(interpreter.toExpressionScript(entry.expression), entry.script) << entry.script;
    // A number operand has no script even with the text "3"; the literals above are passed as
    // expression operands.
    EXPECT_EQ(interpreter.toOperandScript(Operand(OperandType::Number, 0, "3")), "");
}

TEST_F(AScriptInterpreter, EvaluatesGuardsOverTheInitialValues)
{
    ScriptInterpreter interpreter(&courseware);
    interpreter.initialise();
    EXPECT_EQ(interpreter.variableValue(score).toInt32(), 4);
    EXPECT_EQ(interpreter.variableValue(name).toString(), "Ann");
    // An empty initial value gives undefined, not 0. An unknown id answers the same, so the result
    // alone can't tell the two apart.
    EXPECT_TRUE(interpreter.variableValue(n).isUndefined());
    EXPECT_TRUE(interpreter.variableValue(999).isUndefined());

    const Operand variable(OperandType::Variable, score);
    // With score 4 and m 2, the first comparison is 4 == 4 and holds, the second is 4 < 2 and
    // fails. Or therefore gives true and And gives false, while two comparisons without a joining
    // operator have no value.
    ztc::CompositeExpression guard;
    guard.AddSub({variable, Operand(OperandType::Expression, 0, "4"), Op::Equal});
    guard.AddSub({variable, Operand(OperandType::Expression, 0, "m"), Op::Less});
    guard.SetOperator(Op::Or);
    EXPECT_TRUE(interpreter.evaluateExpression(guard).toBool());
    guard.SetOperator(Op::And);
    EXPECT_FALSE(interpreter.evaluateExpression(guard).toBool());
    guard.SetOperator(Op::None);
    EXPECT_TRUE(interpreter.evaluateExpression(guard).isUndefined());
    ztc::CompositeExpression single;
    single.SetOperator(Op::None);
    // One comparison needs no joining operator: 4 == 2 * 2 is evaluated by itself.
    single.AddSub({variable, Operand(OperandType::Expression, 0, "m * 2"), Op::Equal});
    EXPECT_TRUE(interpreter.evaluateExpression(single).toBool());
    // A guard without comparisons is undefined, which toBool() would turn into false, so callers
    // must test for it separately.
    EXPECT_TRUE(interpreter.evaluateExpression(ztc::CompositeExpression()).isUndefined());

    EXPECT_EQ(interpreter.evaluateOperand(Operand(OperandType::Expression, 0, "score + m")).toInt32(), 6);
    EXPECT_TRUE(interpreter.evaluateOperand(Operand(OperandType::Number, 0, "1")).isUndefined());
    // With true, bare names are first rewritten to their "tyv." form, giving 4 * 10; with false
    // the text runs as it stands.
    EXPECT_EQ(interpreter.evaluateExpression("score * 10", true).toInt32(), 40);
    // A script that fails answers the engine's error and spoils nothing after it.
    EXPECT_TRUE(interpreter.evaluateExpression("nobody.x(", false).isError());
    EXPECT_EQ(interpreter.evaluateExpression("m", true).toInt32(), 2);
}

TEST_F(AScriptInterpreter, AssignsFormattedOrAsWritten)
{
    ScriptInterpreter interpreter(&courseware);
    interpreter.initialise();
    // tyv.n=tyv.m+1;
    EXPECT_TRUE(interpreter.assignVariable(n, "m+1", true).isUndefined());
    // The call answered undefined because it returns the value held before the assignment; the new
    // value, 2 + 1, has to be read separately.
    EXPECT_EQ(interpreter.variableValue(n).toInt32(), 3);
    // tyv.n=m+1; names no variable, so nothing changes.
    EXPECT_EQ(interpreter.assignVariable(n, "m+1", false).toInt32(), 3);
    EXPECT_EQ(interpreter.variableValue(n).toInt32(), 3);
    // Returns the old 3 while the variable takes score's 4.
    EXPECT_EQ(interpreter.assignVariable(n, Operand(OperandType::Variable, score)).toInt32(), 3);
    EXPECT_EQ(interpreter.variableValue(n).toInt32(), 4);
    EXPECT_TRUE(interpreter.assignVariable(999, "1", true).isUndefined());
    EXPECT_TRUE(interpreter.assignVariable(n, Operand(OperandType::Number, 0, "1")).isUndefined());
    EXPECT_EQ(interpreter.variableValue(n).toInt32(), 4);

    // Published again, the variables start from their initial values.
    interpreter.uninit();
    EXPECT_TRUE(interpreter.evaluateExpression("tyv", false).isUndefined());
    interpreter.initialise();
    // The 4 assigned above is gone, since initialise() publishes the initial values anew and not
    // the last ones.
    EXPECT_TRUE(interpreter.variableValue(n).isUndefined());
    EXPECT_EQ(interpreter.variableValue(score).toInt32(), 4);
}

TEST_F(AScriptInterpreter, MakesValuesOfLiterals)
{
    ScriptInterpreter interpreter(&courseware);
    const QScriptValue three = interpreter.constructValue("3");
    EXPECT_TRUE(three.isNumber());
    EXPECT_EQ(three.toInt32(), 3);
    EXPECT_DOUBLE_EQ(interpreter.constructValue("3.0").toNumber(), 3.0);
    EXPECT_DOUBLE_EQ(interpreter.constructValue("2.5").toNumber(), 2.5);
    EXPECT_EQ(interpreter.constructValue("\"x\"").toString(), "x");
    // Text that is neither a number nor quoted is kept as a string rather than looked up as a
    // name.
    EXPECT_EQ(interpreter.constructValue("abc").toString(), "abc");
    // Read as the engine reads numbers, also beyond the integers and with an exponent.
    EXPECT_DOUBLE_EQ(interpreter.constructValue("99999999999").toNumber(), 99999999999.0);
    EXPECT_DOUBLE_EQ(interpreter.constructValue("1e3").toNumber(), 1000.0);
    // U+0085 counts as a space for Qt but not for script engines, so trimming it before reading
    // the number would wrongly give 1.
    EXPECT_EQ(interpreter.constructValue("1\u0085").toString(), "1\u0085");
}

TEST_F(AScriptInterpreter, TellsTheKindsOfValues)
{
    using script_util::ValueKind;
    const auto kind = [](ValueKind value) { return static_cast<int>(value); };
    EXPECT_EQ(script_util::variableOperandType(*courseware.variableManager()->GetById(score)), kind(ValueKind::Number));
    EXPECT_EQ(script_util::variableOperandType(*courseware.variableManager()->GetById(name)), kind(ValueKind::String));
    // Belongs to no manager and has no name or value set, so the type alone must decide the kind.
    ztc::Variable flag;
    flag.type = ztc::VariableType::Boolean;
    EXPECT_EQ(script_util::variableOperandType(flag), kind(ValueKind::Boolean));

    ElementManager& elements = *page->baseLayer()->elementManager();
    EXPECT_EQ(script_util::elementOperandType(*elements.addElement("digitalInput", 0)), kind(ValueKind::Number));
    EXPECT_EQ(script_util::elementOperandType(*elements.addElement("inputText", 0)), kind(ValueKind::String));
    EXPECT_EQ(script_util::elementOperandType(*elements.addElement("text", 0)), kind(ValueKind::Any));
    EXPECT_EQ(script_util::elementOperandType(*elements.addElement("image", 0)), kind(ValueKind::None));
}
