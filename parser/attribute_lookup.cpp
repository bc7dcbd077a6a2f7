/*
 * Walks the element's linked attributes from the remembered position to the end, then from the
 * first up to that position, so a miss costs one full round and a hit moves the position.
 */
#include "parser/attribute_lookup.h"

#include <cstring>

namespace ztcparser {

const char* AttributeLookup::Find(const char* name)
{
    const TiXmlAttribute* const first = m_element.FirstAttribute();
    const TiXmlAttribute* const start = m_next ? m_next : first;
    // Most names differ in their first letter, which is cheaper to compare than to call strcmp for.
    const auto matches = [name](const TiXmlAttribute* attribute) {
        const char* const other = attribute->Name();
        return other[0] == name[0] && std::strcmp(other, name) == 0;
    };
    const TiXmlAttribute* found = nullptr;
    for (const TiXmlAttribute* attribute = start; attribute && !found; attribute = attribute->Next()) {
        if (matches(attribute))
            found = attribute;
    }
    // Wraps round to the attributes before the start. A search that began at the first ends here
    // at once.
    for (const TiXmlAttribute* attribute = first; attribute && attribute != start && !found;
         attribute = attribute->Next()) {
        if (matches(attribute))
            found = attribute;
    }
    if (!found)
        return nullptr;
    // A miss returns before this, so an absent attribute leaves the position for the next row.
    // Past the last attribute it is null, and the next search starts at the first.
    m_next = found->Next();
    return found->Value();
}

} // namespace ztcparser
