// A lesson's style library, the XML file of its theme colours and text styles that opens with the lesson. A library
// that reads is written, read and written again, and the two written texts are equal.

#include "model/libraries/style_library.h"
#include "parser/editor_parser.h"
#include "parser/xml_document.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

/// The library that the text holds, written as the editor saves it; none when the text is no document.
std::optional<std::string> rewritten(const std::string& text)
{
    TiXmlDocument document;
    if (!ztcparser::ParseXml(text, document) || !document.RootElement())
        return std::nullopt;
    ztc::StyleLibrary library;
    ztcparser::EditorParser::DeserializeStyleLibrary(*document.RootElement(), library);

    TiXmlDocument written;
    written.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("styleLibrary");
    written.LinkEndChild(root);
    ztcparser::EditorParser::SerializeStyleLibrary(library, *root);
    return ztcparser::PrintXml(written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::string> written = rewritten(std::string(reinterpret_cast<const char*>(data), size));
    if (!written)
        return 0;
    const std::optional<std::string> again = rewritten(*written);
    FUZZ_CHECK(again.has_value(), "a written style library does not read");
    if (*again != *written)
        std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written->c_str(), again->c_str());
    FUZZ_CHECK(*again == *written, "a style library changes when it is written again");
    return 0;
}
