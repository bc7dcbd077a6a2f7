#pragma once

#include "model/media_resource.h"
#include "model/owning_list.h"
#include "model/resource_id_set.h"

#include <cstdint>
#include <string>

namespace ztc {

/// Media slices that play one after the other, and so form a track. Times are milliseconds.
class MediaResourceManager : public OwningList<MediaResource>
{
public:
    /// These store a copy and return it.
    MediaResource* Add(const MediaResource& slice) { return Insert(GetCount(), slice); }
    MediaResource* Insert(int index, const MediaResource& slice);
    MediaResource* AddPlaceholder(std::int64_t duration);

    void Update(int index, const MediaResource& slice);
    /// Orders the slices by their start time.
    void Sort();
    /// Joins neighbours that continue each other, and neighbours without a file.
    void Combine();

    bool ContainsVideo() const;
    std::int64_t GetDuration() const;

    /// Where `time`, counted from the start of the slice at `index`, lies on the track; -1 when outside that slice.
    std::int64_t GetResourcePosition(int index, std::int64_t time) const;
    /// The slice that plays at `time` on the track, or -1. A boundary belongs to the earlier slice when `inclusive`,
    /// and to none otherwise.
    int GetResourceIndexAt(std::int64_t time, bool inclusive) const;

    /// Whether a slice has this `res`.
    bool IsRefResourceUsed(const std::string& id) const;
    /// Whether a slice has this `genRes`.
    bool IsResourceUsed(const std::string& id) const;
    /// Adds every `res`.
    void GetResourceList(ResourceIdSet& ids) const;
    /// Adds every `genRes`.
    void GetGeneratedResourceList(ResourceIdSet& ids) const;

    /// Points the slices of one source file at another, and returns how many they were.
    int ReplaceRefResIdFully(std::string oldId, const std::string& newId, std::int64_t maxEndTime);
};

} // namespace ztc
