#include "parser/media_slice_xml.h"

#include "parser/attribute_table.h"

namespace ztcparser {
namespace {

using ztc::MediaResource;

constexpr AttributeTable kSlice{
    Attr("type", &MediaResource::type),
    Attr("startTime", &MediaResource::startTime, -1).As(codec::Time()),
    Attr("endTime", &MediaResource::endTime, -1).As(codec::Time()),
    Attr("maxEndTime", &MediaResource::maxEndTime, -1).As(codec::Time()),
    Attr("res", &MediaResource::res),
    Attr("genRes", &MediaResource::genRes),
    Attr("name", &MediaResource::name),
};

} // namespace

void WriteMediaSlices(const ztc::MediaResourceManager& slices, TiXmlElement& parent)
{
    TiXmlElement& list = XmlUtility::AddChild(parent, "mediaResources");
    for (const MediaResource* slice : slices)
        kSlice.WriteChild(list, "mediaResource", *slice);
}

void ReadMediaSlices(const TiXmlElement& parent, ztc::MediaResourceManager& slices)
{
    const TiXmlElement* list = parent.FirstChildElement("mediaResources");
    if (!list)
        return;

    slices.Clear();
    for (const TiXmlElement& entry : Children(list)) {
        MediaResource slice;
        kSlice.Read(entry, slice);
        if (slice.GetDuration() > 0)
            slices.Add(slice);
    }
}

} // namespace ztcparser
