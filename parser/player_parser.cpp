/*
 * Fixes the dialect to the player's and passes the work to the shared courseware readers and
 * writers, keeping no state of its own.
 */
#include "parser/player_parser.h"

#include "parser/courseware_xml.h"
#include "parser/xml_document.h"

namespace ztcparser::PlayerParser {

int ParseCourseware(const char* text, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories)
{
    return ReadCourseware(text, courseware, factories, Dialect::Player);
}

int ParseResources(const std::string& text, ztc::ResourceManager& resources, std::string& laserResId)
{
    TiXmlDocument document;
    // Whatever the parse leaves in the document is handed on; the result code comes from
    // ReadCoursewareResources.
    ParseXml(text, document);
    return ReadCoursewareResources(document, resources, laserResId);
}

std::string SerializeCourseware(ztc::Courseware& courseware)
{
    return PrintCourseware(courseware, Dialect::Player);
}

void SerializeCourseware(TiXmlDocument& document, ztc::Courseware& courseware)
{
    WriteCourseware(courseware, document, Dialect::Player);
}

} // namespace ztcparser::PlayerParser
