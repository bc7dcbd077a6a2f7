/*
 * Declares four components that override act alone and keep no earlier state, so the rest of their
 * behaviour comes from LastingTriggerComponent.
 */
#pragma once

#include "player/interaction/triggers/trigger_component.h"

// The actions that show and hide the layers of the page on show.
namespace ztcp {

// Can also hide the other layers, if its action says so.
class ShowLayerTriggerComponent : public LastingTriggerComponent<ztc::ShowLayerAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

private:
    void act() override;
};

class HideLayerTriggerComponent : public LastingTriggerComponent<ztc::HideLayerAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

private:
    void act() override;
};

// Needs no target, unlike the two classes above.
class ShowAllLayersTriggerComponent : public LastingTriggerComponent<ztc::ShowAllLayersAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

private:
    void act() override;
};

class HideAllLayersTriggerComponent : public LastingTriggerComponent<ztc::HideAllLayersAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

private:
    void act() override;
};

} // namespace ztcp
