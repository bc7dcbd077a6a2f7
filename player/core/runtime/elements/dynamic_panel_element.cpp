/*
 * Tracks the current and recorded panel by name, both starting at the first panel, and the
 * override of the box's visibility. Discarding goes back through the same first-panel step as
 * construction, but with a null trigger.
 */
#include "player/core/runtime/elements/dynamic_panel_element.h"

namespace ztcp {

DynamicPanelElement::DynamicPanelElement(ztc::ElementDynamicPanel* value, Element* parent, Layer* layer)
    : Element(value, parent, layer)
{
    showFirstPanel(this);
}

void DynamicPanelElement::setCurrentPanel(const QString& name, void* trigger)
{
    assign(m_currentPanel, name, ElementChange::CurrentPanelChange, trigger);
}

void DynamicPanelElement::discard()
{
    Element::discard();
    showFirstPanel(nullptr);
}

void DynamicPanelElement::showFirstPanel(void* trigger)
{
    m_visibilityOverride = VisibilityOverride::None;
    // Without panels both names stay as they were, which is empty after construction.
    if (const ztc::ElementDynamicPanel::Panel* first = value()->GetPanelAt(0)) {
        const QString name = QString::fromStdString(first->name);
        setCurrentPanel(name, trigger);
        m_recordedPanel = name;
    }
}

} // namespace ztcp
