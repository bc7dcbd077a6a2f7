#pragma once

#include "player/core/runtime/effect.h"

#include <QList>
#include <QTextCharFormat>

namespace ztcp {
class Element;
class ElementItem;
class TextEdit;
} // namespace ztcp

/// The rules that say when an effect plays, and which effects get in one another's way.
namespace ztcp::effect_util {

bool isText(const Element& element);
/// Null for an item that is no text, and while a text shows a state.
TextEdit* textEditOf(const ElementItem& item);
/// False when the effect is meant for the whole element.
bool hasLetterRange(const Effect& effect);

/// Whether the clock plays it: it waits for no trigger and has a start time.
bool isOnTimeline(const Effect& effect);
/// For how many milliseconds the timeline attends to it. An instant effect gets some too, or ticks would miss it.
int span(const Effect& effect);
/// Whether it is taken back in the end, and how long after its start that is.
bool isHeld(const Effect& effect);
qint64 holdSpan(const Effect& effect);

/// Whether two effects on the element would animate the same property.
bool needInterrupt(const Element& element, ztc::EffectActionType runningValue, ztc::EffectActionType newValue);
/// Whether the effect still has something to do; an element that fully shows does not enter again, for instance.
bool isPremiseCondition(const ElementItem& item, const Effect& effect);
/// Whether it is a dynamic panel that a trigger or its close button has taken out of the timeline's hands.
bool forceDynamicPanelVisible(const Element& element);

/// The format of each letter in [start, end).
QList<QTextCharFormat> getTextCharFormats(TextEdit* edit, int start, int end);
/// True also for no formats at all, which leave `color` alone.
bool isSameBackgroundColor(const QList<QTextCharFormat>& formats, QColor* color);

} // namespace ztcp::effect_util
