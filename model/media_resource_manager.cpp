/*
 * Lays slices end to end as a track. A slice's place follows from the durations before it, not
 * from its startTime, which counts inside its source file. Position lookups therefore add up
 * durations in list order, and reordering the list moves slices on the track.
 */
#include "model/media_resource_manager.h"

#include <memory>

namespace ztc {

MediaResource* MediaResourceManager::Insert(int index, const MediaResource& slice)
{
    return OwningList::Insert(index, std::make_unique<MediaResource>(slice));
}

MediaResource* MediaResourceManager::AddPlaceholder(std::int64_t duration)
{
    MediaResource slice;
    slice.type = MediaType::Empty;
    // startTime stays 0, so endTime equals the duration; res stays empty, which lets Combine join
    // neighbouring placeholders.
    slice.endTime = duration;
    return Add(slice);
}

void MediaResourceManager::Update(int index, const MediaResource& slice)
{
    if (MediaResource* target = GetAt(index))
        *target = slice;
}

void MediaResourceManager::Sort()
{
    // startTime is compared whatever the file, and slices that start alike keep their order.
    SortBy([](const MediaResource& a, const MediaResource& b) { return a.startTime < b.startTime; });
}

void MediaResourceManager::Combine()
{
    // The last slice kept. Removal moves only the owning pointers, so this address stays valid
    // during the pass.
    MediaResource* current = nullptr;
    RemoveIf([&current](MediaResource& next) {
        // With the same res, 0-100 followed by 100-250 becomes 0-250. Slices without a res join
        // whatever their times: 0-500 and 0-300 become 0-800.
        const bool continues =
            current && next.res == current->res && (next.res.empty() || next.startTime == current->endTime);
        if (continues)
            current->endTime += next.GetDuration();
        else
            current = &next;
        return continues;
    });
}

bool MediaResourceManager::ContainsVideo() const
{
    return Find([](const MediaResource& slice) { return slice.type == MediaType::Video; }) != nullptr;
}

std::int64_t MediaResourceManager::GetDuration() const
{
    std::int64_t duration = 0;
    for (const MediaResource* slice : *this)
        duration += slice->GetDuration();
    return duration;
}

std::int64_t MediaResourceManager::GetResourcePosition(int index, std::int64_t time) const
{
    const MediaResource* slice = GetAt(index);
    if (!slice || time < 0 || time > slice->GetDuration())
        return -1;
    // With slices of 100 and 200, index 1 and time 50 give 150.
    for (int i = 0; i < index; ++i)
        time += GetAt(i)->GetDuration();
    return time;
}

int MediaResourceManager::GetResourceIndexAt(std::int64_t time, bool inclusive) const
{
    std::int64_t end = 0;
    // start and end advance with the search. With slices of 100 and 200, time 100 gives index 0
    // when inclusive and -1 otherwise.
    return FindIndex([&](const MediaResource& slice) {
        const std::int64_t start = end;
        end += slice.GetDuration();
        return inclusive ? start <= time && time <= end : start < time && time < end;
    });
}

bool MediaResourceManager::IsRefResourceUsed(const std::string& id) const
{
    return Find([&id](const MediaResource& slice) { return slice.res == id; }) != nullptr;
}

// Asks about genRes, so its counterpart is GetGeneratedResourceList; GetResourceList gathers res,
// as tested by IsRefResourceUsed.
bool MediaResourceManager::IsResourceUsed(const std::string& id) const
{
    return Find([&id](const MediaResource& slice) { return slice.genRes == id; }) != nullptr;
}

void MediaResourceManager::GetResourceList(ResourceIdSet& ids) const
{
    for (const MediaResource* slice : *this)
        AddResourceId(ids, slice->res);
}

void MediaResourceManager::GetGeneratedResourceList(ResourceIdSet& ids) const
{
    for (const MediaResource* slice : *this)
        AddResourceId(ids, slice->genRes);
}

// oldId is taken by value, so a slice's own res can be passed although the loop overwrites it.
int MediaResourceManager::ReplaceRefResIdFully(std::string oldId, const std::string& newId, std::int64_t maxEndTime)
{
    int changed = 0;
    for (MediaResource* slice : *this) {
        if (slice->res != oldId)
            continue;
        slice->res = newId;
        slice->maxEndTime = maxEndTime;
        ++changed;
    }
    return changed;
}

} // namespace ztc
