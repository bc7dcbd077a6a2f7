#pragma once

#include "model/courseware.h"
#include "parser/dialect.h"

#include <set>

class TiXmlElement;

namespace ztcparser {

/// Appends "chapters" with the pages of the stories, numbered from 1, and then those of their panels, numbered -1.
void WritePageList(const ztc::Courseware& courseware, TiXmlElement& xml, Dialect dialect);

/// Registers and reads the pages under "chapters". Nothing holds them yet, so dropping must be suspended.
void ReadPageList(const TiXmlElement& xml, const ReadContext& context, int defaultWidth, int defaultHeight);

/// Adds the pages that a panel, or the panels in a group, show directly.
void EnumDynamicPanel(const ztc::Element& element, std::set<int>& pageIds);
/// The same for every element of a page.
void EnumRefPages(const ztc::Page& page, std::set<int>& pageIds);

} // namespace ztcparser
