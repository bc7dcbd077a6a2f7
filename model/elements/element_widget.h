#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_widget.h"

#include <string>
#include <utility>

namespace ztc {

/// An embedded web exercise or presentation.
class ElementWidget final : public ElementKind<ElementWidget>
{
public:
    static constexpr char kTypeName[] = "widget";

    explicit ElementWidget(int id = 0);

    /// Names the widget in the widget store.
    const std::string& GetKey() const { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }
    /// Handed to the widget as it stands.
    const std::string& GetUserData() const { return m_userData; }
    void SetUserData(std::string data) { m_userData = std::move(data); }
    /// Whether the widget's answers are scored.
    bool Verificatable() const { return m_verificatable; }
    void SetVerificatable(bool verificatable) { m_verificatable = verificatable; }

    bool GetInteracted() const { return Settings().interacted; }
    void SetInteracted(bool interacted) { Settings().interacted = interacted; }
    bool GetPauseOnDisplay() const { return Settings().pauseOnDisplay; }
    void SetPauseOnDisplay(bool pause) { Settings().pauseOnDisplay = pause; }
    bool GetHidePipViewOnDisplay() const { return Settings().hidePipViewOnDisplay; }
    void SetHidePipViewOnDisplay(bool hide) { Settings().hidePipViewOnDisplay = hide; }
    bool GetHideHud() const { return Settings().hideHud; }
    void SetHideHud(bool hide) { Settings().hideHud = hide; }

    /// A presentation widget is ready at once, any other when it has said so.
    bool GetWidgetReady() const;
    void SetWidgetReady(bool ready) { Settings().ready = ready; }
    bool IsReady() const override { return GetWidgetReady(); }

private:
    PropertyWidget& Settings() const { return *GetProperty<PropertyWidget>(); }

    std::string m_key;
    std::string m_userData;
    bool m_verificatable = false;
};

} // namespace ztc
