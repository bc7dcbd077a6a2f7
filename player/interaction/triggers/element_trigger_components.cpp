/*
 * Carries out the actions that change panels, states, effects and values, and undoes them. act
 * notes the earlier panel, state or value before restore puts it back, while effects are left to
 * the page view, which is told the page, element and effect.
 */
#include "player/interaction/triggers/element_trigger_components.h"

#include "base/script.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/page.h"
#include "player/scene/page_view.h"

namespace ztcp {

DynamicPanelElement* ChangeDynamicPanelTriggerComponent::target() const
{
    // Looked up afresh for act and restore alike, so an element that is absent at either time is
    // passed over.
    Element* element = page() ? page()->elementById(action()->targetId, true) : nullptr;
    return element ? element->as<DynamicPanelElement>() : nullptr;
}

void ChangeDynamicPanelTriggerComponent::act()
{
    if (DynamicPanelElement* panel = target()) {
        m_previousPanel = panel->currentPanel();
        panel->setCurrentPanel(QString::fromStdString(action()->state), this);
    }
}

void ChangeDynamicPanelTriggerComponent::restore()
{
    if (DynamicPanelElement* panel = target())
        panel->setCurrentPanel(m_previousPanel, this);
}

Element* ChangeElementStateTriggerComponent::target() const
{
    return page() ? page()->elementById(action()->targetId, true) : nullptr;
}

void ChangeElementStateTriggerComponent::act()
{
    if (Element* element = target()) {
        // Must be read before the new state is set, or restore would have nothing to go back to.
        m_previousState = element->currentState();
        element->setCurrentState(QString::fromStdString(action()->stateName), nullptr);
    }
}

void ChangeElementStateTriggerComponent::restore()
{
    if (Element* element = target())
        element->setCurrentState(m_previousState, nullptr);
}

void ShowTriggerComponent::act()
{
    if (namesEffect())
        view()->performEffect(pageId(), action()->targetId, action()->effectId);
}

void ShowTriggerComponent::restore()
{
    if (namesEffect())
        view()->restoreEffect(pageId(), action()->targetId, action()->effectId);
}

void ShowTriggerComponent::gotoEnd()
{
    if (namesEffect())
        view()->gotoEndEffect(pageId(), action()->targetId, action()->effectId);
}

QScriptValue AssignmentTriggerComponent::assign(const ztc::Operand& value)
{
    const ztc::Operand& target = action()->lvalue;
    // Both branches answer the earlier value, so act and restore can share this method for either
    // kind of target.
    if (target.type == ztc::OperandType::ElementProperty)
        return view()->setElementProperty(target.id, QString::fromStdString(target.content), value);
    return view()->setVariableValue(target.id, value);
}

void AssignmentTriggerComponent::act()
{
    m_previousValue = assign(action()->rvalue);
}

void AssignmentTriggerComponent::restore()
{
    // The value is invalid until act has run, so there is nothing to undo before that.
    if (!m_previousValue.isValid())
        return;
    const QString text = m_previousValue.toString();
    // The value goes back as an expression, so a string needs its quotes: without them, abc would
    // be read as the name of a variable. A number such as 5 can stand as it is.
    const QString script = m_previousValue.isString() ? ztcb::script::toScriptString(text) : text;
    assign(ztc::Operand(ztc::OperandType::Expression, 0, script.toStdString()));
}

} // namespace ztcp
