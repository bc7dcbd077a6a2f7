#pragma once

#include "model/elements/element_dynamic_panel.h"
#include "player/core/runtime/element.h"

namespace ztcp {

/// A box that shows one of several named pages.
class DynamicPanelElement : public Element
{
public:
    /// What last showed or hid the panel, apart from the page's timeline.
    enum class VisibilityOverride { None = 0, Closed = 1, ShownByEffect = 2, HiddenByEffect = 3 };

    DynamicPanelElement(ztc::ElementDynamicPanel* value, Element* parent, Layer* layer);

    ztc::ElementDynamicPanel* value() const { return static_cast<ztc::ElementDynamicPanel*>(Element::value()); }

    /// The first panel's name to begin with; empty without panels.
    const QString& currentPanel() const { return m_currentPanel; }
    void setCurrentPanel(const QString& name, void* trigger);
    const QString& recordedPanel() const { return m_recordedPanel; }
    void setRecordedPanel(const QString& name) { m_recordedPanel = name; }

    VisibilityOverride visibilityOverride() const { return m_visibilityOverride; }
    void setVisibilityOverride(VisibilityOverride visibility) { m_visibilityOverride = visibility; }

    void discard() override;

private:
    void showFirstPanel(void* trigger);

    QString m_currentPanel;
    QString m_recordedPanel;
    VisibilityOverride m_visibilityOverride = VisibilityOverride::None;
};

} // namespace ztcp
