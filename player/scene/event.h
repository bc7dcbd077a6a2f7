#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace ztcp {

class Element;

enum class EventType {
    Press = 0,
    Release = 1,
    Click = 2,
    HoverEnter = 3,
    HoverLeave = 4,
    DragReleased = 5, ///< `number` is the target element's id or 0, `value` the position at which the drag began.
    DragOver = 7,     ///< Raised for the target.
    AcceptDrop = 8,   ///< An input has landed; raised for the target,
    Drop = 9,         ///< and then for the input.
    AudioBegan = 11,
    VideoBegan = 12,
    AutoFlip = 13, ///< A clip has ended and the story is to go on. It never reaches the triggers.
    FocusIn = 19,
    FocusOut = 20,
    Checked = 22,
    Unchecked = 23,
    MediaPlay = 24,
    MediaPause = 25,
    MediaStop = 26,
    OralRecordingBegan = 27,
    OralResultClosed = 28,
    ChangeState = 29, ///< `value` is the name of the state.
    LayerShown = 30,
    LayerHidden = 31,
};

/// Something that happened on a page. It names things by id, so it may outlive them.
struct Event
{
    static Event of(EventType type, const Element& element, int number = 0, const QVariant& value = {});

    EventType type = EventType::Press;
    int pageId = 0;
    int layerId = 0;
    int elementId = 0; ///< In a layer's event, the layer's id again.
    int number = 0;
    QVariant value;
};

/// The state that the event asks its element to enter; empty for none.
QString EventTypeToStateName(const Event& event);

} // namespace ztcp

Q_DECLARE_METATYPE(ztcp::Event)
