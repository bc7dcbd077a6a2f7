#pragma once

#include "parser/util.h"
#include "parser/xml_utility.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace ztcparser {

/// How the text of a deciding attribute is compared when it is read.
enum class Match {
    Text,
    Integer, ///< An absent attribute counts as 0.
    Boolean,
    Anything, ///< For the last row of a tag: whatever the rows before it did not take.
};

/// How one kind of condition, action or operand shows in the XML: by its tag and, where kinds share the tag, by the
/// value of a deciding attribute.
template <class Kind>
struct KindTag
{
    Kind kind;
    const char* tag;
    const char* attribute = nullptr;
    const char* value = nullptr;
    Match match = Match::Text;

    void WriteDecidingAttribute(TiXmlElement& element) const
    {
        if (attribute)
            element.SetAttribute(attribute, value);
    }

    bool Describes(const TiXmlElement& element) const
    {
        if (element.ValueStr() != tag)
            return false;
        if (!attribute || match == Match::Anything)
            return true;
        if (match == Match::Integer)
            return XmlUtility::GetAttrInt(element, attribute) == util::ParseInt(value);
        if (match == Match::Boolean)
            return XmlUtility::GetAttrBoolean(element, attribute) == util::ParseBoolean(value);
        return std::string_view(XmlUtility::GetAttrChar(element, attribute)) == value;
    }
};

/// The first row of that kind, or null.
template <class Kind, std::size_t Count>
const KindTag<Kind>* FindTag(const KindTag<Kind> (&rows)[Count], Kind kind)
{
    const auto row = std::find_if(rows, rows + Count, [kind](const auto& candidate) { return candidate.kind == kind; });
    return row != std::end(rows) ? row : nullptr;
}

/// The first row that describes the element, or null.
template <class Kind, std::size_t Count>
const KindTag<Kind>* FindTag(const KindTag<Kind> (&rows)[Count], const TiXmlElement& element)
{
    const auto row =
        std::find_if(rows, rows + Count, [&](const auto& candidate) { return candidate.Describes(element); });
    return row != std::end(rows) ? row : nullptr;
}

} // namespace ztcparser
