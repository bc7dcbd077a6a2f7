/*
 * Starts and stops elements, sound effects and the main media through the page view. Where an
 * action may pause something, act first notes whether it was playing, so that restore does not
 * start what was silent before.
 */
#include "player/interaction/triggers/media_trigger_components.h"

#include "player/core/playback/courseware_player.h"
#include "player/scene/page_view.h"

namespace ztcp {

void PlayTriggerComponent::act()
{
    if (action()->type == ztc::ActionType::PlayMedia) {
        view()->playElement(pageId(), action()->targetId);
    } else {
        // Has to be asked before the pause, after which the answer would be lost.
        m_wasPlaying = view()->isElementPlaying(pageId(), action()->targetId);
        view()->pauseElement(pageId(), action()->targetId);
    }
}

void PlayTriggerComponent::restore()
{
    if (action()->type == ztc::ActionType::PlayMedia)
        view()->pauseElement(pageId(), action()->targetId);
    else if (m_wasPlaying)
        view()->playElement(pageId(), action()->targetId);
}

void PlayAudioTriggerComponent::act()
{
    view()->playMediaResource(QString::fromStdString(action()->resourceId));
}

void PlayAudioTriggerComponent::restore()
{
    view()->stopMedia();
}

void MainMediaTriggerComponent::act()
{
    m_wasPlaying = view()->isPlayingPrimaryMedia();
    setPlaying(action()->type == ztc::ActionType::PlayMainMedia);
}

void MainMediaTriggerComponent::setPlaying(bool playing)
{
    CoursewarePlayer* player = view()->coursewarePlayer();
    // The limit is lifted just for this one call to the view and set again right after it, so it
    // goes on applying to the learner.
    player->setIgnoreLimit(true);
    if (playing)
        view()->playPrimaryMedia();
    else
        view()->pausePrimaryMedia();
    player->setIgnoreLimit(false);
}

} // namespace ztcp
