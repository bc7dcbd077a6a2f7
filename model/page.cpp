/*
 * Builds a page from its settings, narration slices, timers and layers, and answers questions
 * about them. New layers enter through Adopt, which keeps the owning list and the id index in
 * step. Searches for elements, resources and HTML are passed down to the layers, from bottom to
 * top.
 */
#include "model/page.h"

#include "model/constants.h"
#include "model/util.h"

#include <algorithm>

namespace ztc {

Page::Page(int id)
    : Object(ObjectType::Page, id)
{}

Page::Page(const Page& other)
    : Object(other)
    , m_settings(other.m_settings)
    , m_mediaResources(other.m_mediaResources)
    , m_timers(other.m_timers)
{
    // Going through AddLayer fills the id index as well. InsertLayer would overwrite each clone's
    // stored index and make the first one a base layer.
    for (const Layer* layer : other.m_layers)
        AddLayer(layer->Clone());
}

std::int64_t Page::GetDuration() const
{
    // An untimed page has -1 at both ends, so its span is 0 and the slices decide. A span from
    // 1000 to 6000 with 7000 of media gives 7000.
    return std::max(GetEndTime() - GetStartTime(), m_mediaResources.GetDuration());
}

bool Page::IsPrimaryMediaVisible(std::int64_t time) const
{
    const MediaResource* slice = m_mediaResources.GetAt(m_mediaResources.GetResourceIndexAt(time, false));
    return slice && slice->type == MediaType::Video;
}

void Page::AdjustTimerToAbsoluteTime()
{
    // Each start is overwritten in place: 500 in a slice at 4000 becomes 4500, and
    // AdjustTimerToRelativeTime takes the 4000 off again. Calling this twice in a row would treat
    // 4500 as an offset within the slice.
    for (Timer* timer : m_timers)
        timer->start = m_mediaResources.GetResourcePosition(timer->mediaIndex, timer->start);
}

void Page::AdjustTimerToRelativeTime()
{
    for (Timer* timer : m_timers) {
        // A timer whose slice index is past the end is tied to the first slice.
        if (timer->mediaIndex >= m_mediaResources.GetCount())
            timer->mediaIndex = 0;
        const std::int64_t sliceStart = m_mediaResources.GetResourcePosition(timer->mediaIndex, 0);
        if (sliceStart >= 0)
            timer->start -= sliceStart;
    }
}

int Page::GenNewLayerId() const
{
    int id = util::GenUniqueId() + 1;
    while (GetLayerById(id))
        ++id;
    return id;
}

Layer* Page::Adopt(int index, std::unique_ptr<Layer>&& layer)
{
    if (!layer || ContainsLayer(layer.get()))
        return nullptr;
    // Indexed before the insertion, because `layer` is null once it has been moved from.
    m_layerIds.Add(*layer);
    return m_layers.Insert(index, std::move(layer));
}

bool Page::AddLayer(std::unique_ptr<Layer>&& layer)
{
    return Adopt(GetLayerCount(), std::move(layer)) != nullptr;
}

bool Page::InsertLayer(int index, std::unique_ptr<Layer>&& layer)
{
    Layer* inserted = Adopt(index, std::move(layer));
    if (!inserted)
        return false;

    inserted->SetIndex(index);
    if (GetLayerCount() == 1)
        inserted->MakeBaseLayer();
    return true;
}

Layer* Page::NewLayer(int index, int id)
{
    if (id == Constants::kInvalidId)
        id = GenNewLayerId();
    return InsertLayer(index, std::make_unique<Layer>(id)) ? GetLayerById(id) : nullptr;
}

Element* Page::GetElementById(int id, bool deep) const
{
    for (const Layer* layer : m_layers) {
        if (Element* element = layer->GetElements().GetElementById(id, deep))
            return element;
    }
    return nullptr;
}

bool Page::ContainsElement(std::string_view typeName) const
{
    return m_layers.Find([typeName](const Layer& layer) { return layer.ContainsElement(typeName); });
}

bool Page::ContainsObsoleteExercise() const
{
    return m_layers.Find([](const Layer& layer) { return layer.ContainsExerciseWidget(); });
}

void Page::ForEachElement(const ElementVisitor& visit) const
{
    for (const Layer* layer : m_layers)
        layer->GetElements().ForEachElement(visit);
}

bool Page::IsResourceUsed(const std::string& id, bool withGenerated) const
{
    ResourceIdSet ids;
    CollectResources(ids, ResourceScope::Referenced, withGenerated);
    return ids.count(id) != 0;
}

void Page::CollectResources(ResourceIdSet& ids, ResourceScope scope, bool withGenerated) const
{
    AddResourceId(ids, GetBackgroundImage());
    AddResourceId(ids, GetBackgroundRawImage());
    if (scope == ResourceScope::Referenced)
        AddResourceId(ids, m_snapshot);

    if (withGenerated)
        m_mediaResources.GetGeneratedResourceList(ids);
    else
        m_mediaResources.GetResourceList(ids);

    GetTriggers().GetResourceList(ids);
    for (const Layer* layer : m_layers)
        layer->CollectResources(ids, scope);
}

// `oldId` is a copy because a caller may pass one of the strings changed here, such as
// GetBackgroundImage(). A reference would take on the new id midway, and the snapshot and layers
// would no longer match.
void Page::MapNewResource(std::string oldId, const std::string& newId)
{
    for (std::string* id : {&m_settings.backgroundRawImage, &m_settings.backgroundImage, &m_snapshot})
        MapResourceId(*id, oldId, newId);
    for (Layer* layer : m_layers)
        layer->MapNewResource(oldId, newId);
}

void Page::GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const
{
    for (const Layer* layer : m_layers)
        layer->GetHtmlList(htmls, forPlayer);
}

} // namespace ztc
