#pragma once

#include "model/variables/composite_expression.h"
#include "parser/attribute_table.h"
#include "parser/trigger_xml.h"

#include <string>

namespace ztcparser {

/// An operand of any type, as the editor form writes it.
inline constexpr AttributeTable kGenericOperand{
    Attr("target", &ztc::Operand::type, ztc::OperandType::None),
    Attr("id", &ztc::Operand::id),
    Attr("content", &ztc::Operand::content),
    Attr("extra", &ztc::Operand::extra, -1),
};

/// The script text of a value operand: texts and state names become one escaped, double-quoted literal, unless they
/// are one already.
std::string ToScriptText(const ztc::Operand& operand);

/// Appends a "compositeExpression" child to `guard`.
void SerializeExpression(const ztc::CompositeExpression& expression, TiXmlElement& guard, TriggerForm form);
/// Reads the "compositeExpression" child of `guard`, in either form, if there is one.
void DeserializeExpression(const TiXmlElement& guard, ztc::CompositeExpression& expression);

} // namespace ztcparser
