#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_audio.h"

#include <cstdint>
#include <string>
#include <utility>

namespace ztc {

/// An audio clip with its own player on the page.
class ElementAudio final : public ElementKind<ElementAudio>
{
public:
    static constexpr char kTypeName[] = "audio";

    explicit ElementAudio(int id = 0);

    const std::string& GetResId() const { return m_resId; }
    void SetResId(std::string resId) { m_resId = std::move(resId); }
    /// As the editor measured it; -1 when it has not.
    std::int64_t GetDuration() const { return m_duration; }
    void SetDuration(std::int64_t duration) { m_duration = duration; }

    AudioModeType GetModeType() const { return Settings().mode; }
    void SetModeType(AudioModeType mode) { Settings().mode = mode; }
    bool IsAutoFlip() const { return Settings().autoFlip; }
    void SetAutoFlip(bool autoFlip) { Settings().autoFlip = autoFlip; }

    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    PropertyAudio& Settings() const { return *GetProperty<PropertyAudio>(); }

    std::string m_resId;
    std::int64_t m_duration = -1;
};

} // namespace ztc
