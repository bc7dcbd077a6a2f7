/*
 * Writes a composite expression as a joining operator and a list of sub-expressions with two
 * operands each, and reads it back. The editor form stores every operand in one general layout;
 * the player form picks tag and attributes by operand type and turns values into script text
 * through ToScriptText. Reading needs no form, because the tag of each operand shows its notation.
 * The string helpers make literals that the script engine accepts and recognise those already
 * made, so that text is not quoted twice.
 */
#include "parser/triggers/expression_xml.h"

#include "model/variables/script_literal.h"
#include "parser/triggers/kind_tags.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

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
        // Only the content can differ from the operand. ToScriptText returns it unchanged for
        // types other than Text and StateName, so property names can take the same path as values.
        const Operand stored(operand.type, operand.id, ToScriptText(operand), operand.extra);
        VisitTable(operand.type, [&](const auto& table) { table.Write(element, stored); });
    }
}

// An element with an unknown tag gives a default operand. In the player form a value comes back as
// an Expression: the text hi is written with double quotes around it and read with those quotes in
// its content.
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

/// The UTF-8 bytes of a character of the Basic Multilingual Plane.
std::string Utf8(char16_t character)
{
    std::string bytes;
    if (character < 0x80) {
        bytes += static_cast<char>(character);
    } else if (character < 0x800) {
        bytes += static_cast<char>(0xC0 | character >> 6);
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        // U+2028, for example, becomes E2 80 A8: the top four bits go into the first byte and six
        // bits into each of the others.
        bytes += static_cast<char>(0xE0 | character >> 12);
        bytes += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
    return bytes;
}

/// Each character that the script engine cannot take raw in a literal, with its escape.
const std::vector<std::pair<std::string, std::string>>& UnicodeEscapes()
{
    static const auto escapes = [] {
        std::vector<std::pair<std::string, std::string>> table;
        for (const char16_t character : script_literal::kUnicodeEscaped) {
            // Room for a backslash, the u, four hex digits and the NUL, which is 7 bytes; a 16-bit
            // character never needs more digits.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
            table.emplace_back(Utf8(character), escape);
        }
        return table;
    }();
    return escapes;
}

bool IsHexDigit(char c)
{
    // The cast is needed because isxdigit is undefined for negative values, which bytes of UTF-8
    // text have where char is signed.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

/// Whether the text is exactly one literal such as `Quote` makes.
bool IsQuoted(std::string_view text)
{
    // A raw line break cannot be part of a literal; Quote writes it as an escape.
    if (text.empty() || text.front() != '"' || text.find_first_of("\r\n") != std::string_view::npos)
        return false;
    for (size_t i = 1; i < text.size(); ++i) {
        // The first unescaped quote must also be the last character. In "a" + "b" the quote after
        // a comes too early, so the whole is not one literal.
        if (text[i] == '"')
            return i + 1 == text.size();
        if (text[i] != '\\')
            continue;
        if (++i == text.size())
            return false;
        if (text[i] == 'u') {
            // Near the end of the text substr returns fewer digits, which the size check then
            // rejects.
            const std::string_view digits = text.substr(i + 1, script_literal::kUnicodeEscapeDigits);
            if (digits.size() != script_literal::kUnicodeEscapeDigits
                || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
                return false;
            // Stops on the last digit, as the loop itself moves on to the next character.
            i += digits.size();
        } else if (std::string_view("\\\"nr").find(text[i]) == std::string_view::npos) {
            return false;
        }
    }
    // Reached when no closing quote was found, as with a lone quote or when the last quote is
    // escaped.
    return false;
}

/// The characters that the engine cannot take raw, escaped; inside a literal they mean the same either way.
std::string EscapeUnicode(std::string text)
{
    for (const auto& [raw, escape] : UnicodeEscapes())
        util::Replace(text, raw, escape);
    return text;
}

// The player reads these literals with the base library's script utilities, which escape in the same way.
std::string Quote(std::string text)
{
    // Backslashes must come first, or those added for the other characters would be doubled: a"b
    // becomes a\"b, not a\\"b. The Unicode escapes contain backslashes too and so are made last.
    util::Replace(text, "\\", "\\\\");
    util::Replace(text, "\"", "\\\"");
    util::Replace(text, "\n", "\\n");
    util::Replace(text, "\r", "\\r");
    return '"' + EscapeUnicode(std::move(text)) + '"';
}

} // namespace

std::string ToScriptText(const Operand& operand)
{
    // Content that is already a literal keeps its quotes, so hi and "hi" give the same text, and
    // converting a result again does not change it.
    const bool isText = operand.type == OperandType::Text || operand.type == OperandType::StateName;
    if (!isText)
        return operand.content;
    // Older documents hold literals with the line and paragraph separators raw, which are still those literals.
    return IsQuoted(operand.content) ? EscapeUnicode(operand.content) : Quote(operand.content);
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
        // Operands are told apart by position, the first being the left one; their indexes are not
        // read. A missing operand keeps its default.
        if (const TiXmlElement* left = element.FirstChildElement()) {
            sub.lvalue = DeserializeOperand(*left);
            if (const TiXmlElement* right = left->NextSiblingElement())
                sub.rvalue = DeserializeOperand(*right);
        }
        expression.AddSub(sub);
    }
}

} // namespace ztcparser
