#include "player/scene/event.h"

#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"

namespace ztcp {

Event Event::of(EventType type, const Element& element, int number, const QVariant& value)
{
    // The element must already belong to a layer and a page, since both are dereferenced for their
    // ids.
    return {type, element.page()->id(), element.layer()->id(), element.id(), number, value};
}

QString EventTypeToStateName(const Event& event)
{
    switch (event.type) {
    case EventType::Press:
        return state_name::kPressed;
    case EventType::Release:
    // A release leads to the normal state even while the pointer still rests on the item.
    case EventType::HoverLeave:
        return state_name::kNormal;
    case EventType::HoverEnter:
        return state_name::kHover;
    case EventType::DragOver:
        return state_name::kDragOver;
    case EventType::AcceptDrop:
        return "acceptDrop";
    case EventType::Drop:
        return "drop";
    // The only name taken from the event itself; an empty value requests no state.
    case EventType::ChangeState:
        return event.value.toString();
    default:
        return {};
    }
}

} // namespace ztcp
