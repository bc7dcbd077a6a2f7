/*
 * Finds items of a choice box by their data and makes them current without a signal, so that
 * showing a stored value is not taken for a choice by the author.
 */
#include "editor/triggers/actions/action_combos.h"

#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"

#include <QLabel>
#include <QSignalBlocker>

namespace action_combos {

// With the data 5, 7, 5, a search for 5 gives 2 here and 0 in indexOf().
int lastIndexOf(const ComboSelection& combo, const QVariant& data)
{
    for (int index = combo.count() - 1; index >= 0; --index) {
        if (combo.itemData(index) == data)
            return index;
    }
    return -1;
}

int indexOf(const ComboSelection& combo, const QVariant& data)
{
    for (int index = 0; index < combo.count(); ++index) {
        if (combo.itemData(index) == data)
            return index;
    }
    return -1;
}

bool selectLastSilently(ComboSelection& combo, const QVariant& data)
{
    return selectSilently(combo, lastIndexOf(combo, data));
}

// A negative index leaves the box as it is, so the result of a failed search can be passed
// straight in.
bool selectSilently(ComboSelection& combo, int index)
{
    if (index < 0)
        return false;
    const QSignalBlocker blocker(&combo);
    combo.setCurrentIndex(index);
    return true;
}

int currentId(const ComboSelection& combo)
{
    // Data that is no number gives 0 too, such as the string "true".
    return combo.currentData().toInt();
}

void addEmptyItem(ComboSelection& combo)
{
    combo.addItem(QString(), 0);
}

void showMissing(ComboSelection& combo, const QString& text, const QVariant& data)
{
    combo.addItem(text, data, false);
    selectSilently(combo, combo.count() - 1);
    // The shown text reads as a fault until the author chooses another item.
    auto* label = combo.findChild<QLabel*>(QStringLiteral("label"), Qt::FindDirectChildrenOnly);
    // The item is in place by now; without the label just the marking is left out.
    if (!label)
        return;
    setRepolishedProperty(label, "missing", true);
    // The label is the connection's context, so the lambda cannot run once the label is destroyed.
    QObject::connect(&combo, &ComboSelection::currentIndexChanged, label,
                     [label] { setRepolishedProperty(label, "missing", false); });
}

} // namespace action_combos
