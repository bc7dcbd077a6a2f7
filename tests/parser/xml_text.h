#pragma once

#include "parser/xml_document.h"

#include <stdexcept>
#include <string>

namespace ztcparser::test {

/// The root element of a text that is known to be well-formed.
inline TiXmlElement Parsed(const std::string& text)
{
    TiXmlDocument document;
    if (!ParseXml(text, document))
        throw std::invalid_argument("Not XML: " + text);
    return *document.RootElement();
}

/// The text as the writers would lay it out, so that it can be compared with theirs.
inline std::string Printed(const std::string& text)
{
    return PrintXml(Parsed(text));
}

} // namespace ztcparser::test
