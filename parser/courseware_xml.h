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
/// The same, each page read as it is parsed, or the text parsed whole where its pages do not read so; kParseFailed too
/// when the text no longer reads as it did. What a text that fails made is not kept, as no caller opens it.
int ReadCourseware(PagedDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect);
int ReadCourseware(const char* text, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories,
                   Dialect dialect);

int ReadCoursewareResources(const TiXmlDocument& document, ztc::ResourceManager& resources, std::string& laserResId);

} // namespace ztcparser
