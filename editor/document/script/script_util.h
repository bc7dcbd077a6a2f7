#pragma once

class Element;

namespace ztc {
struct Variable;
} // namespace ztc

/// Which kind of value a variable or an element holds, so that an assignment can offer values of that kind.
namespace script_util {

/// What the functions answer: the numbers of ztc::OperandType for literals, and two of their own.
enum class ValueKind { None = -1, Boolean = 5, Number = 6, String = 7, Any = 1000 };

int variableOperandType(const ztc::Variable& variable);
/// A text element takes any value; an input text a number or a string; other kinds none.
int elementOperandType(const Element& element);

} // namespace script_util
