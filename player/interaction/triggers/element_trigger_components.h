/*
 * Declares trigger components that pair act with restore, most of them through a member that act
 * fills and restore reads. Targets are kept as ids in the action and not as pointers, so they are
 * looked up at each use.
 */
#pragma once

#include "player/interaction/triggers/trigger_component.h"

#include <QScriptValue>
#include <QString>

// The actions that change an element or a variable.
namespace ztcp {

class DynamicPanelElement;
class Element;

class ChangeDynamicPanelTriggerComponent : public LastingTriggerComponent<ztc::DynamicPanelAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

    void restore() override;

private:
    void act() override;
    DynamicPanelElement* target() const;

    // Empty until act has found its panel.
    QString m_previousPanel;
};

class ChangeElementStateTriggerComponent : public LastingTriggerComponent<ztc::ChangeElementStateAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

    void restore() override;

private:
    void act() override;
    Element* target() const;

    // Written by act when the element exists, and read by restore.
    QString m_previousState;
};

/// Starts one of an element's effects.
class ShowTriggerComponent : public TriggerComponentFor<ztc::EffectAction>
{
public:
    using TriggerComponentFor::TriggerComponentFor;

    void restore() override;
    void gotoEnd() override;

private:
    void act() override;
    // An id of 0 means that none was chosen; act, restore and gotoEnd then do nothing.
    bool namesEffect() const { return action()->targetId != 0 && action()->effectId != 0; }
};

class AssignmentTriggerComponent : public LastingTriggerComponent<ztc::AssignmentAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

    void restore() override;

private:
    void act() override;
    /// Answers the value held before.
    QScriptValue assign(const ztc::Operand& value);

    // Stays invalid until act has run, which restore tests for.
    QScriptValue m_previousValue;
};

} // namespace ztcp
