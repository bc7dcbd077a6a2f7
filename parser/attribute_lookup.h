#pragma once

#include <tinyxml.h>

namespace ztcparser {

/// Finds an element's attributes by name for the rows of an attribute table, each search starting just past the
/// attribute found last. A table reads its rows in the order in which it writes them, so the attributes of an element
/// that it wrote are found one after another, where searching from the first would pass every one found before. It
/// finds what `TiXmlElement::Attribute()` finds, as an element holds a name once.
class AttributeLookup
{
public:
    explicit AttributeLookup(const TiXmlElement& element)
        : m_element(element)
    {}

    const TiXmlElement& Element() const { return m_element; }

    /// The value of the attribute of that name, or null without one.
    const char* Find(const char* name);

private:
    const TiXmlElement& m_element;
    const TiXmlAttribute* m_next = nullptr; ///< Just past the attribute found last; null for the first.
};

} // namespace ztcparser
