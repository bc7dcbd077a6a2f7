/*
 * Fixes the dialect for callers of the editor's save format: the calls pass straight on to the
 * shared courseware, page and layer code, with the editor dialect filled in where that code takes
 * one. Nothing is kept between calls, so the courseware, factories and pages all belong to the
 * caller.
 */
#include "parser/editor_parser.h"

#include "parser/courseware_xml.h"
#include "parser/layer_xml.h"
#include "parser/page_xml.h"
#include "parser/paged_document.h"
#include "parser/xml_utility.h"

namespace ztcparser::EditorParser {

int ParseCourseware(const char* text, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories)
{
    return ReadCourseware(text, courseware, factories, Dialect::Editor);
}

int ParseCourseware(const TiXmlDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories)
{
    return ReadCourseware(document, courseware, factories, Dialect::Editor);
}

int ParseCourseware(PagedDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories)
{
    return ReadCourseware(document, courseware, factories, Dialect::Editor);
}

bool CanParseCourseware(const TiXmlDocument& document)
{
    return IsWholeCourseware(document);
}

std::string SerializeCourseware(const ztc::Courseware& courseware)
{
    return PrintCourseware(courseware, Dialect::Editor);
}

void SerializeCourseware(TiXmlDocument& document, const ztc::Courseware& courseware)
{
    WriteCourseware(courseware, document, Dialect::Editor);
}

void SerializePage(const ztc::Page& page, TiXmlElement& xml)
{
    WriteEditorPage(page, xml);
}

void DeserializePage(const TiXmlElement& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                     ztc::Page& page, int width, int height)
{
    // The size in the last braces serves a page whose tag names none, so callers pass the size of
    // the courseware they read into.
    ReadPage(xml, page, {Dialect::Editor, factories, pages}, {width, height});
    // Set after ReadPage(), so the id on this tag replaces the one that the page had before the
    // call, also when the page object is reused.
    page.SetId(XmlUtility::GetAttrInt(xml, "id"));
}

void SerializeLayer(const ztc::Layer& layer, TiXmlElement& xml)
{
    WriteLayer(layer, xml, Dialect::Editor);
}

void DeserializeLayer(const TiXmlElement& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                      ztc::Layer& layer, int width, int height)
{
    ReadLayer(xml, layer, {Dialect::Editor, factories, pages}, {width, height});
}

} // namespace ztcparser::EditorParser
