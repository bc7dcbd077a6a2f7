#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <tinyxml.h>

namespace ztcparser {

/// Reads `length` bytes of a text again, from `offset`, into `into`; false when they cannot be read.
using TextRereader = std::function<bool(std::size_t offset, std::size_t length, char* into)>;

/// A courseware's text parsed as ParseXml parses it, but for the content of its pages, which stays in the text until a
/// reader asks for one page: parsed whole, a long courseware takes six times the memory of its text. Document() then
/// holds the start tag of each page of the page list, and ReadPage() parses that page's text again. A text whose page
/// list cannot be told apart so, or that does not parse, is parsed whole instead.
class PagedDocument
{
public:
    PagedDocument() = default;
    PagedDocument(const PagedDocument&) = delete;
    PagedDocument& operator=(const PagedDocument&) = delete;

    /// As ParseOwnedXml, with the same result and the same document but for the content of the pages. Without a
    /// rereader the text is kept for the pages; with one it is freed once parsed, and a page is read again through it.
    bool Parse(std::string text, TextRereader rereader = {});

    const TiXmlDocument& Document() const { return m_document; }
    /// Whether the pages' content stayed in the text.
    bool IsPaged() const { return m_paged; }

    /// Calls `read` with an element of the document whole: a page of the page list parsed again from its text, any
    /// other element as it is. False, without calling it, when the text no longer reads as it did: a page read again
    /// whose bytes are not those that Parse() checked.
    bool ReadWhole(const TiXmlElement& element, const std::function<void(const TiXmlElement&)>& read) const;

private:
    class HeldPage;

    bool ParsePaged();
    bool MovePagesOut(TiXmlElement& list, std::size_t contentStart, std::size_t contentEnd);

    TiXmlDocument m_document;
    std::string m_text; ///< Ends in ParseOwnedXml's padding, while the pages are read from it.
    std::size_t m_length = 0;
    TextRereader m_rereader;
    TiXmlEncoding m_encoding = TIXML_ENCODING_UNKNOWN;
    bool m_paged = false;
};

} // namespace ztcparser
