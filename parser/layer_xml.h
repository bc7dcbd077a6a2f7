#pragma once

#include "model/layer.h"
#include "parser/dialect.h"

class TiXmlElement;

namespace ztcparser {

struct PageSize
{
    int width;
    int height;
};

/// Writes the layer onto `xml`, whose tag the caller has chosen.
void WriteLayer(const ztc::Layer& layer, TiXmlElement& xml, Dialect dialect);

/// A choice question and a whiteboard cover the whole page, and so get `pageSize`.
void ReadLayer(const TiXmlElement& xml, ztc::Layer& layer, const ReadContext& context, PageSize pageSize);

} // namespace ztcparser
