#pragma once

#include "model/element.h"
#include "parser/dialect.h"
#include "parser/element_type.h"

#include <cstdint>

class TiXmlElement;

// What each element kind stores beyond the part that all elements have in common.

namespace ztcparser {

void SerializeContent(ElementType type, const ztc::Element& element, TiXmlElement& xml, Dialect dialect);
void DeserializeContent(ElementType type, const TiXmlElement& xml, ztc::Element& element, const ReadContext& context);

/// How far the picture that the player shows for the element reaches beyond its box: a stroke, a shadow or a border.
std::int64_t PlayerMargin(const ztc::Element& element);

} // namespace ztcparser
