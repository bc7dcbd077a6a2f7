#pragma once

#include <QVariant>

class ComboSelection;

/// Helpers of the action editors' choice boxes.
namespace action_combos {

/// The first item, from the last one back, whose data equals `data`; -1 when none has it.
int lastIndexOf(const ComboSelection& combo, const QVariant& data);
int indexOf(const ComboSelection& combo, const QVariant& data);
/// Selects the item with `data`, searching from the last, without a signal; false when none has it.
bool selectLastSilently(ComboSelection& combo, const QVariant& data);
bool selectSilently(ComboSelection& combo, int index);
/// The current item's data as an int, 0 without one.
int currentId(const ComboSelection& combo);
/// The empty item: no text, data 0.
void addEmptyItem(ComboSelection& combo);
/// Shows a stored target that is gone: a disabled item after the others, with `text` and the target's id, made
/// current without a signal. The author sees what is missing and cannot choose it again.
void showMissing(ComboSelection& combo, const QString& text, const QVariant& data);

} // namespace action_combos
