#pragma once

#include "model/media_resource_manager.h"

class TiXmlElement;

namespace ztcparser {

/// Appends "mediaResources" to a page or a courseware.
void WriteMediaSlices(const ztc::MediaResourceManager& slices, TiXmlElement& parent);

/// Replaces the slices by those under "mediaResources" that have a length. Without that child they stay.
void ReadMediaSlices(const TiXmlElement& parent, ztc::MediaResourceManager& slices);

} // namespace ztcparser
