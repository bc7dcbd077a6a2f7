#pragma once

#include "editor/triggers/list/trigger_clipboard.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

class QFrame;
class QLabel;
class QPushButton;

namespace ztc {
class Trigger;
class TriggerCase;
} // namespace ztc

/// What the cards and rows of the trigger list share: their expand buttons and warning marks, and the copy, paste
/// and delete gestures, which every row answers with its own `copy()`, `paste()` and `del()`.
namespace row_parts {

/// Checkable, flat, unchecked and never focused.
QPushButton* newExpandButton();
/// The frame "warning_frame" holding the mark "warning".
QFrame* newWarningFrame(QFrame* mark);
/// Makes the label wrap its text within the width that the panel gives it, as tall as that width makes it, asking the
/// panel for no width, which a few long lines would widen.
void wrapWithinPanel(QLabel& label);

/// The case's name, or for a case without one "Case" and its position counted from 1, the name that the trigger's
/// row gives it.
QString caseName(const ztc::Trigger& trigger, const ztc::TriggerCase& triggerCase);

/// Runs the gesture of the key; false when there is none, or nothing was pasted, so that the key goes on to the
/// row's parent.
template <class Row>
bool handleEditKey(Row& row, const QKeyEvent& event)
{
    switch (trigger_clipboard::editKey(event)) {
    case trigger_clipboard::EditKey::Copy:
        row.copy();
        return true;
    case trigger_clipboard::EditKey::Paste:
        return row.paste();
    case trigger_clipboard::EditKey::Delete:
        row.del();
        return true;
    case trigger_clipboard::EditKey::None:
        break;
    }
    return false;
}

/// "Copy" and "Paste" with their shortcuts shown, in the row's own translation context.
template <class Row>
void addCopyAndPaste(QMenu& menu, Row* row, bool canPaste)
{
    QAction* copy = menu.addAction(Row::tr("Copy"), row, &Row::copy);
    copy->setShortcut(QKeySequence::Copy);
    QAction* paste = menu.addAction(Row::tr("Paste"), row, [row] { row->paste(); });
    paste->setShortcut(QKeySequence::Paste);
    paste->setEnabled(canPaste);
}

} // namespace row_parts
