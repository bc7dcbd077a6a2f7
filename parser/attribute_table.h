#pragma once

#include "parser/attribute_codecs.h"
#include "parser/attribute_lookup.h"

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

/// Attribute tables. A table names each attribute of a record once, with its field and the value that its absence
/// stands for, and serves both the writer and the reader:
///
///     constexpr AttributeTable kTimer{
///         Attr("mediaIndex", &Timer::mediaIndex),                       // absent: 0, false or ""
///         Attr("duration", &Timer::duration, 1000),                     // absent: 1000
///         Attr("start", &Timer::start, -1).As(codec::Time()),           // see attribute_codecs.h
///         Attr("name", &Timer::GetName, &Timer::SetName).ReadOnly(),    // accessors in place of a field
///     };
///     kTimer.Write(element, timer);
///     kTimer.Read(element, timer);
namespace ztcparser {
namespace detail {

/// The default of a row that names none.
struct ValueInitialized
{
};

template <class Record, class V>
struct Field
{
    using Value = V;
    const Value& Get(const Record& record) const { return record.*member; }
    void Set(Record& record, Value value) const { record.*member = std::move(value); }

    Value Record::*member;
};

template <class Record, class Result, class Setter>
struct Accessors
{
    using Value = std::decay_t<Result>;
    Result Get(const Record& record) const { return (record.*getter)(); }
    template <class Target>
    void Set(Target& record, Value value) const
    {
        std::invoke(setter, record, std::move(value));
    }

    Result (Record::*getter)() const;
    Setter setter;
};

/// Whether a row reads through an AttributeLookup, as the rows that tables make do.
template <class Row, class Record, class = void>
struct ReadsFromLookup : std::false_type
{
};

template <class Row, class Record>
struct ReadsFromLookup<
    Row, Record,
    std::void_t<decltype(std::declval<const Row&>().Read(std::declval<AttributeLookup&>(), std::declval<Record&>()))>>
    : std::true_type
{
};

} // namespace detail

/// One row of an attribute table; made by `Attr`.
template <class Access, class Default, class Codec = codec::Plain<typename Access::Value>>
struct Attribute
{
    using Value = typename Access::Value;

    template <class Other>
    constexpr Attribute<Access, Default, Other> As(Other other) const
    {
        return {name, access, fallback, other, written, keptWhenAbsent, read};
    }
    /// The attribute is understood but never written.
    constexpr Attribute ReadOnly() const { return {name, access, fallback, codec, false, keptWhenAbsent, read}; }
    /// The attribute is written but never read.
    constexpr Attribute WriteOnly() const { return {name, access, fallback, codec, written, keptWhenAbsent, false}; }
    /// An absent or unreadable attribute leaves the record as it is.
    constexpr Attribute KeepWhenAbsent() const { return {name, access, fallback, codec, written, true, read}; }

    template <class Record>
    void Write(TiXmlElement& element, const Record& record) const
    {
        if (written)
            codec.Write(element, name, access.Get(record));
    }

    template <class Record>
    void Read(const TiXmlElement& element, Record& record) const
    {
        AttributeLookup attributes(element);
        Read(attributes, record);
    }

    template <class Record>
    void Read(AttributeLookup& attributes, Record& record) const
    {
        if (!read)
            return;
        if (const char* text = attributes.Find(name)) {
            if (auto value = codec.Read(text))
                return access.Set(record, static_cast<Value>(std::move(*value)));
        }
        if (keptWhenAbsent)
            return;
        if constexpr (std::is_same_v<Default, detail::ValueInitialized>)
            access.Set(record, Value());
        else
            access.Set(record, static_cast<Value>(fallback));
    }

    const char* name;
    Access access;
    Default fallback;
    Codec codec = {};
    bool written = true;
    bool keptWhenAbsent = false;
    bool read = true;
};

/// The row of a public field.
template <class Record, class Value, class Default = detail::ValueInitialized,
          class = std::enable_if_t<!std::is_function_v<Value>>>
constexpr Attribute<detail::Field<Record, Value>, Default> Attr(const char* name, Value Record::*field,
                                                                Default fallback = {})
{
    return {name, {field}, fallback};
}

/// The row of a getter and its setter, which may also be a function `(Record&, Value)` that corrects what is read.
template <class Record, class Result, class Setter, class Default = detail::ValueInitialized>
constexpr Attribute<detail::Accessors<Record, Result, Setter>, Default>
Attr(const char* name, Result (Record::*getter)() const, Setter setter, Default fallback = {})
{
    return {name, {getter, setter}, fallback};
}

/// Rows in the order in which they are written and read. A table can be a row of another.
template <class... Rows>
class AttributeTable
{
public:
    constexpr AttributeTable(Rows... rows)
        : m_rows(rows...)
    {}

    template <class Record>
    void Write(TiXmlElement& element, const Record& record) const
    {
        std::apply([&](const auto&... row) { (row.Write(element, record), ...); }, m_rows);
    }

    template <class Record>
    void Read(const TiXmlElement& element, Record& record) const
    {
        AttributeLookup attributes(element);
        Read(attributes, record);
    }

    /// Reads the rows from one lookup, so that each row's search starts where the row before it found its attribute.
    template <class Record>
    void Read(AttributeLookup& attributes, Record& record) const
    {
        std::apply([&](const auto&... row) { (ReadRow(row, attributes, record), ...); }, m_rows);
    }

    /// Appends a child with these attributes, and returns it.
    template <class Record>
    TiXmlElement& WriteChild(TiXmlElement& parent, const char* tag, const Record& record) const
    {
        TiXmlElement& child = XmlUtility::AddChild(parent, tag);
        Write(child, record);
        return child;
    }

    /// Reads the first child of that name, and returns it. Without one, the record stays as it is.
    template <class Record>
    const TiXmlElement* ReadChild(const TiXmlElement& parent, const char* tag, Record& record) const
    {
        const TiXmlElement* child = parent.FirstChildElement(tag);
        if (child)
            Read(*child, record);
        return child;
    }

private:
    template <class Row, class Record>
    static void ReadRow(const Row& row, AttributeLookup& attributes, Record& record)
    {
        // A row of its own making reads the element as it likes.
        if constexpr (detail::ReadsFromLookup<Row, Record>::value)
            row.Read(attributes, record);
        else
            row.Read(attributes.Element(), record);
    }

    std::tuple<Rows...> m_rows;
};

} // namespace ztcparser
