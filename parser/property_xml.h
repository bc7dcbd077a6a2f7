#pragma once

#include "model/property.h"

class TiXmlElement;

// The XML of one property record. A record has attributes on the element's "style" child, attributes on the element
// itself, or a child of the element; `style` and `element` may be the same node. A reader changes only the fields
// that its form stores.

namespace ztcparser {

/// Takes whole turns off an angle and keeps its sign. Exactly one full turn stays 360.
constexpr int NormalizedRotation(int degrees)
{
    return degrees == 360 ? degrees : degrees % 360;
}

/// The editor's form: everything that the editor keeps.
void SerializeEditorProperty(const ztc::Property& property, TiXmlElement& style, TiXmlElement& element);
void DeserializeEditorProperty(const TiXmlElement& style, const TiXmlElement& element, ztc::Property& property);

/// The form of the player dialect. It has no text styles, tables or local geometry.
void SerializeProperty(const ztc::Property& property, TiXmlElement& style, TiXmlElement& element);
void DeserializeProperty(const TiXmlElement& style, const TiXmlElement& element, ztc::Property& property);

} // namespace ztcparser
