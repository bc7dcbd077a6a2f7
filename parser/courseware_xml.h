#pragma once

#include "model/courseware.h"
#include "parser/dialect.h"

#include <string>

class TiXmlDocument;

/// The courseware document in both dialects, behind the entry points of editor_parser.h and player_parser.h.
/// The readers take what a faulty text left in the document too, and answer whether it was a whole courseware.
namespace ztcparser {

/// Whether the document was parsed without error and its root has a "courseware".
bool IsWholeCourseware(const TiXmlDocument& document);

void WriteCourseware(const ztc::Courseware& courseware, TiXmlDocument& document, Dialect dialect);
std::string PrintCourseware(const ztc::Courseware& courseware, Dialect dialect);

int ReadCourseware(const TiXmlDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect);
int ReadCourseware(const char* text, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect);

int ReadCoursewareResources(const TiXmlDocument& document, ztc::ResourceManager& resources, std::string& laserResId);

} // namespace ztcparser
