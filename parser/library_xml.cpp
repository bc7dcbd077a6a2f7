// The style, resource and effect libraries, each a small document of its own.

#include "model/libraries/effect_library.h"
#include "model/libraries/resource_library.h"
#include "model/libraries/style_library.h"
#include "parser/attribute_table.h"
#include "parser/editor_parser.h"
#include "parser/effect_xml.h"
#include "parser/property_xml.h"
#include "parser/resource_list_xml.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ztcparser {
namespace {

using ztc::EffectDir;
using ztc::ResourceDir;
using ztc::ResourceFile;

constexpr char kColorEnd = ';';

constexpr AttributeTable kStyle{Attr("name", &ztc::TextStyle::name), Attr("sample", &ztc::TextStyle::sample)};

constexpr AttributeTable kFile{
    Attr("type", &ResourceFile::kind), Attr("res", &ResourceFile::res),           Attr("name", &ResourceFile::name),
    Attr("tags", &ResourceFile::tags), Attr("snapshot", &ResourceFile::snapshot),
};

constexpr std::pair<const char*, std::string ResourceFile::*> kFileTexts[] = {
    {"content", &ResourceFile::content},
    {"related_resources", &ResourceFile::related},
};

template <class Dir>
constexpr AttributeTable kDir{
    Attr("name", &Dir::GetName, &Dir::SetName),
    Attr("expanded", &Dir::IsExpanded, &Dir::SetExpanded),
};

/// The text with each byte that starts no well-formed UTF-8 sequence replaced by U+FFFD. A document without a
/// declaration is read byte for byte, and the style library is written declared as UTF-8, which a parser refuses to
/// read when the text is not.
std::string WithValidUtf8(std::string_view text)
{
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string valid;
    valid.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = [&text](size_t index) { return static_cast<unsigned char>(text[index]); };
        const unsigned char lead = byte(at);
        // The length of the sequence that the lead byte starts, and the range of its second byte, which rules out
        // overlong forms, surrogates and code points past U+10FFFF.
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        bool wellFormed = length > 0 && at + length <= text.size();
        for (size_t next = 1; wellFormed && next < length; ++next) {
            const unsigned char continuation = byte(at + next);
            wellFormed =
                next == 1 ? continuation >= low && continuation <= high : continuation >= 0x80 && continuation <= 0xBF;
        }
        if (wellFormed) {
            valid.append(text.substr(at, length));
            at += length;
        } else {
            valid.append(kReplacement);
            ++at;
        }
    }
    return valid;
}

/// A colour counts only when its terminator follows.
std::vector<std::string> SplitColors(std::string_view text)
{
    std::vector<std::string> colors;
    for (size_t end = 0; (end = text.find(kColorEnd)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        if (end > 0)
            colors.emplace_back(text.substr(0, end));
    }
    return colors;
}

void WriteEntries(const ResourceDir& dir, TiXmlElement& element)
{
    TiXmlElement& files = XmlUtility::AddChild(element, "files");
    for (const ResourceFile& file : dir.GetFiles()) {
        TiXmlElement& child = kFile.WriteChild(files, "file", file);
        for (const auto& [tag, field] : kFileTexts)
            XmlUtility::SetChildNode(child, tag, file.*field, true);
    }
}

void ReadEntries(const TiXmlElement& element, ResourceDir& dir)
{
    for (const TiXmlElement& child : Children::StartingAt(element.FirstChildElement("files"), "file")) {
        ResourceFile file;
        kFile.Read(child, file);
        for (const auto& [tag, field] : kFileTexts)
            file.*field = XmlUtility::GetChildNodeChar(child, tag);
        dir.AddFile(std::move(file));
    }
}

void WriteEntries(const EffectDir& dir, TiXmlElement& element)
{
    TiXmlElement& effects = XmlUtility::AddChild(element, "effects");
    for (const ztc::CompositeEffect* effect : dir.GetEffects())
        SerializeEditorCompositeEffect(*effect, XmlUtility::AddChild(effects, "effect"));
}

void ReadEntries(const TiXmlElement& element, EffectDir& dir)
{
    for (const TiXmlElement& child : Children::StartingAt(element.FirstChildElement("effects"), "effect"))
        DeserializeEditorCompositeEffect(child, *dir.AddEffect(std::make_unique<ztc::CompositeEffect>()));
}

template <class Dir>
void WriteDir(const Dir& dir, TiXmlElement& element)
{
    kDir<Dir>.Write(element, dir);
    WriteEntries(dir, element);
    TiXmlElement& subs = XmlUtility::AddChild(element, "subs");
    for (const Dir* sub : dir.GetSubs())
        WriteDir(*sub, XmlUtility::AddChild(subs, "sub"));
}

template <class Dir>
void ReadDir(const TiXmlElement& element, Dir& dir)
{
    kDir<Dir>.Read(element, dir);
    ReadEntries(element, dir);
    for (const TiXmlElement& child : Children::StartingAt(element.FirstChildElement("subs"), "sub"))
        ReadDir(child, *dir.AddSub(std::make_unique<Dir>()));
}

template <class Library>
void WriteLibrary(const Library& library, TiXmlElement& root)
{
    WriteResourceList(library, XmlUtility::AddChild(root, "resources"), Dialect::Editor);
    WriteDir(library.GetDir(), XmlUtility::AddChild(root, "dirs"));
}

/// Whether the document has a tree of folders.
template <class Library>
bool ReadLibrary(const TiXmlElement& root, Library& library)
{
    library.Clear();
    if (const TiXmlElement* resources = root.FirstChildElement("resources"))
        ReadResourceList(*resources, library);

    const TiXmlElement* dirs = root.FirstChildElement("dirs");
    if (dirs)
        ReadDir(*dirs, library.GetDir());
    return dirs != nullptr;
}

} // namespace

void EditorParser::SerializeStyleLibrary(const ztc::StyleLibrary& library, TiXmlElement& root)
{
    std::string colors;
    for (const std::string& color : library.GetThemeColors())
        colors += color + kColorEnd;
    XmlUtility::SetAttrChar(XmlUtility::AddChild(root, "themeColors"), "value", colors);

    TiXmlElement& styles = XmlUtility::AddChild(root, "styles");
    for (const ztc::TextStyle* style : library.GetStyles()) {
        TiXmlElement& element = kStyle.WriteChild(styles, "style", *style);
        SerializeEditorProperty(*style, element, element);
    }
}

void EditorParser::DeserializeStyleLibrary(const TiXmlElement& root, ztc::StyleLibrary& library)
{
    library.Clear();
    library.SetThemeColors(SplitColors(WithValidUtf8(XmlUtility::GetChildAttrChar(root, "themeColors", "value"))));

    for (const TiXmlElement& element : Children::StartingAt(root.FirstChildElement("styles"), "style")) {
        ztc::TextStyle style;
        kStyle.Read(element, style);
        DeserializeEditorProperty(element, element, style);
        for (std::string* text : {&style.name, &style.sample, &style.fontColor, &style.fontFamily})
            *text = WithValidUtf8(*text);
        library.AddStyle(style);
    }
}

void EditorParser::SerializeResourceLibrary(const ztc::ResourceLibrary& library, TiXmlElement& root)
{
    WriteLibrary(library, root);
}

void EditorParser::DeserializeResourceLibrary(const TiXmlElement& root, ztc::ResourceLibrary& library)
{
    ReadLibrary(root, library);
}

void EditorParser::SerializeEffectLibrary(const ztc::EffectLibrary& library, TiXmlElement& root)
{
    WriteLibrary(library, root);
}

void EditorParser::DeserializeEffectLibrary(const TiXmlElement& root, ztc::EffectLibrary& library)
{
    if (ReadLibrary(root, library))
        library.GetDir().AddSub(ztc::EffectLibrary::kPublishedDirName);
}

} // namespace ztcparser
