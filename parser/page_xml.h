#pragma once

#include "model/page.h"
#include "parser/dialect.h"
#include "parser/layer_xml.h"

class TiXmlElement;

namespace ztcparser {

/// How much of its own background a published page shows. Inside a panel, the panel's colour is to shine through.
enum class PublishedBackground { Own, PictureOnly, Transparent };

/// These write the page, without its "number", onto `xml`, whose tag the caller has chosen.
void WriteEditorPage(const ztc::Page& page, TiXmlElement& xml);
/// Also numbers the page's layers from 1, in the order of their indexes.
void WritePlayerPage(ztc::Page& page, TiXmlElement& xml, PublishedBackground background);

/// Reads everything but the id, which is the caller's to give.
void ReadPage(const TiXmlElement& xml, ztc::Page& page, const ReadContext& context, PageSize defaultSize);

} // namespace ztcparser
