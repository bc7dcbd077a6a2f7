#pragma once

#include "model/resource_manager.h"
#include "parser/dialect.h"

class TiXmlElement;

namespace ztcparser {

/// Appends one "res" per resource.
void WriteResourceList(const ztc::ResourceManager& resources, TiXmlElement& list, Dialect dialect);

/// Replaces the table's records. They get `location`, except that urls of primary media are always remote.
void ReadResourceList(const TiXmlElement& list, ztc::ResourceManager& resources,
                      ztc::ResourceLocation location = ztc::ResourceLocation::Local);

} // namespace ztcparser
