#include "parser/xml_document.h"

#include "parser/xml_screen.h"

#include <algorithm>

namespace ztcparser {

namespace {

/// Parses a text held with kXmlPadding zero bytes behind it: the parser steps over the terminator when the text ends
/// inside a UTF-8 sequence.
void ParsePadded(const std::string& padded, TiXmlDocument& document)
{
    document.SetTabSize(0); // Turns off the counting of rows and columns, a second pass over the text.
    document.Parse(padded.c_str());
}

bool Finish(TiXmlDocument& document)
{
    if (!document.RootElement())
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return !document.Error();
}

} // namespace

bool ParseXml(std::string_view text, TiXmlDocument& document)
{
    document.Clear();
    document.ClearError();
    text = text.substr(0, text.find('\0'));
    if (IsSafeToParse(text)) {
        std::string padded(text.size() + kXmlPadding, '\0');
        text.copy(padded.data(), text.size());
        ParsePadded(padded, document);
    }
    return Finish(document);
}

bool ParseOwnedXml(std::string text, TiXmlDocument& document)
{
    document.Clear();
    document.ClearError();
    const size_t length = std::min(text.find('\0'), text.size());
    if (IsSafeToParse(std::string_view(text.data(), length))) {
        text.resize(length);
        text.append(kXmlPadding, '\0');
        ParsePadded(text, document);
    }
    return Finish(document);
}

std::string PrintXml(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.Str();
}

} // namespace ztcparser
