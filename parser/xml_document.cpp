#include "parser/xml_document.h"

#include "model/util.h"
#include "parser/xml_screen.h"

#include <memory>

namespace ztcparser {
namespace {

// TinyXML's printer copies whatever starts like this without escaping it, up to the next semicolon.
constexpr std::string_view kReferenceStart = "&#x";
constexpr std::string_view kEscapedReferenceStart = "&#x26;#x";

/// Calls `visit` with each attribute and each text below `node` that the printer would garble.
template <class Node, class Visitor>
void VisitGarbled(Node& node, const Visitor& visit)
{
    const auto check = [&visit](auto& holder) {
        if (holder.ValueStr().find(kReferenceStart) != std::string::npos)
            visit(holder);
    };

    if (auto* element = node.ToElement()) {
        for (auto* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
            check(*attribute);
    } else if (auto* text = node.ToText(); text && !text->CDATA()) {
        check(*text);
    }
    for (auto* child = node.FirstChild(); child; child = child->NextSibling())
        VisitGarbled(*child, visit);
}

std::string Print(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.Str();
}

} // namespace

bool ParseXml(std::string_view text, TiXmlDocument& document)
{
    document.Clear();
    document.ClearError();
    text = text.substr(0, text.find('\0'));

    if (IsSafeToParse(text)) {
        // The parser steps over the terminator when the text ends inside a UTF-8 sequence.
        constexpr size_t kPadding = 4;
        std::string padded(text.size() + kPadding, '\0');
        text.copy(padded.data(), text.size());

        document.SetTabSize(0); // Turns off the counting of rows and columns, a second pass over the text.
        document.Parse(padded.c_str());
    }
    if (!document.RootElement())
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return !document.Error();
}

std::string PrintXml(const TiXmlNode& node)
{
    bool garbled = false;
    VisitGarbled(node, [&garbled](const auto&) { garbled = true; });
    if (!garbled)
        return Print(node);

    const std::unique_ptr<TiXmlNode> copy(node.Clone());
    VisitGarbled(*copy, [](auto& holder) {
        std::string value = holder.ValueStr();
        holder.SetValue(ztc::util::Replace(value, kReferenceStart, kEscapedReferenceStart));
    });
    return Print(*copy);
}

} // namespace ztcparser
