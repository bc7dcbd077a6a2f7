#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_video.h"

#include <cstdint>
#include <string>
#include <utility>

namespace ztc {

/// A video clip with its own player on the page.
class ElementVideo final : public ElementKind<ElementVideo>
{
public:
    static constexpr char kTypeName[] = "video";

    explicit ElementVideo(int id = 0);

    const std::string& GetResId() const { return m_resId; }
    void SetResId(std::string resId) { m_resId = std::move(resId); }
    /// The picture resource that shows a frame of the video.
    const std::string& GetSnapshot() const { return m_snapshot; }
    void SetSnapshot(std::string resId) { m_snapshot = std::move(resId); }
    /// As the editor measured it; -1 when it has not.
    std::int64_t GetDuration() const { return m_duration; }
    void SetDuration(std::int64_t duration) { m_duration = duration; }
    /// Whether the file is in the format that the player plays.
    bool IsConverted() const { return m_converted; }
    void SetConverted(bool converted) { m_converted = converted; }

    bool IsAutoFlip() const { return Settings().isAutoFlip; }
    void SetAutoFlip(bool autoFlip) { Settings().isAutoFlip = autoFlip; }
    bool IsAutoPlay() const { return Settings().isAutoPlay; }
    void SetAutoPlay(bool autoPlay) { Settings().isAutoPlay = autoPlay; }
    const std::string& GetAutoPlayTime() const { return Settings().autoPlayTime; }
    void SetAutoPlayTime(std::string time) { Settings().autoPlayTime = std::move(time); }
    bool IsControlBarVisible() const { return Settings().controlBarVisible; }
    void SetControlBarVisible(bool visible) { Settings().controlBarVisible = visible; }

    /// Maps the snapshot only.
    void MapNewResource(const std::string& oldId, const std::string& newId) override;
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    PropertyVideo& Settings() const { return *GetProperty<PropertyVideo>(); }

    std::string m_resId;
    std::string m_snapshot;
    std::int64_t m_duration = -1;
    bool m_converted = false;
};

} // namespace ztc
