#pragma once

#include "model/courseware.h"
#include "parser/dialect.h"

#include <string>

class TiXmlDocument;

/// The format that the editor publishes and the player loads.
namespace ztcparser::PlayerParser {

/// Replaces the courseware's content. kParseFailed for a text that is malformed or no courseware: what could be read
/// of it is in the courseware then. Only a null text leaves the courseware alone.
int ParseCourseware(const char* text, ztc::Courseware& courseware, ztc::ElementFactoryManager& factories);

/// Reads only the list of files to download, with the same results. `laserResId` changes only when the document names
/// a laser track.
int ParseResources(const std::string& text, ztc::ResourceManager& resources, std::string& laserResId);

/// Appends the courseware to an empty document. Timers must count from the start of their pages already, and layers
/// are renumbered, so publish from a clone.
void SerializeCourseware(TiXmlDocument& document, ztc::Courseware& courseware);
/// The text of that document, several times faster than building and printing it.
std::string SerializeCourseware(ztc::Courseware& courseware);

} // namespace ztcparser::PlayerParser
