#pragma once

#include "model/element.h"
#include "parser/dialect.h"

#include <memory>

class TiXmlDocument;
class TiXmlElement;

namespace ztcparser {

/// Writes the element onto `xml`, whose tag the caller has chosen.
void SerializeElement(const ztc::Element& element, TiXmlElement& xml, Dialect dialect);
/// Reads by the element's own kind, whatever the tag. Lists such as children, points and triggers are added to.
void DeserializeElement(const TiXmlElement& xml, ztc::Element& element, const ReadContext& context);
/// Makes the element that the tag names and reads it; null for an unknown tag.
std::unique_ptr<ztc::Element> ReadElement(const TiXmlElement& xml, const ReadContext& context);

/// Appends one tag per element, bottom to top and numbered from 0. The player dialect leaves invisible ones out.
void SerializeElementList(const ztc::ElementList& elements, TiXmlElement& list, Dialect dialect);
/// Adds an element for each child of `list`, skipping unknown tags and ids that are taken.
void DeserializeElementList(const TiXmlElement& list, ztc::ElementList& elements, const ReadContext& context);

/// The members of a group, like a list. The player dialect places them relative to the group.
void SerializeChildren(const ztc::Element& group, TiXmlElement& list, Dialect dialect);
/// ReadElement() for a member of a group or an element of a state, whose box the player dialect holds relative to the
/// box that it holds for `parent`: that box gives its local geometry too, so that it is written back where it was.
std::unique_ptr<ztc::Element> ReadChildElement(const TiXmlElement& xml, const ReadContext& context,
                                               const ztc::Element& parent);

inline void SerializeEditorElement(const ztc::Element& element, TiXmlElement& xml)
{
    SerializeElement(element, xml, Dialect::Editor);
}

inline void DeserializeEditorElement(const TiXmlElement& xml, ztc::ElementFactoryManager& factories,
                                     ztc::PageManager& pages, ztc::Element& element)
{
    DeserializeElement(xml, element, {Dialect::Editor, factories, pages});
}

namespace EditorParser {

/// Appends the element to the document, with its type name as the tag.
void SerializeElement(TiXmlDocument& document, const ztc::Element& element);
/// Reads the first tag of a stored element file into `element`; a null text, or one without a tag, changes nothing.
void DeserializeElement(const char* text, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                        ztc::Element& element);

} // namespace EditorParser

} // namespace ztcparser
