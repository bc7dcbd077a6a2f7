/*
 * Translates operators to and from their script spelling and compares expressions field by field.
 * Both directions scan one table, so a new operator needs a single row there.
 */
#include "model/variables/expression.h"

#include <utility>

namespace ztc {
namespace {

using Operator = Expression::Operator;

// None has no row, so failed lookups in both directions fall through to their defaults.
constexpr std::pair<Operator, std::string_view> kOperatorTexts[] = {
    {Operator::Equal, "=="}, {Operator::NotEqual, "!="},    {Operator::Greater, ">"}, {Operator::GreaterOrEqual, ">="},
    {Operator::Less, "<"},   {Operator::LessOrEqual, "<="}, {Operator::And, "&&"},    {Operator::Or, "||"},
    {Operator::Plus, "+"},   {Operator::Minus, "-"},        {Operator::Times, "*"},   {Operator::DividedBy, "/"},
};

} // namespace

Operator Expression::toOperator(std::string_view text)
{
    for (const auto& [candidate, spelling] : kOperatorTexts) {
        if (spelling == text)
            return candidate;
    }
    return Operator::None;
}

std::string Expression::toOperatorString(Operator op)
{
    for (const auto& [candidate, spelling] : kOperatorTexts) {
        if (candidate == op)
            return std::string(spelling);
    }
    return {};
}

// Sides are compared by position: `1 < 2` and `2 > 1` are different expressions.
bool operator==(const Expression& a, const Expression& b)
{
    return a.lvalue == b.lvalue && a.rvalue == b.rvalue && a.op == b.op;
}

bool operator!=(const Expression& a, const Expression& b)
{
    return !(a == b);
}

} // namespace ztc
