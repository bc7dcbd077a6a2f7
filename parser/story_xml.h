#pragma once

#include "model/courseware.h"
#include "parser/dialect.h"

#include <cstdint>

class TiXmlElement;

namespace ztcparser {

/// Appends "stories", where the dialect has it, and "primary", the narration of all stories.
void WriteStories(const ztc::Courseware& courseware, TiXmlElement& xml, Dialect dialect);

/// Reads both into a courseware that has its pages. A document without stories gets one that shows its pages.
void ReadStories(const TiXmlElement& xml, ztc::Courseware& courseware, Dialect dialect);

namespace player {

/// Appends one "controller".
void SerializeController(TiXmlElement& parent, std::int64_t start, std::int64_t end, bool visible, bool fullScreen);
void DeserializeController(const TiXmlElement& xml, std::int64_t& start, std::int64_t& end, bool& visible,
                           bool& fullScreen);

} // namespace player

} // namespace ztcparser
