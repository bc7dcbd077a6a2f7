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
/// How much of a text read again through a rereader the pages are parsed from at a time; a page that does not end in
/// what is left of a window is parsed again from a window twice as long, until it fits.
constexpr std::size_t kWindowBytes = std::size_t(1) << 20;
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

/// FNV-1a over the bytes eight at a time, which keeps it at a small part of parsing them, however the bytes come in
/// pieces. It is compared only with a hash made in the same process, so the words are read in the machine's own byte
/// order.
class Hasher
{
public:
    Hasher& Add(const char* bytes, std::size_t length)
    {
        while (length > 0 && m_pending > 0) {
            Take(static_cast<unsigned char>(*bytes++));
            --length;
        }
        for (; length >= sizeof(std::uint64_t); bytes += sizeof(std::uint64_t), length -= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            Mix(word);
        }
        for (; length > 0; --length)
            Take(static_cast<unsigned char>(*bytes++));
        return *this;
    }

    std::uint64_t Value() const
    {
        std::uint64_t hash = m_hash;
        for (std::size_t at = 0; at < m_pending; ++at)
            hash = (hash ^ m_bytes[at]) * kPrime;
        return hash;
    }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3;

    void Mix(std::uint64_t word) { m_hash = (m_hash ^ word) * kPrime; }

    void Take(unsigned char byte)
    {
        m_bytes[m_pending++] = byte;
        if (m_pending == sizeof m_bytes) {
            std::uint64_t word;
            std::memcpy(&word, m_bytes, sizeof word);
            Mix(word);
            m_pending = 0;
        }
    }

    std::uint64_t m_hash = 0xcbf29ce484222325;
    unsigned char m_bytes[sizeof(std::uint64_t)] = {};
    std::size_t m_pending = 0;
};

std::uint64_t HashOf(const char* bytes, std::size_t length)
{
    return Hasher().Add(bytes, length).Value();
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

/// The part of the text that the pages are parsed from: the text itself while it is kept, else a window of it read
/// again through the rereader, followed by the parser's padding.
class PagedDocument::Window
{
public:
    explicit Window(const PagedDocument& document)
        : m_document(document)
    {}

    /// The text from `offset` on, at least `wanted` bytes of it or all that are left; null when they cannot be read.
    const char* At(std::size_t offset, std::size_t wanted)
    {
        const std::size_t length = m_document.m_length;
        if (!m_document.m_rereader) {
            m_start = 0;
            m_held = length;
            return m_document.m_text.c_str() + offset;
        }
        const std::size_t needed = std::min(wanted, length - offset);
        if (offset < m_start || offset + needed > m_start + m_held) {
            const std::size_t size = std::min(std::max(wanted, kWindowBytes), length - offset);
            m_bytes.assign(size + kXmlPadding, '\0');
            if (!m_document.m_rereader(offset, size, m_bytes.data()))
                return nullptr;
            m_start = offset;
            m_held = size;
        }
        return m_bytes.c_str() + (offset - m_start);
    }

    /// How many bytes from `offset` on the window holds.
    std::size_t Available(std::size_t offset) const { return m_start + m_held - offset; }
    bool ReachesEnd() const { return m_start + m_held == m_document.m_length; }

private:
    const PagedDocument& m_document;
    std::string m_bytes;
    std::size_t m_start = 0;
    std::size_t m_held = 0;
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
    if (m_rereader) {
        m_contentHash = HashOf(m_text.data() + m_contentStart, m_contentEnd - m_contentStart);
        m_outsideHash = OutsideHash(m_text.data());
        std::string().swap(m_text);
    }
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
    const_cast<TiXmlElement*>(list)->Clear();
    m_encoding = RootEncoding(m_document, text);
    m_contentStart = contentStart;
    m_contentEnd = contentEnd;
    return true;
}

bool PagedDocument::ReadPages(const std::function<bool(const TiXmlElement&)>& read)
{
    if (!m_paged)
        return false;
    Window window(*this);
    return ReadPagesFrom(window, read);
}

bool PagedDocument::ReadPagesFrom(Window& window, const std::function<bool(const TiXmlElement&)>& read) const
{
    // The list's content as the parser of the whole text reads it: white space and elements, each parsed where it
    // starts, up to the list's end tag. Anything else there, as text or a comment, is parsed whole.
    // What the parser must see of a tag to tell what starts there.
    constexpr std::size_t kTagLook = 2 * kLookahead;
    Hasher consumed;
    std::size_t at = m_contentStart;
    std::size_t wanted = kTagLook;
    for (;;) {
        const char* const from = window.At(at, wanted);
        if (!from)
            return false;
        const std::size_t available = window.Available(at);
        const char* const start = Scanning::SkipWhiteSpace(from, m_encoding);
        if (std::size_t(start - from) + kTagLook > available && !window.ReachesEnd()) {
            // White space up to the window's end: what follows it is in the next.
            consumed.Add(from, std::size_t(start - from));
            at += std::size_t(start - from);
            continue;
        }
        if (!Scanning::StartsElement(start, m_encoding)) {
            consumed.Add(from, std::size_t(start - from));
            at += std::size_t(start - from);
            break;
        }
        TiXmlDocument scratch;
        auto* page = new TiXmlElement("");
        scratch.LinkEndChild(page);
        const char* const end = page->Parse(start, nullptr, m_encoding);
        const bool parsed = end && !scratch.Error();
        // The parser looks a little past where it stops, so a page read from a window is what the whole text gives
        // only with those bytes in it too. A page that fails in a window might not in the text.
        if (!window.ReachesEnd() && (!parsed || std::size_t(end - from) + kLookahead > available)) {
            wanted = 2 * available;
            continue;
        }
        if (!parsed || !read(*page))
            return false;
        consumed.Add(from, std::size_t(end - from));
        at += std::size_t(end - from);
        wanted = kTagLook;
    }
    return at == m_contentEnd && (!m_rereader || consumed.Value() == m_contentHash);
}

std::uint64_t PagedDocument::OutsideHash(const char* text) const
{
    return Hasher().Add(text, m_contentStart).Add(text + m_contentEnd, m_length - m_contentEnd).Value();
}

bool PagedDocument::ParseWhole()
{
    m_paged = false;
    if (m_rereader) {
        std::string text;
        text.reserve(m_length + kXmlPadding);
        text.resize(m_length);
        const bool same = m_rereader(0, m_length, text.data()) && OutsideHash(text.data()) == m_outsideHash
                          && HashOf(text.data() + m_contentStart, m_contentEnd - m_contentStart) == m_contentHash;
        if (!same) {
            m_document.Clear();
            return false;
        }
        m_text = std::move(text);
    }
    return ParseOwnedXml(std::exchange(m_text, {}), m_document);
}

} // namespace ztcparser
