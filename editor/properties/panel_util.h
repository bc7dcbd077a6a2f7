#pragma once

#include "editor/document/elements/element.h"

#include <QAbstractButton>
#include <QSignalBlocker>

// Small helpers that the panels share.
namespace panel_util {

/// The element's record of that kind, or null.
template <typename Record>
Record* recordOf(const Element* element)
{
    return static_cast<Record*>(element->model()->GetPropertyByType(Record::kType));
}

/// Shows a state without reporting it, as a refresh does.
inline void showChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

} // namespace panel_util
