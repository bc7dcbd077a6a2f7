#pragma once

#include "model/elements/element_table.h"

class TiXmlElement;

// The headers and cells of a table, which only the editor dialect stores.

namespace ztcparser {

void SerializeTableGrid(const ztc::ElementTable& table, TiXmlElement& xml);
/// Builds the grid to the counts of the table's record, which must have been read before.
void DeserializeTableGrid(const TiXmlElement& xml, ztc::ElementTable& table);

void SerializeTableItem(const ztc::TableItem& cell, TiXmlElement& style, TiXmlElement& column);
void DeserializeTableItem(const TiXmlElement& style, const TiXmlElement& column, ztc::TableItem& cell);

} // namespace ztcparser
