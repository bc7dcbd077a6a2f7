/*
 * Passes each layer action on to the page view, which does the showing and hiding.
 */
#include "player/interaction/triggers/layer_trigger_components.h"

#include "player/scene/page_view.h"

namespace ztcp {

void ShowLayerTriggerComponent::act()
{
    view()->setLayerVisible(action()->targetId, true, action()->hideOther);
}

void HideLayerTriggerComponent::act()
{
    // The last argument asks for other layers to be hidden, which this action does not do.
    view()->setLayerVisible(action()->targetId, false, false);
}

void ShowAllLayersTriggerComponent::act()
{
    view()->setAllLayersVisible(true);
}

void HideAllLayersTriggerComponent::act()
{
    view()->setAllLayersVisible(false);
}

} // namespace ztcp
