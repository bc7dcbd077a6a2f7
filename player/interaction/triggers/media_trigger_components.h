#pragma once

#include "player/interaction/triggers/trigger_component.h"

// The actions that start and stop sound and video.
namespace ztcp {

/// Plays or pauses an audio or video element.
class PlayTriggerComponent : public LastingTriggerComponent<ztc::MediaAction>
{
public:
    using LastingTriggerComponent::LastingTriggerComponent;

    void restore() override;

private:
    void act() override;

    bool m_wasPlaying = false;
};

/// Plays a sound effect.
class PlayAudioTriggerComponent : public TriggerComponentFor<ztc::SoundEffectAction>
{
public:
    using TriggerComponentFor::TriggerComponentFor;

    void restore() override;

private:
    void act() override;
};

/// Plays or pauses the story, whatever the page allows the learner.
class MainMediaTriggerComponent : public TriggerComponentFor<ztc::MainMediaAction>
{
public:
    using TriggerComponentFor::TriggerComponentFor;

    void restore() override { setPlaying(m_wasPlaying); }

private:
    void act() override;
    void setPlaying(bool playing);

    bool m_wasPlaying = false;
};

} // namespace ztcp
