#pragma once

#include "model/properties/property_oral.h"
#include "parser/dialect.h"

class TiXmlElement;

namespace ztcparser {

/// The player dialect gets only the text to read and the pronunciation to play, wherever they came from.
void SerializeOral(const ztc::PropertyOral& oral, TiXmlElement& element, Dialect dialect);
void DeserializeOral(const TiXmlElement& element, ztc::PropertyOral& oral, Dialect dialect);

} // namespace ztcparser
