#include "editor/document/script/script_util.h"

#include "editor/document/elements/element.h"
#include "model/elements/element_input_text.h"
#include "model/variables/variable.h"

namespace script_util {

int variableOperandType(const ztc::Variable& variable)
{
    switch (variable.type) {
    case ztc::VariableType::Text:
        return static_cast<int>(ValueKind::String);
    case ztc::VariableType::Number:
        return static_cast<int>(ValueKind::Number);
    case ztc::VariableType::Boolean:
        return static_cast<int>(ValueKind::Boolean);
    }
    return static_cast<int>(ValueKind::None);
}

int elementOperandType(const Element& element)
{
    if (element.isType("inputText")) {
        const auto* input = element.model() ? element.model()->As<ztc::ElementInputText>() : nullptr;
        if (!input)
            return static_cast<int>(ValueKind::None);
        return static_cast<int>(input->GetDigitalOnly() ? ValueKind::Number : ValueKind::String);
    }
    if (element.isType("text"))
        return static_cast<int>(ValueKind::Any);
    return static_cast<int>(ValueKind::None);
}

} // namespace script_util
