#pragma once

#include "model/variables/operand.h"

#include <string>
#include <string_view>

namespace ztc {

/// Two operands and the operator between them. The model stores expressions; it never evaluates them.
struct Expression
{
    enum class Operator {
        None = 0,
        Equal = 1,
        NotEqual = 2,
        Greater = 3,
        GreaterOrEqual = 4,
        Less = 5,
        LessOrEqual = 6,
        And = 7,
        Or = 8,
        Plus = 9,
        Minus = 10,
        Times = 11,
        DividedBy = 12,
    };

    /// The operator that is spelled exactly `text` in a script, or `None`.
    static Operator toOperator(std::string_view text);
    /// The operator's spelling in a script; empty for `None` and for unknown values.
    static std::string toOperatorString(Operator op);

    Operand lvalue;
    Operand rvalue;
    Operator op = Operator::Equal;
};

bool operator==(const Expression& a, const Expression& b);
bool operator!=(const Expression& a, const Expression& b);

} // namespace ztc
