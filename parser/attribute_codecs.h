#pragma once

#include "parser/util.h"
#include "parser/xml_utility.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// The ways in which a value stands in an attribute. A codec has `Write(element, name, value)`, and `Read(text)`,
/// which gives nothing for text that it does not understand.
namespace ztcparser::codec {

/// The codec that goes without saying: for texts, booleans, reals, integers and enumerations (by their numbers).
template <class Value>
struct Plain
{
    void Write(TiXmlElement& element, const char* name, const Value& value) const
    {
        if constexpr (std::is_same_v<Value, std::string>)
            XmlUtility::SetAttrChar(element, name, value);
        else if constexpr (std::is_same_v<Value, bool>)
            XmlUtility::SetAttrBoolean(element, name, value);
        else if constexpr (std::is_floating_point_v<Value>)
            XmlUtility::SetAttrChar(element, name, util::FormatReal(value));
        else
            XmlUtility::SetAttrInt(element, name, static_cast<int>(value));
    }

    std::optional<Value> Read(const char* text) const
    {
        if constexpr (std::is_same_v<Value, std::string>)
            return text;
        else if constexpr (std::is_same_v<Value, bool>)
            return util::ParseBoolean(text);
        else if constexpr (std::is_floating_point_v<Value>)
            return util::ParseReal(text);
        else if (const std::optional<int> number = util::ParseInt(text))
            return static_cast<Value>(*number);
        else
            return std::nullopt;
    }
};

/// A boolean as the integer 1 or 0. Every other integer reads as true.
struct Flag
{
    void Write(TiXmlElement& element, const char* name, bool value) const
    {
        XmlUtility::SetAttrInt(element, name, value ? 1 : 0);
    }
    std::optional<bool> Read(const char* text) const
    {
        const std::optional<int> number = util::ParseInt(text);
        return number ? std::optional(*number != 0) : std::nullopt;
    }
};

/// A boolean that is written as 1 or 0, but read like any other boolean.
struct NumberedBoolean : Flag
{
    std::optional<bool> Read(const char* text) const { return util::ParseBoolean(text); }
};

/// Milliseconds as a time text. Text that is not a time reads as -1.
struct Time
{
    void Write(TiXmlElement& element, const char* name, std::int64_t msecs) const
    {
        XmlUtility::SetAttrChar(element, name, util::MsecsToString(msecs));
    }
    std::optional<std::int64_t> Read(const char* text) const { return util::StringToMsecs(text); }
};

/// Ids separated by commas.
struct IdList
{
    void Write(TiXmlElement& element, const char* name, const std::vector<int>& ids) const
    {
        XmlUtility::SetAttrChar(element, name, util::Join(ids));
    }
    std::optional<std::vector<int>> Read(const char* text) const
    {
        std::vector<int> ids;
        util::Split(text, ids, 0, util::kIdListLimit);
        return ids;
    }
};

template <class Value>
struct Word
{
    Value value;
    const char* text;
};

/// A value as one of a table's words; the first row that fits counts. A value without a word is not written.
template <class Value, std::size_t Count>
class Words
{
public:
    /// Borrows the table.
    constexpr explicit Words(const Word<Value> (&table)[Count])
        : m_table(table)
    {}

    void Write(TiXmlElement& element, const char* name, Value value) const
    {
        for (const Word<Value>& word : m_table) {
            if (word.value == value)
                return element.SetAttribute(name, word.text);
        }
    }

    std::optional<Value> Read(std::string_view text) const
    {
        for (const Word<Value>& word : m_table) {
            if (word.text == text)
                return word.value;
        }
        return std::nullopt;
    }

private:
    const Word<Value> (&m_table)[Count];
};

} // namespace ztcparser::codec
