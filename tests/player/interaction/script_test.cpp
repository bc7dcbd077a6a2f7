/*
 * Checks how the script interpreter turns variables, typed text, page state and faulty source into
 * script values. The tests author a course, open it, and then assign or evaluate through the
 * interpreter directly instead of through triggers. Results are compared with strictlyEquals where
 * the type matters, since a number and its text must not pass for each other.
 */
#include "base/script.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include "tests/player/interaction/interaction_test.h"

#include <QScriptEngine>

namespace {

using ztc::Operand;
using ztc::OperandType;
using Operator = ztc::Expression::Operator;

class Script : public player_test::InteractionTest
{
protected:
    ztcp::ScriptInterpreter& interpreter() const { return *player->scriptInterpreter(); }

    static Operand property(const ztc::Element& element, const std::string& name)
    {
        return Operand(OperandType::ElementProperty, element.GetId(), name);
    }

    // Each expression becomes one part of a composite, and the joint decides whether all parts or
    // just one must hold.
    QScriptValue evaluate(const std::vector<ztc::Expression>& subs, Operator joint = Operator::And) const
    {
        ztc::CompositeExpression composite;
        composite.SetOperator(joint);
        for (const ztc::Expression& sub : subs)
            composite.AddSub(sub);
        return interpreter().evaluateExpression(composite);
    }
};

TEST_F(Script, VariablesStartFromTheirInitialValuesForEachLearner)
{
    const int a = addVariable("a", "2");
    // An initial value is itself script and may use another variable: 2*3 gives 6.
    const int b = addVariable("b", "a*3");
    const int unset = addVariable("unset", "");
    open();

    EXPECT_EQ(valueOf(b).toInt32(), 6);
    // The const read gives an invalid value here, which is not the same as the undefined that line
    // by line assignments return for a variable without a value.
    EXPECT_FALSE(std::as_const(interpreter()).variableValue(unset).isValid());
    // An assignment returns the value it replaces: a was 2 and becomes 2+6. The broken source
    // after it returns 8 and leaves a at 8, which the copy into unset shows.
    EXPECT_EQ(interpreter().assignVariable(a, "a+b", true).toInt32(), 2);
    EXPECT_EQ(interpreter().assignVariable(a, "1+", true).toInt32(), 8);
    EXPECT_TRUE(interpreter().assignVariable(unset, Operand(OperandType::Variable, a)).isUndefined());

    // Discarding brings a back to 2, but unset has no initial value to go back to and keeps 8
    // until the course is opened again.
    interpreter().discard();
    EXPECT_EQ(valueOf(a).toInt32(), 2);
    EXPECT_EQ(valueOf(unset).toInt32(), 8);
    open();
    EXPECT_TRUE(valueOf(unset).isUndefined());
}

TEST_F(Script, TypedTextIsANumberOrExactlyThatText)
{
    const int copy = addVariable("copy", "");
    auto& input = course.add<ztc::ElementInputText>(page);
    open();
    // Types the text, copies the element's property into a variable and reads that back, so the
    // value passes through an assignment by operand.
    const auto assigned = [&](const QString& text) {
        live<ztcp::InputTextElement>(input).setCurrentText(text, nullptr);
        interpreter().assignVariable(copy, property(input, "text"));
        return valueOf(copy);
    };

    // "010" must be decimal 10, not octal 8, and surrounding white space does not count.
    for (const auto& [text, number] :
         {std::pair("010", 10.0), {" 1e3", 1000}, {"0.1", 0.1}, {"0x10", 16}, {"7\t", 7}, {"-5", -5}})
        EXPECT_TRUE(assigned(text).strictlyEquals(number)) << text;
    // Uses the -5 typed last in the loop: 1 - (-5) is 6, whereas pasting the text after the minus
    // sign would give 1--5, which does not parse.
    EXPECT_EQ(evaluate({{script("1"), property(input, "text"), Operator::Minus}}).toInt32(), 6);

    // What the engine reads as no number stays the text, a line separator too.
    const QString nextLine = QStringLiteral("1\u0085");
    // The texts include a variable's name and one that would close a string literal and assign
    // trace if it became part of the source; each must come back character for character.
    for (const QString& text :
         QStringList{"inf", "nan", "", " ", "\";tyv.trace=\"x", "a\\\nb", "copy", nextLine, QStringLiteral("a\u2028b")})
        EXPECT_TRUE(assigned(text).strictlyEquals(text)) << text.toStdString();
    // Still empty, so no typed text ran as script.
    EXPECT_EQ(trace(), "");

    // A comparison of the answer with a number is the engine's own.
    for (const QString& text : {QStringLiteral("1"), QStringLiteral(" 1 "), nextLine, QStringLiteral("1a")}) {
        live<ztcp::InputTextElement>(input).setCurrentText(text, nullptr);
        // A fresh engine that holds the text as a property gives the expected answer, so no result
        // is written down here for white space the engine may judge in its own way.
        QScriptEngine engine;
        engine.globalObject().setProperty(QStringLiteral("answer"), text);
        EXPECT_EQ(evaluate({{property(input, "text"), script("1"), Operator::Equal}}).toBool(),
                  engine.evaluate(QStringLiteral("answer == 1")).toBool())
            << text.toStdString();
    }
}

TEST_F(Script, ATextVariableTakesAnyText)
{
    const QString text = QStringLiteral("line\u2028paragraph\u2029mark\uFEFF \"quoted\"");
    // The initial value has to be a script literal. The line and paragraph separators end a line
    // in older ECMAScript, so they cannot stand raw inside the quotes.
    const int shown = addVariable("shown", ztcb::script::toScriptString(text).toStdString());
    open();
    EXPECT_TRUE(valueOf(shown).strictlyEquals(text));
}

TEST_F(Script, ReadsTheCurrentPage)
{
    const int n = addVariable("n", "3");
    auto& box = course.add<ztc::ElementCheckBox>(page);
    auto& panel = course.add<ztc::ElementDynamicPanel>(page);
    panel.AddPanel("first", builder::NewPage(course.model()));
    const int layer = course.addLayer(page, false).GetId();
    const int target = addButton().GetId();
    const int piece = addButton().GetId();
    ztc::DragDropExercise& model = page.GetLayerAt(0)->GetExercise();
    ztc::DragDropExercise::Question question;
    question.inputTarget = target;
    question.correctInputs = {{piece}};
    model.AddQuestion(question);
    model.candidateInputs = {piece};
    // Gives the later seek a page to land on, away from the one that holds the elements.
    course.addPage();
    open();

    const ztc::Expression solved{Operand(OperandType::ExerciseResult, model.id, "result"), script("true")};
    // Before the piece is placed only the two drag and drop results are false, so And fails while
    // Or holds.
    const std::vector<ztc::Expression> all = {
        solved,
        {Operand(OperandType::QuestionResult, model.id, "result", 0), script("true")},
        {Operand(OperandType::Variable, n), script("2"), Operator::Greater},
        {property(box, "checked"), script("false")},
        {property(box, "visible"), {}},
        {property(panel, "state"), script(R"("first")")},
        {Operand(OperandType::LayerProperty, layer, "visible"), script("false")},
    };
    EXPECT_TRUE(evaluate(all).strictlyEquals(false));
    EXPECT_TRUE(evaluate(all, Operator::Or).strictlyEquals(true));
    // Places the piece in its target directly in the runtime exercise, which makes the last two
    // parts true.
    currentPage()->exercise()->inputs()[target] = {{piece, {}}};
    EXPECT_TRUE(evaluate(all).strictlyEquals(true));

    const QString wrapper = QStringLiteral("tyv.elements.e%1").arg(box.GetId());
    EXPECT_TRUE(interpreter().evaluateExpression(wrapper, false).isQObject());
    // QtScript can expose the slots of a wrapped QObject, deleteLater among them; a script must
    // not reach it here, or it could delete a live element.
    EXPECT_TRUE(interpreter().evaluateExpression(wrapper + ".deleteLater", false).isUndefined());
    seek(15000);
    EXPECT_TRUE(interpreter().evaluateExpression(wrapper, false).isUndefined());
    EXPECT_TRUE(evaluate({solved}).isUndefined());
    // n is still 3 and 3 > 2 holds, yet Or is undefined: a part that cannot be read spoils the
    // whole instead of counting as false.
    EXPECT_TRUE(evaluate(all, Operator::Or).isUndefined());
}

TEST_F(Script, WhatFailsIsUndefined)
{
    open();
    // Balanced and worth 1, but nested 100000 deep; it has to fail like any other error instead of
    // using up the stack.
    const std::string deep = std::string(100000, '(') + '1' + std::string(100000, ')');
    for (const std::string& text : {std::string("1+"), std::string("missing.member"), std::string("trace()"), deep})
        EXPECT_TRUE(interpreter().evaluateOperand(script(text)).isUndefined()) << text.substr(0, 20);
    // The failures before must leave the interpreter usable.
    EXPECT_EQ(interpreter().evaluateOperand(script("1+1")).toInt32(), 2);
}

} // namespace
