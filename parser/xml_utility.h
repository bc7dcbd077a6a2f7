#pragma once

#include <string>
#include <string_view>

#include <tinyxml.h>

namespace ztcparser {

/// The child elements of an element, for a range-based loop: `for (const TiXmlElement& child : Children(parent))`.
class Children
{
public:
    /// All of them, or those of one name. A null parent has none.
    explicit Children(const TiXmlElement* parent, const char* name = nullptr)
        : m_current(!parent ? nullptr
                    : name  ? parent->FirstChildElement(name)
                            : parent->FirstChildElement())
        , m_name(name)
    {}
    explicit Children(const TiXmlElement& parent, const char* name = nullptr)
        : Children(&parent, name)
    {}

    /// The first child of that name and every element after it, whatever its name.
    static Children StartingAt(const TiXmlElement* parent, const char* name)
    {
        Children children(parent, name);
        children.m_name = nullptr;
        return children;
    }

    struct End
    {
    };
    Children begin() const { return *this; }
    End end() const { return {}; }

    const TiXmlElement& operator*() const { return *m_current; }
    void operator++() { m_current = m_name ? m_current->NextSiblingElement(m_name) : m_current->NextSiblingElement(); }
    bool operator!=(End) const { return m_current != nullptr; }

private:
    const TiXmlElement* m_current;
    const char* m_name;
};

/// Access to attributes and texts. A child is always the first of its name; absent text reads as "", never as null.
class XmlUtility
{
public:
    /// Appends an empty element, without copying anything.
    static TiXmlElement& AddChild(TiXmlNode& parent, const char* name);

    /// The text at the start of the element; adjacent text nodes and CDATA sections are joined.
    static std::string GetNodeChar(const TiXmlElement& element);
    static std::string GetChildNodeChar(const TiXmlElement& element, const char* child);
    static int GetNodeInt(const TiXmlElement& element);
    static int GetChildNodeInt(const TiXmlElement& element, const char* child);

    /// Appends text. White space survives only as CDATA, which is split into sections wherever it holds "]]>".
    static void AddText(TiXmlElement& element, std::string_view text, bool cdata);
    // Both append a child that holds the value, and return it.
    static TiXmlElement& SetChildNode(TiXmlElement& element, const char* child, std::string_view text, bool cdata);
    static TiXmlElement& SetChildNode(TiXmlElement& element, const char* child, int value);

    static bool ExistAttr(const TiXmlElement& element, const char* name);
    /// The result lives as long as the attribute.
    static const char* GetAttrChar(const TiXmlElement& element, const char* name);
    static const char* GetChildAttrChar(const TiXmlElement& element, const char* child, const char* name);
    static int GetAttrInt(const TiXmlElement& element, const char* name, int fallback = 0);
    /// `fallback` stands in for a missing child only; a child without the attribute gives 0.
    static int GetChildAttrInt(const TiXmlElement& element, const char* child, const char* name, int fallback = 0);
    static bool GetAttrBoolean(const TiXmlElement& element, const char* name, bool fallback = false);

    static void SetAttrChar(TiXmlElement& element, const char* name, const std::string& value);
    static void SetAttrInt(TiXmlElement& element, const char* name, int value);
    static void SetAttrBoolean(TiXmlElement& element, const char* name, bool value);
};

} // namespace ztcparser
