#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <tinyxml.h>

namespace ztcparser {

/// Reads `length` bytes of a text again, from `offset`, into `into`; false when they cannot be read.
using TextRereader = std::function<bool(std::size_t offset, std::size_t length, char* into)>;

/// A courseware's text parsed as ParseXml parses it, but for the content of its pages, which stays in the text until a
/// reader asks for the pages: parsed whole, a long courseware takes six times the memory of its text. Document() then
/// holds the page list empty, and ReadPages() parses its pages one after another, each once. A text whose page list
/// cannot be told apart so is parsed whole at once, and one whose pages do not read as a list of pages is parsed whole
/// by ParseWhole().
class PagedDocument
{
public:
    PagedDocument() = default;
    PagedDocument(const PagedDocument&) = delete;
    PagedDocument& operator=(const PagedDocument&) = delete;

    /// As ParseOwnedXml, with the same document but for the content of the pages, which are not parsed yet: true also
    /// for a text whose page would not parse, which ReadPages() then tells. Without a rereader the text is kept for the
    /// pages; with one it is freed once parsed, and the pages are read again through it, a window at a time.
    bool Parse(std::string text, TextRereader rereader = {});

    const TiXmlDocument& Document() const { return m_document; }
    /// Whether the pages' content stayed in the text.
    bool IsPaged() const { return m_paged; }

    /// Calls `read` with each page of the page list, parsed whole, in the order of the text, until it answers false.
    /// True when every page was read and the list's content is what a whole parse takes for a list of pages: white
    /// space and elements, in the bytes that Parse() saw. Otherwise what was read is not the document, which
    /// ParseWhole() then gives.
    bool ReadPages(const std::function<bool(const TiXmlElement&)>& read);
    /// Parses the text whole into Document(), as ParseOwnedXml does; false also when the text read again is not the
    /// one that Parse() saw.
    bool ParseWhole();

private:
    class Window;

    bool ParsePaged();
    bool ReadPagesFrom(Window& window, const std::function<bool(const TiXmlElement&)>& read) const;
    std::uint64_t OutsideHash(const char* text) const;

    TiXmlDocument m_document;
    std::string m_text; ///< Ends in ParseOwnedXml's padding, while the pages are read from it.
    std::size_t m_length = 0;
    std::size_t m_contentStart = 0;
    std::size_t m_contentEnd = 0;
    std::uint64_t m_contentHash = 0;
    std::uint64_t m_outsideHash = 0; ///< Of the text around the page list's content.
    TextRereader m_rereader;
    TiXmlEncoding m_encoding = TIXML_ENCODING_UNKNOWN;
    bool m_paged = false;
};

} // namespace ztcparser
