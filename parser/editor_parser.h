#pragma once

#include "model/courseware.h"
#include "parser/dialect.h"

#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace ztc {
class EffectLibrary;
class ResourceLibrary;
} // namespace ztc

/// The editor's save format. Text becomes a document through ParseXml(), and a document text through PrintXml().
namespace ztcparser {
class PagedDocument;
} // namespace ztcparser

namespace ztcparser::EditorParser {

/// Replaces the courseware's content. kParseFailed for a text that is malformed or no courseware: what could be read
/// of it is in the courseware then. Only a null text leaves the courseware alone.
int ParseCourseware(const char* text, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories);
int ParseCourseware(const TiXmlDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories);
/// Reads each page as it is parsed, with the same result as a whole parse, but leaves nothing in the courseware for a
/// text that fails; kParseFailed too when the text no longer reads as it did. A caller that must not give up an open
/// courseware for a text that fails reads into another.
int ParseCourseware(PagedDocument& document, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories);
/// Whether ParseCourseware() would succeed, for callers that must know before they give up an open courseware.
bool CanParseCourseware(const TiXmlDocument& document);

/// Appends the courseware to an empty document.
void SerializeCourseware(TiXmlDocument& document, const ztc::Courseware& courseware);
/// The text of that document, several times faster than building and printing it.
std::string SerializeCourseware(const ztc::Courseware& courseware);

// Pages and layers, on a tag of the caller's choice. Panels find their pages in `pages`; `width` and `height` are the
// size of a page that names none, or of the layer's page.
void SerializePage(const ztc::Page& page, TiXmlElement& xml);
void DeserializePage(const TiXmlElement& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                     ztc::Page& page, int width, int height);
void SerializeLayer(const ztc::Layer& layer, TiXmlElement& xml);
void DeserializeLayer(const TiXmlElement& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                      ztc::Layer& layer, int width, int height);

// The libraries, on a root of the caller's choice.
void SerializeStyleLibrary(const ztc::StyleLibrary& library, TiXmlElement& root);
void DeserializeStyleLibrary(const TiXmlElement& root, ztc::StyleLibrary& library);
void SerializeResourceLibrary(const ztc::ResourceLibrary& library, TiXmlElement& root);
void DeserializeResourceLibrary(const TiXmlElement& root, ztc::ResourceLibrary& library);
void SerializeEffectLibrary(const ztc::EffectLibrary& library, TiXmlElement& root);
void DeserializeEffectLibrary(const TiXmlElement& root, ztc::EffectLibrary& library);

} // namespace ztcparser::EditorParser
