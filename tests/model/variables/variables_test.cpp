/*
 * Checks the variable store and the expressions built on operands. The store must keep both ids
 * and names unique however variables come in, and ids it generates come from the same counter as
 * util::GenUniqueId. Expressions are compared field by field, and copies of either kind must not
 * share data with their source.
 */
#include "model/util.h"
#include "model/variables/composite_expression.h"
#include "model/variables/variable_manager.h"

#include <gtest/gtest.h>

namespace ztc {
namespace {

TEST(VariableManager, KeepsIdsAndNamesUnique)
{
    VariableManager variables;
    const int id = variables.Add(VariableType::Text, "a", "x")->id;
    // The name alone decides, so another type does not help. Names are case-sensitive, which is
    // why "A" is accepted below.
    EXPECT_FALSE(variables.Add(VariableType::Number, "a", "1"));
    EXPECT_FALSE(variables.Add(id, VariableType::Text, "b", ""));
    EXPECT_TRUE(variables.Add(Variable{5, VariableType::Boolean, "A", "true", false}));
    // Each entry is judged on its own and a clash skips just that one. Names "a" and "d" and the
    // ids of "a" and 7 are taken when their repeats arrive, so only 7 with "d" is added, which
    // makes three.
    variables.AddAll({{6, VariableType::Text, "a", "", true},
                      {id, VariableType::Text, "c", "", true},
                      {7, VariableType::Text, "d", "", true},
                      {8, VariableType::Text, "d", "", true},
                      {7, VariableType::Text, "e", "", true}});
    EXPECT_EQ(variables.GetCount(), 3);
    EXPECT_EQ(variables.GetById(7)->name, "d");
    variables.Remove(7);

    // Taken after 7 is removed and before the rest go, so the lookups at the end show that the
    // copy has variables of its own.
    const VariableManager copy = variables;
    EXPECT_TRUE(variables.Remove("a"));
    EXPECT_FALSE(variables.Remove(id));
    EXPECT_TRUE(variables.Remove(5));
    // The first variable was added without naming the flag, and is persistent by default.
    EXPECT_TRUE(copy.GetById(id)->persistent);
    EXPECT_FALSE(copy.GetByName("A")->persistent);
}

TEST(VariableManager, GeneratedIdsPassOverStoredOnes)
{
    VariableManager variables;
    const int last = util::GenUniqueId();
    variables.Add(last + 2, VariableType::Text, "a", "");
    variables.Add(last + 3, VariableType::Text, "b", "");
    // Adding a variable with a given id moves the shared counter up to it, so after last + 3 the
    // next is last + 4. Without that, last + 1 would come out and the one after it would collide.
    EXPECT_EQ(variables.GenId(), last + 4);
}

TEST(Expression, SpellsItsOperators)
{
    int number = 0;
    // The order must follow the enumerators, as the position in this list is cast to the operator.
    for (const char* text : {"", "==", "!=", ">", ">=", "<", "<=", "&&", "||", "+", "-", "*", "/"}) {
        const auto op = static_cast<Expression::Operator>(number++);
        EXPECT_EQ(Expression::toOperatorString(op), text);
        EXPECT_EQ(Expression::toOperator(text), op);
    }
    // The text must match exactly; a leading space is not trimmed.
    EXPECT_EQ(Expression::toOperator(" =="), Expression::Operator::None);
    // After the loop the number is one past the last operator, and an unknown value gives empty
    // text.
    EXPECT_EQ(Expression::toOperatorString(static_cast<Expression::Operator>(number)), "");
}

TEST(CompositeExpression, ComparesSubsInFullAndCopiesThem)
{
    Expression sub{Operand(OperandType::QuestionResult, 1, "result", 2), Operand(OperandType::Boolean, 0, "true")};
    CompositeExpression composite;
    composite.AddSub(sub);
    const CompositeExpression copy = composite;
    // A copy keeps the id, while a newly built expression gets one of its own.
    EXPECT_EQ(copy.GetId(), composite.GetId());
    EXPECT_NE(CompositeExpression().GetId(), composite.GetId());

    // The pointer leads into the composite, so this changes the stored sub but neither the copy's
    // nor the local one.
    composite.GetSubAt(0)->op = Expression::Operator::NotEqual;
    EXPECT_FALSE(composite.ContainsSub(sub));
    EXPECT_TRUE(copy.ContainsSub(sub));
    // Even the operand's extra value takes part: 3 no longer matches the stored 2.
    sub.lvalue.extra = 3;
    EXPECT_FALSE(copy.ContainsSub(sub));
}

} // namespace
} // namespace ztc
