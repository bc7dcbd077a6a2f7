#include "parser/xml_utility.h"

#include "parser/util.h"

#include <algorithm>
#include <memory>

namespace ztcparser {
namespace {

void AddTextNode(TiXmlElement& element, const std::string& text, bool cdata)
{
    auto node = std::make_unique<TiXmlText>(text);
    node->SetCDATA(cdata);
    element.LinkEndChild(node.release());
}

} // namespace

TiXmlElement& XmlUtility::AddChild(TiXmlNode& parent, const char* name)
{
    return *parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

std::string XmlUtility::GetNodeChar(const TiXmlElement& element)
{
    std::string text;
    for (const TiXmlNode* node = element.FirstChild(); node && node->ToText(); node = node->NextSibling())
        text += node->Value();
    return text;
}

std::string XmlUtility::GetChildNodeChar(const TiXmlElement& element, const char* child)
{
    const TiXmlElement* node = element.FirstChildElement(child);
    return node ? GetNodeChar(*node) : std::string();
}

int XmlUtility::GetNodeInt(const TiXmlElement& element)
{
    return util::ParseInt(GetNodeChar(element)).value_or(0);
}

int XmlUtility::GetChildNodeInt(const TiXmlElement& element, const char* child)
{
    return util::ParseInt(GetChildNodeChar(element, child)).value_or(0);
}

void XmlUtility::AddText(TiXmlElement& element, std::string_view text, bool cdata)
{
    constexpr std::string_view kSectionEnd = "]]>";

    // A NUL would end the printed document.
    std::string clean(text);
    if (text.find('\0') != std::string_view::npos)
        clean.erase(std::remove(clean.begin(), clean.end(), '\0'), clean.end());

    size_t start = 0;
    for (size_t end = 0; cdata && (end = clean.find(kSectionEnd, start)) != std::string::npos; start = end) {
        end += kSectionEnd.size() - 1;
        AddTextNode(element, clean.substr(start, end - start), cdata);
    }
    AddTextNode(element, clean.erase(0, start), cdata);
}

TiXmlElement& XmlUtility::SetChildNode(TiXmlElement& element, const char* child, std::string_view text, bool cdata)
{
    TiXmlElement& node = AddChild(element, child);
    AddText(node, text, cdata);
    return node;
}

TiXmlElement& XmlUtility::SetChildNode(TiXmlElement& element, const char* child, int value)
{
    return SetChildNode(element, child, std::to_string(value), false);
}

bool XmlUtility::ExistAttr(const TiXmlElement& element, const char* name)
{
    return element.Attribute(name) != nullptr;
}

const char* XmlUtility::GetAttrChar(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? text : "";
}

const char* XmlUtility::GetChildAttrChar(const TiXmlElement& element, const char* child, const char* name)
{
    const TiXmlElement* node = element.FirstChildElement(child);
    return node ? GetAttrChar(*node, name) : "";
}

int XmlUtility::GetAttrInt(const TiXmlElement& element, const char* name, int fallback)
{
    return util::ParseInt(GetAttrChar(element, name)).value_or(fallback);
}

int XmlUtility::GetChildAttrInt(const TiXmlElement& element, const char* child, const char* name, int fallback)
{
    const TiXmlElement* node = element.FirstChildElement(child);
    return node ? GetAttrInt(*node, name) : fallback;
}

bool XmlUtility::GetAttrBoolean(const TiXmlElement& element, const char* name, bool fallback)
{
    return util::ParseBoolean(GetAttrChar(element, name)).value_or(fallback);
}

void XmlUtility::SetAttrChar(TiXmlElement& element, const char* name, const std::string& value)
{
    element.SetAttribute(name, value.c_str());
}

void XmlUtility::SetAttrInt(TiXmlElement& element, const char* name, int value)
{
    // Several times faster than TinyXML's own formatting, and most attributes are integers.
    SetAttrChar(element, name, std::to_string(value));
}

void XmlUtility::SetAttrBoolean(TiXmlElement& element, const char* name, bool value)
{
    element.SetAttribute(name, value ? "true" : "false");
}

} // namespace ztcparser
