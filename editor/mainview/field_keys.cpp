/*
 * Decides which keys belong to a field that takes typing and claims them before a shortcut can.
 * The event filter checks the watched widget with isField and the key with fieldUses, then accepts
 * the ShortcutOverride event, at which Qt delivers the key as an ordinary press instead of running
 * the shortcut. The editor view also calls isField, to keep keys that a field passes on from the
 * canvas and the timeline.
 */
#include "editor/mainview/field_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool isMultiLine(const QWidget& field)
{
    return qobject_cast<const QTextEdit*>(&field) || qobject_cast<const QPlainTextEdit*>(&field);
}

} // namespace

bool FieldKeys::isField(const QWidget* widget)
{
    // A disabled or read-only field takes no typing, so its keys stay free for shortcuts and the
    // canvas.
    if (!widget || !widget->isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* number = qobject_cast<const QAbstractSpinBox*>(widget))
        return !number->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

bool FieldKeys::fieldUses(const QWidget& field, const QKeyEvent& key)
{
    // A number box steps by its page with these, a text of several lines turns its own pages.
    const bool pageKey = key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown;
    // The keypad flag is masked out, so Page Up counts from either key block, while Ctrl+Page Up
    // remains a shortcut.
    return pageKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
           && (qobject_cast<const QAbstractSpinBox*>(&field) || isMultiLine(field));
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    // The override goes to the focus widget, which for a number box is the line inside it.
    QWidget* field = static_cast<QWidget*>(watched);
    if (!isField(field))
        return false;
    if (auto* number = qobject_cast<QAbstractSpinBox*>(field->parentWidget()); number && number->focusProxy() == field)
        field = number;
    if (fieldUses(*field, *static_cast<QKeyEvent*>(event)))
        event->accept();
    // False even after accepting: the event still has to reach the widget itself.
    return false;
}
