#include "parser/paged_document.h"

#include "parser/courseware_xml.h"
#include "parser/page_list_xml.h"
#include "parser/xml_document.h"
#include "parser/xml_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace ztcparser {
namespace {

constexpr std::size_t npos = std::string_view::npos;

/// Stands in for the content of the page list in the text that is parsed whole, and is known by its name, which a text
/// that holds it anywhere else is not paged for.
constexpr std::string_view kStandIn = "velbor.held-pages";
/// The page list's tags as its writer puts them. Where they are found is only a guess, which the parse confirms.
constexpr std::string_view kListStart = "<pages";
constexpr std::string_view kListEnd = "</pages";
/// The bytes just past a page are read again with it, so that the parser sees what it saw in the whole text wherever
/// it looks ahead.
constexpr std::size_t kLookahead = 16;
constexpr char kUtf8Mark[] = "\xef\xbb\xbf";

/// TinyXML's own steps for finding its way through an element's content, so that this reader goes where it goes.
struct Scanning : TiXmlBase
{
    static const char* SkipWhiteSpace(const char* p, TiXmlEncoding encoding)
    {
        return TiXmlBase::SkipWhiteSpace(p, encoding);
    }

    /// Whether what starts here is what TinyXML parses as an element.
    static bool StartsElement(const char* p, TiXmlEncoding encoding)
    {
        return p && p[0] == '<' && (IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_');
    }

    static bool StartsIgnoringCase(const char* p, const char* prefix)
    {
        return StringEqual(p, prefix, true, TIXML_ENCODING_UNKNOWN);
    }
};

/// The encoding in which TinyXML parses a document's root: UTF-8 after a byte order mark, else what the first
/// declaration before the root says.
TiXmlEncoding RootEncoding(const TiXmlDocument& document, std::string_view text)
{
    if (text.substr(0, 3) == kUtf8Mark)
        return TIXML_ENCODING_UTF8;
    for (const TiXmlNode* node = document.FirstChild(); node && !node->ToElement(); node = node->NextSibling()) {
        if (const TiXmlDeclaration* declaration = node->ToDeclaration()) {
            const char* name = declaration->Encoding();
            const bool utf8 =
                !*name || Scanning::StartsIgnoringCase(name, "UTF-8") || Scanning::StartsIgnoringCase(name, "UTF8");
            return utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
        }
    }
    return TIXML_ENCODING_UNKNOWN;
}

bool SameStartTag(const TiXmlElement& a, const TiXmlElement& b)
{
    if (a.ValueStr() != b.ValueStr())
        return false;
    const TiXmlAttribute* x = a.FirstAttribute();
    const TiXmlAttribute* y = b.FirstAttribute();
    for (; x && y; x = x->Next(), y = y->Next()) {
        if (x->NameTStr() != y->NameTStr() || x->ValueStr() != y->ValueStr())
            return false;
    }
    return !x && !y;
}

/// FNV-1a over the bytes eight at a time, which keeps it at a small part of parsing them. It is compared only with a
/// hash made in the same process, so the words are read in the machine's own byte order.
std::uint64_t HashOf(const char* bytes, std::size_t length)
{
    constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash = 0xcbf29ce484222325;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= length; at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < length; ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    return hash;
}

/// Where the page list's content starts and ends in the text, as far as its tags can be found without parsing.
std::pair<std::size_t, std::size_t> GuessPageListContent(std::string_view text)
{
    std::size_t start = text.find(kListStart);
    while (start != npos && start + kListStart.size() < text.size()
           && std::string_view(" \t\r\n>").find(text[start + kListStart.size()]) == npos)
        start = text.find(kListStart, start + 1);
    const std::size_t tagEnd = start == npos ? npos : text.find('>', start);
    if (tagEnd == npos || text[tagEnd - 1] == '/')
        return {npos, npos};
    return {tagEnd + 1, text.find(kListEnd, tagEnd + 1)};
}

} // namespace

/// A page of the page list with its attributes alone, where its text lies, and the hash of that text.
class PagedDocument::HeldPage : public TiXmlElement
{
public:
    HeldPage(const TiXmlElement& page, const char* text, std::size_t begin, std::size_t end)
        : TiXmlElement(page.ValueStr())
        , begin(begin)
        , end(end)
        , hash(HashOf(text + begin, end - begin))
    {
        for (const TiXmlAttribute* attribute = page.FirstAttribute(); attribute; attribute = attribute->Next())
            SetAttribute(attribute->NameTStr(), attribute->ValueStr());
    }

    const std::size_t begin;
    const std::size_t end;
    const std::uint64_t hash;
};

bool PagedDocument::Parse(std::string text, TextRereader rereader)
{
    m_paged = false;
    m_rereader = std::move(rereader);
    m_length = std::min(text.find('\0'), text.size());
    text.resize(m_length);
    text.append(kXmlPadding, '\0');
    m_text = std::move(text);
    if (!ParsePaged())
        return ParseOwnedXml(std::exchange(m_text, {}), m_document);
    m_paged = true;
    if (m_rereader)
        std::string().swap(m_text);
    return true;
}

bool PagedDocument::ParsePaged()
{
    const std::string_view text(m_text.data(), m_length);
    if (!IsSafeToParse(text) || text.find(kStandIn) != npos)
        return false;
    const auto [contentStart, contentEnd] = GuessPageListContent(text);
    if (contentEnd == npos)
        return false;

    // The text with the list's content replaced by the stand-in. Parsed whole, the stand-in must be the list's one
    // child: then the parser reached the list's content where the guess says, in the state in which it reaches it in
    // the whole text, and goes on from the list's end as it does there.
    std::string outside;
    outside.reserve(m_length - (contentEnd - contentStart) + kStandIn.size() + 3 + kXmlPadding);
    outside.append(text.substr(0, contentStart)).append("<").append(kStandIn).append("/>");
    outside.append(text.substr(contentEnd));
    if (!ParseOwnedXml(std::move(outside), m_document))
        return false;
    const TiXmlElement* courseware = FindCourseware(m_document);
    const TiXmlElement* list = courseware ? FindPageList(*courseware) : nullptr;
    const TiXmlElement* standIn = list ? list->FirstChildElement() : nullptr;
    if (!standIn || list->FirstChild() != standIn || list->LastChild() != standIn || standIn->ValueStr() != kStandIn
        || standIn->FirstAttribute() || standIn->FirstChild())
        return false;
    m_encoding = RootEncoding(m_document, text);
    return MovePagesOut(const_cast<TiXmlElement&>(*list), contentStart, contentEnd);
}

bool PagedDocument::MovePagesOut(TiXmlElement& list, std::size_t contentStart, std::size_t contentEnd)
{
    list.Clear();
    // The list's content as the parser of the whole text reads it: white space and elements, each parsed where it
    // starts, up to the list's end tag. Anything else there, as text or a comment, is parsed whole.
    const char* const text = m_text.c_str();
    TiXmlDocument scratch;
    const char* at = Scanning::SkipWhiteSpace(text + contentStart, m_encoding);
    while (Scanning::StartsElement(at, m_encoding)) {
        auto* page = new TiXmlElement("");
        scratch.LinkEndChild(page);
        const char* end = page->Parse(at, nullptr, m_encoding);
        if (!end || scratch.Error())
            return false;
        list.LinkEndChild(new HeldPage(*page, text, std::size_t(at - text), std::size_t(end - text)));
        scratch.Clear();
        at = Scanning::SkipWhiteSpace(end, m_encoding);
    }
    return at == text + contentEnd;
}

bool PagedDocument::ReadWhole(const TiXmlElement& element, const std::function<void(const TiXmlElement&)>& read) const
{
    const auto* held = dynamic_cast<const HeldPage*>(&element);
    if (!held) {
        read(element);
        return true;
    }
    const std::size_t length = held->end - held->begin;
    const char* text = m_text.c_str() + held->begin;
    std::string reread;
    if (m_rereader) {
        const std::size_t readLength = std::min(held->end + kLookahead, m_length) - held->begin;
        reread.assign(readLength + kXmlPadding, '\0');
        if (!m_rereader(held->begin, readLength, reread.data()))
            return false;
        text = reread.c_str();
        if (HashOf(text, length) != held->hash)
            return false;
    }
    TiXmlDocument scratch;
    auto* page = new TiXmlElement("");
    scratch.LinkEndChild(page);
    if (page->Parse(text, nullptr, m_encoding) != text + length || scratch.Error() || !SameStartTag(*page, *held))
        return false;
    read(*page);
    return true;
}

} // namespace ztcparser
