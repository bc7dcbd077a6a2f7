#pragma once

#include <QString>

#include <functional>
#include <memory>

class ComboSelection;
class Element;
class Layer;
class TriggerEditDialog;

namespace ztc {
class Trigger;
class TriggerList;
struct DragDropExercise;
} // namespace ztc

/// What the sections of the drag-and-drop exercise dialog share: the element look-ups, the canvas highlight, the
/// stored element shown in a combo and the feedback triggers.
namespace drag_drop_util {

/// The label of a match information: "A" to "Z", then two letters as spreadsheet columns have them ("AA" to "ZZ").
QString itemLetters(int index);

/// The element that a row may show as a drag object, or null: it exists, can be dragged and has no move effect.
const Element* listedDragObject(const Layer& layer, int id);

/// Marks the element on the layer's page canvas; 0 clears the mark. Nothing happens without a page.
void highlight(const Layer& layer, int id);

/// Shows the stored element without a signal: its entry when listed, "none" when the element is gone, and no
/// current entry when it exists but is not listed. The stored id is left as it is.
void showStoredElement(ComboSelection& combo, const Layer& layer, int id);

/// Whether the trigger exists and one of its cases does something.
bool hasActions(const ztc::Trigger* trigger);

using DialogMaker = std::function<std::unique_ptr<TriggerEditDialog>(ztc::Trigger& trigger, bool editing)>;

/// Runs the trigger dialog over the feedback with `id` in `triggers`, or over a new trigger from `makeFresh` when
/// there is none. An accepted dialog writes its trigger over the stored one or appends it. Answers the id of the
/// stored feedback, which is `id` unless a new one was added.
int editFeedback(ztc::TriggerList& triggers, int id, const std::function<std::unique_ptr<ztc::Trigger>()>& makeFresh,
                 const DialogMaker& makeDialog);

} // namespace drag_drop_util
