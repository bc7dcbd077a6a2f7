#include "parser/triggers/expression_xml.h"

#include "parser/triggers/kind_tags.h"

#include <string_view>

namespace ztcparser {
namespace {

using namespace ztc;

struct OperatorText
{
    void Write(TiXmlElement& element, const char* name, Expression::Operator op) const
    {
        XmlUtility::SetAttrChar(element, name, Expression::toOperatorString(op));
    }
    std::optional<Expression::Operator> Read(const char* text) const { return Expression::toOperator(text); }
};

constexpr auto kJoinOperator =
    Attr("op", &CompositeExpression::GetOperator, &CompositeExpression::SetOperator).As(OperatorText());
constexpr auto kOperator = Attr("op", &Expression::op).As(OperatorText());

// The player form. All values read back as script text, the first type of their tag.
constexpr KindTag<OperandType> kOperandTags[] = {
    {OperandType::Variable, "variableOperand"},
    {OperandType::ElementProperty, "elementOperand"},
    {OperandType::ExerciseResult, "exerciseOperand"},
    {OperandType::QuestionResult, "questionOperand"},
    {OperandType::LayerProperty, "layerOperand"},
    {OperandType::Expression, "valueOperand"},
    {OperandType::Boolean, "valueOperand"},
    {OperandType::Number, "valueOperand"},
    {OperandType::Text, "valueOperand"},
    {OperandType::StateName, "valueOperand"},
};

constexpr auto kId = Attr("id", &Operand::id);
constexpr auto kProperty = Attr("property", &Operand::content);
constexpr auto kValue = Attr("value", &Operand::content);
constexpr AttributeTable kObjectProperty{kId, kProperty};
constexpr AttributeTable kQuestion{Attr("exerciseId", &Operand::id), kProperty, Attr("questionIndex", &Operand::extra)};

/// Calls `visit` with the player form's table for that type of operand.
template <class Visitor>
void VisitTable(OperandType type, Visitor visit)
{
    switch (type) {
    case OperandType::Variable:
        return visit(kId);
    case OperandType::ElementProperty:
    case OperandType::ExerciseResult:
    case OperandType::LayerProperty:
        return visit(kObjectProperty);
    case OperandType::QuestionResult:
        return visit(kQuestion);
    default:
        return visit(kValue);
    }
}

void SerializeOperand(const Operand& operand, int index, TiXmlElement& expression, TriggerForm form)
{
    if (form == TriggerForm::Editor) {
        TiXmlElement& element = XmlUtility::AddChild(expression, "operand");
        XmlUtility::SetAttrInt(element, "index", index);
        kGenericOperand.Write(element, operand);
    } else if (const auto* row = FindTag(kOperandTags, operand.type)) {
        TiXmlElement& element = XmlUtility::AddChild(expression, row->tag);
        XmlUtility::SetAttrInt(element, "index", index);
        const Operand stored(operand.type, operand.id, ToScriptText(operand), operand.extra);
        VisitTable(operand.type, [&](const auto& table) { table.Write(element, stored); });
    }
}

Operand DeserializeOperand(const TiXmlElement& element)
{
    Operand operand;
    if (element.ValueStr() == "operand") {
        kGenericOperand.Read(element, operand);
    } else if (const auto* row = FindTag(kOperandTags, element)) {
        operand.type = row->kind;
        VisitTable(operand.type, [&](const auto& table) { table.Read(element, operand); });
    }
    return operand;
}

/// Whether the text is exactly one literal such as `Quote` makes.
bool IsQuoted(std::string_view text)
{
    if (text.empty() || text.front() != '"' || text.find_first_of("\r\n") != std::string_view::npos)
        return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"')
            return i + 1 == text.size();
        if (text[i] == '\\'
            && (++i == text.size() || std::string_view("\\\"nr").find(text[i]) == std::string_view::npos))
            return false;
    }
    return false;
}

// The player reads these literals with the base library's script utilities, which escape in the same way.
std::string Quote(std::string text)
{
    util::Replace(text, "\\", "\\\\");
    util::Replace(text, "\"", "\\\"");
    util::Replace(text, "\n", "\\n");
    util::Replace(text, "\r", "\\r");
    return '"' + text + '"';
}

} // namespace

std::string ToScriptText(const Operand& operand)
{
    const bool isText = operand.type == OperandType::Text || operand.type == OperandType::StateName;
    return isText && !IsQuoted(operand.content) ? Quote(operand.content) : operand.content;
}

void SerializeExpression(const CompositeExpression& expression, TiXmlElement& guard, TriggerForm form)
{
    TiXmlElement& composite = XmlUtility::AddChild(guard, "compositeExpression");
    kJoinOperator.Write(composite, expression);

    int index = 0;
    for (const Expression* sub : expression.GetSubs()) {
        TiXmlElement& element = XmlUtility::AddChild(composite, "expression");
        XmlUtility::SetAttrInt(element, "index", ++index);
        kOperator.Write(element, *sub);
        SerializeOperand(sub->lvalue, 1, element, form);
        SerializeOperand(sub->rvalue, 2, element, form);
    }
}

void DeserializeExpression(const TiXmlElement& guard, CompositeExpression& expression)
{
    const TiXmlElement* composite = guard.FirstChildElement("compositeExpression");
    if (!composite)
        return;
    kJoinOperator.Read(*composite, expression);

    for (const TiXmlElement& element : Children(composite)) {
        Expression sub;
        kOperator.Read(element, sub);
        if (const TiXmlElement* left = element.FirstChildElement()) {
            sub.lvalue = DeserializeOperand(*left);
            if (const TiXmlElement* right = left->NextSiblingElement())
                sub.rvalue = DeserializeOperand(*right);
        }
        expression.AddSub(sub);
    }
}

} // namespace ztcparser
