#pragma once

#include <string>
#include <string_view>

#include <tinyxml.h>

namespace ztcparser {

/// How deep `ParseXml` lets elements nest. It also bounds the recursion of every reader.
constexpr int kMaxXmlDepth = 256;

/// Replaces the content of `document` by the parsed text. All XML goes through here, because TinyXML alone overflows
/// the stack on deep nesting and reads past the end of some truncated texts.
///
/// True when the text is a document with a root element. Otherwise `document.Error()` is set too, and the document
/// holds what was built up to the fault, or nothing when the text was refused as dangerous.
bool ParseXml(std::string_view text, TiXmlDocument& document);

/// What the parser needs beyond a text's end; see ParseOwnedXml.
constexpr size_t kXmlPadding = 4;

/// As ParseXml, for a text that it may keep and change, so that a large one is not copied: it parses the text where it
/// is when its capacity holds kXmlPadding bytes more, and frees it before it returns.
bool ParseOwnedXml(std::string text, TiXmlDocument& document);

/// The node as text, indented by four spaces.
std::string PrintXml(const TiXmlNode& node);

} // namespace ztcparser
