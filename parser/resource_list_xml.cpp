/*
 * Copies the resource table to "res" elements and back through attribute tables. Writing picks the
 * player's or the editor's table by dialect; reading takes no dialect and uses the editor's, which
 * is the player's plus "tag".
 */
#include "parser/resource_list_xml.h"

#include "parser/attribute_table.h"

#include <string_view>

namespace ztcparser {
namespace {

using ztc::Resource;

constexpr AttributeTable kFile{
    Attr("id", &Resource::id),   Attr("extension", &Resource::extension), Attr("size", &Resource::size),
    Attr("url", &Resource::url), Attr("type", &Resource::type),
};
constexpr auto kName = Attr("name", &Resource::name);
constexpr AttributeTable kPlayerResource{kFile, kName};
constexpr AttributeTable kEditorResource{kFile, Attr("tag", &Resource::tag), kName};

/// The text from its last point on; empty without one.
std::string_view Suffix(std::string_view text)
{
    const size_t point = text.rfind('.');
    return point == std::string_view::npos ? std::string_view() : text.substr(point);
}

} // namespace

void WriteResourceList(const ztc::ResourceManager& resources, TiXmlElement& list, Dialect dialect)
{
    for (const Resource* resource : resources.GetAll()) {
        TiXmlElement& entry = dialect == Dialect::Editor ? kEditorResource.WriteChild(list, "res", *resource)
                                                         : kPlayerResource.WriteChild(list, "res", *resource);
        // ReadResourceList does not take this number back: it sets the location from its argument
        // and the url.
        XmlUtility::SetAttrInt(entry, "location", static_cast<int>(resource->location));
    }
}

void ReadResourceList(const TiXmlElement& list, ztc::ResourceManager& resources, ztc::ResourceLocation location)
{
    constexpr std::string_view kFontSuffix = ".ttf";

    resources.Clear();
    for (const TiXmlElement& entry : Children(list)) {
        Resource read;
        kEditorResource.Read(entry, read);
        // Without an extension the url supplies one: "a/b.png" has the suffix ".png", stored as
        // "png". The emptiness test matters, because substr(1) throws on an empty view.
        if (read.extension.empty() && !Suffix(read.url).empty())
            read.extension = Suffix(read.url).substr(1);
        // "Title.ttf" becomes "Title"; the comparison is case-sensitive, so "Title.TTF" stays.
        if (Suffix(read.name) == kFontSuffix)
            read.name.resize(read.name.size() - kFontSuffix.size());
        // Has to be settled before the url is moved from in the call below.
        const bool isPrimary = read.url.find("primary") != std::string::npos;

        resources.Add(read.id, read.extension, std::move(read.name), std::move(read.url), read.size,
                      std::move(read.tag), std::move(read.type), isPrimary ? ztc::ResourceLocation::Remote : location);
    }
}

} // namespace ztcparser
