#pragma once

#include "model/id_index.h"
#include "model/layer.h"
#include "model/media_resource_manager.h"
#include "model/object.h"
#include "model/owning_list.h"
#include "model/resource_id_set.h"
#include "model/shared_ptr.h"
#include "model/timer_manager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ztc {

/// One page of a story, or one state of a dynamic panel. Its name is its title; times are milliseconds.
class Page : public Object
{
public:
    explicit Page(int id);
    /// A twin with the same ids throughout, but without a snapshot. Its panels share their pages with the source.
    Page(const Page& other);

    std::unique_ptr<Page> Clone() const { return std::make_unique<Page>(*this); }

    /// The place on the timeline of the story in which the page was last timed; -1 until then.
    std::int64_t GetStartTime() const { return m_settings.startTime; }
    void SetStartTime(std::int64_t time) { m_settings.startTime = time; }
    std::int64_t GetEndTime() const { return m_settings.endTime; }
    void SetEndTime(std::int64_t time) { m_settings.endTime = time; }
    /// The longer of that span and the media slices.
    std::int64_t GetDuration() const;
    std::int64_t GetTimeCursor() const { return m_settings.timeCursor; }
    void SetTimeCursor(std::int64_t time) { m_settings.timeCursor = time; }

    int GetNumber() const { return m_settings.number; }
    void SetNumber(int number) { m_settings.number = number; }
    int GetWidth() const { return m_settings.width; }
    void SetWidth(int width) { m_settings.width = width; }
    int GetHeight() const { return m_settings.height; }
    void SetHeight(int height) { m_settings.height = height; }

    const std::string& GetBackgroundColor() const { return m_settings.backgroundColor; }
    void SetBackgroundColor(std::string color) { m_settings.backgroundColor = std::move(color); }
    /// Resource ids: the background as it is shown, the uncut picture that it came from, and the page's picture.
    const std::string& GetBackgroundImage() const { return m_settings.backgroundImage; }
    void SetBackgroundImage(std::string id) { m_settings.backgroundImage = std::move(id); }
    const std::string& GetBackgroundRawImage() const { return m_settings.backgroundRawImage; }
    void SetBackgroundRawImage(std::string id) { m_settings.backgroundRawImage = std::move(id); }
    const std::string& GetSnapshot() const { return m_snapshot; }
    void SetSnapshot(std::string id) { m_snapshot = std::move(id); }

    bool IsPrimaryFullscreen() const { return m_settings.primaryFullscreen; }
    void SetPrimaryFullscreen(bool fullscreen) { m_settings.primaryFullscreen = fullscreen; }
    bool IsPipEnabled() const { return m_settings.pipEnabled; }
    void SetPipEnabled(bool enabled) { m_settings.pipEnabled = enabled; }
    bool IsPageBackwardEnabled() const { return m_settings.pageBackwardEnabled; }
    void SetPageBackwardEnabled(bool enabled) { m_settings.pageBackwardEnabled = enabled; }
    bool IsPageForwardEnabled() const { return m_settings.pageForwardEnabled; }
    void SetPageForwardEnabled(bool enabled) { m_settings.pageForwardEnabled = enabled; }
    bool IsSeekEnabled() const { return m_settings.seekEnabled; }
    void SetSeekEnabled(bool enabled) { m_settings.seekEnabled = enabled; }
    bool IsPlayPauseEnabled() const { return m_settings.playPauseEnabled; }
    void SetPlayPauseEnabled(bool enabled) { m_settings.playPauseEnabled = enabled; }
    bool IsRecordLeavingStateEnabled() const { return m_settings.recordLeavingStateEnabled; }
    void SetRecordLeavingStateEnabled(bool enabled) { m_settings.recordLeavingStateEnabled = enabled; }
    bool IsHidePlayControls() const { return m_settings.hidePlayControls; }
    void SetHidePlayControls(bool hide) { m_settings.hidePlayControls = hide; }
    bool IsProhibitSkipPage() const { return m_settings.prohibitSkipPage; }
    void SetProhibitSkipPage(bool prohibit) { m_settings.prohibitSkipPage = prohibit; }

    /// The narration that plays while the page is shown.
    MediaResourceManager& GetMediaResources() { return m_mediaResources; }
    const MediaResourceManager& GetMediaResources() const { return m_mediaResources; }
    /// Whether a video plays at `time`, counted from the start of the page.
    bool IsPrimaryMediaVisible(std::int64_t time) const;

    TimerManager& GetTimers() { return m_timers; }
    const TimerManager& GetTimers() const { return m_timers; }
    /// Makes the timers count from the start of the page instead of their slice; -1 for one outside its slice.
    void AdjustTimerToAbsoluteTime();
    void AdjustTimerToRelativeTime();

    /// Bottom to top, with distinct ids.
    const OwningList<Layer>& GetLayers() const { return m_layers; }
    int GetLayerCount() const { return m_layers.GetCount(); }
    Layer* GetLayerAt(int index) const { return m_layers.GetAt(index); }
    Layer* GetLayerById(int id) const { return static_cast<Layer*>(m_layerIds.Find(id)); }
    int IndexOfLayer(const Layer* layer) const { return m_layers.IndexOf(layer); }
    /// Whether the page has a layer with the same id.
    bool ContainsLayer(const Layer* layer) const { return layer && GetLayerById(layer->GetId()); }
    int GenNewLayerId() const;

    /// Appends the layer as it is. Null and a duplicate id are refused, and `layer` then stays with the caller.
    bool AddLayer(std::unique_ptr<Layer>&& layer);
    /// The same, but inserts at `index` if it is in range and stores that index in the layer. A page's first layer
    /// becomes its base layer.
    bool InsertLayer(int index, std::unique_ptr<Layer>&& layer);
    /// Inserts a new layer; an id of 0 is replaced by GenNewLayerId(). Null when the id is taken.
    Layer* NewLayer(int index, int id);
    /// Deletes the layer.
    bool RemoveLayer(const Layer* layer) { return m_layers.Remove(layer); }

    /// With `deep`, the direct children of each element are searched too.
    Element* GetElementById(int id, bool deep) const;
    bool ContainsElement(std::string_view typeName) const;
    /// Whether a layer holds a choice or blank-filling exercise.
    bool ContainsObsoleteExercise() const;
    /// Visits the elements of all layers at any depth, without entering the pages of panels.
    void ForEachElement(const ElementVisitor& visit) const;

    /// With `withGenerated` the media slices count by their generated resource, otherwise by the referenced one.
    bool IsResourceUsed(const std::string& id, bool withGenerated) const;
    bool IsPrimaryResourceUsed(const std::string& id) const { return m_mediaResources.IsResourceUsed(id); }
    void GetResourceList(ResourceIdSet& ids) const { CollectResources(ids, ResourceScope::Needed); }
    void CollectResources(ResourceIdSet& ids, ResourceScope scope, bool withGenerated = false) const;
    /// Changes the pictures of the page and its elements, but neither slices nor triggers.
    void MapNewResource(std::string oldId, const std::string& newId);
    void GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const;

private:
    struct Settings
    {
        std::int64_t startTime = -1;
        std::int64_t endTime = -1;
        std::int64_t timeCursor = 0;
        int number = -1;
        int width = 0;
        int height = 0;
        std::string backgroundColor;
        std::string backgroundRawImage;
        std::string backgroundImage;
        bool primaryFullscreen = false;
        bool pipEnabled = true;
        bool pageBackwardEnabled = true;
        bool pageForwardEnabled = true;
        bool seekEnabled = true;
        bool playPauseEnabled = true;
        bool recordLeavingStateEnabled = false;
        bool hidePlayControls = false;
        bool prohibitSkipPage = false;
    };

    Layer* Adopt(int index, std::unique_ptr<Layer>&& layer);

    Settings m_settings;
    std::string m_snapshot;
    MediaResourceManager m_mediaResources;
    TimerManager m_timers;
    OwningList<Layer> m_layers;
    IdIndex m_layerIds;
};

using PagePtr = SharedPtr<Page>;

} // namespace ztc
