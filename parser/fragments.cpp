#include "parser/fragments.h"

#include "model/panel_pages.h"
#include "parser/editor_parser.h"
#include "parser/element_xml.h"
#include "parser/xml_document.h"
#include "parser/xml_utility.h"

namespace ztcparser::util {
namespace {

void WriteOrigin(TiXmlElement& root, const std::string& coursewareId, int pageId, bool cut)
{
    XmlUtility::SetAttrBoolean(root, "cut", cut);
    XmlUtility::SetAttrChar(root, "coursewareId", coursewareId);
    XmlUtility::SetAttrInt(root, "pageId", pageId);
}

/// Hands the root to `read`, unless the text does not parse.
template <class Reader>
bool ReadRoot(const std::string& text, const Reader& read)
{
    TiXmlDocument document;
    if (!ParseXml(text, document))
        return false;
    read(*document.RootElement());
    return true;
}

} // namespace

std::string ConvertElementToXml(const std::string& coursewareId, int pageId, const ztc::Element& element, bool cut)
{
    TiXmlElement root("element");
    WriteOrigin(root, coursewareId, pageId, cut);
    SerializeElement(element, root, Dialect::Editor);
    return PrintXml(root);
}

bool InitElementFromXml(ztc::Element& element, const std::string& text, ztc::ElementFactoryManager& factories,
                        ztc::PageManager& pages)
{
    return ReadRoot(text, [&](const TiXmlElement& root) {
        DeserializeElement(root, element, {Dialect::Editor, factories, pages});
    });
}

std::string ConvertLayerToXml(const std::string& coursewareId, int pageId, const ztc::Layer& layer, bool cut)
{
    TiXmlElement root("slideLayer");
    WriteOrigin(root, coursewareId, pageId, cut);
    EditorParser::SerializeLayer(layer, root);
    return PrintXml(root);
}

bool InitLayerFromXml(ztc::Layer& layer, const std::string& text, ztc::ElementFactoryManager& factories,
                      ztc::PageManager& pages, int width, int height)
{
    return ReadRoot(text, [&](const TiXmlElement& root) {
        EditorParser::DeserializeLayer(root, factories, pages, layer, width, height);
    });
}

std::string ConvertPageToXml(const ztc::Page& page)
{
    TiXmlElement root("page");
    EditorParser::SerializePage(page, root);
    return PrintXml(root);
}

bool InitPageFromXml(const std::string& text, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                     ztc::Page& page, int width, int height)
{
    return ReadRoot(text, [&](const TiXmlElement& root) {
        EditorParser::DeserializePage(root, factories, pages, page, width, height);
        page.SetId(pages.GenNewId());
        ztc::DropUnsoundPanelStates(page);
    });
}

std::string GetCoursewareId(const std::string& text)
{
    std::string id;
    ReadRoot(text, [&id](const TiXmlElement& root) { id = XmlUtility::GetAttrChar(root, "coursewareId"); });
    return id;
}

} // namespace ztcparser::util
