#pragma once

#include <string>

namespace ztc {

/// What an operand refers to, and so what its `id`, `content` and `extra` hold.
enum class OperandType {
    None = -1,
    Variable = 0,        ///< id: the variable.
    ElementProperty = 1, ///< id: the element; content: the property's name.
    Expression = 2,      ///< content: script text.
    ExerciseResult = 3,  ///< id: the exercise; content: the property's name.
    QuestionResult = 4,  ///< id: the exercise; content: the property's name; extra: the question's id.
    Boolean = 5,         ///< content: "true" or "false".
    Number = 6,          ///< content: the number as text.
    Text = 7,            ///< content: the text, without quotes.
    StateName = 8,       ///< content: the name of a panel's or an element's state.
    LayerProperty = 20,  ///< id: the layer; content: the property's name.
    ElementResult = 21,  ///< id: the element; content: the property's name.
};

/// One side of a comparison or of an assignment.
struct Operand
{
    Operand() = default;
    explicit Operand(OperandType type, int id = 0, std::string content = {}, int extra = -1);

    OperandType type = OperandType::None;
    int id = 0;
    std::string content;
    int extra = -1;
};

bool operator==(const Operand& a, const Operand& b);
bool operator!=(const Operand& a, const Operand& b);

} // namespace ztc
