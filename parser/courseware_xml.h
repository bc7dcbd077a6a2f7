#pragma once

#include "model/courseware.h"
#include "parser/dialect.h"

#include <string>

class TiXmlDocument;
class TiXmlElement;

/// The courseware document in both dialects, behind the entry points of editor_parser.h and player_parser.h.
/// The readers take what a faulty text left in the document too, and answer whether it was a whole courseware.
namespace ztcparser {

class PagedDocument;

/// The "courseware" under the document's root.
const TiXmlElement* FindCourseware(const TiXmlDocument& document);
/// Whether the document was parsed without error and its root has a "courseware".
bool IsWholeCourseware(const TiXmlDocument& document);

void WriteCourseware(const ztc::Courseware& courseware, TiXmlDocument& document, Dialect dialect);
std::string PrintCourseware(const ztc::Courseware& courseware, Dialect dialect);

int ReadCourseware(const TiXmlDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect);
/// The same, reading each page from the text as it comes; kParseFailed too when a page no longer reads from it.
int ReadCourseware(const PagedDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect);
int ReadCourseware(const char* text, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect);

int ReadCoursewareResources(const TiXmlDocument& document, ztc::ResourceManager& resources, std::string& laserResId);

} // namespace ztcparser
