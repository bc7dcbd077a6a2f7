#pragma once

#include "model/courseware.h"
#include "parser/dialect.h"

#include <set>

class TiXmlElement;

namespace ztcparser {

class PagedDocument;

/// When the trees of the pages are built.
enum class PageWriting {
    Now,
    /// One at a time while the document is printed, which is all that it is good for then. A long courseware takes a
    /// fraction of the time and memory this way.
    WhilePrinting,
};

/// Appends "chapters" with the pages of the stories, numbered from 1, and then those of their panels, numbered -1.
void WritePageList(const ztc::Courseware& courseware, TiXmlElement& xml, Dialect dialect, PageWriting writing);

/// The list of pages under a "courseware".
const TiXmlElement* FindPageList(const TiXmlElement& courseware);

/// Registers and reads the pages under "chapters". Nothing holds them yet, so dropping must be suspended.
void ReadPageList(const TiXmlElement& xml, const ReadContext& context, int defaultWidth, int defaultHeight);
/// The same for the pages of a paged document, each read as it is parsed. False when they did not read as a whole
/// parse reads them: what was read then is not the document.
bool ReadPageList(PagedDocument& paged, const ReadContext& context, int defaultWidth, int defaultHeight);

/// Adds the pages that a panel, or the panels in a group, show directly.
void EnumDynamicPanel(const ztc::Element& element, std::set<int>& pageIds);
/// The same for every element of a page.
void EnumRefPages(const ztc::Page& page, std::set<int>& pageIds);

} // namespace ztcparser
