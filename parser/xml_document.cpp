#include "parser/xml_document.h"

#include "parser/xml_screen.h"

namespace ztcparser {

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
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.Str();
}

} // namespace ztcparser
