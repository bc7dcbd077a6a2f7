#include "editor/widgets/text/typing_undo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The property of a widget marked as acting on typing.
constexpr char kActsOnTyping[] = "actsOnTyping";

QKeySequence pressed(const QKeyEvent& key)
{
    return QKeySequence(static_cast<int>(key.modifiers() & ~Qt::KeypadModifier) | key.key());
}

} // namespace

TypingUndo::TypingUndo(QLineEdit& line)
    : QObject(&line)
    , m_line(line)
{
    connect(&line, &QLineEdit::textEdited, this, [this] { m_typed = true; });
}

TypingUndo* TypingUndo::ofFocusedField()
{
    QWidget* field = QApplication::focusWidget();
    // A spin box has the focus for its line.
    if (qobject_cast<QAbstractSpinBox*>(field))
        field = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return field ? field->findChild<TypingUndo*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<QKeySequence> TypingUndo::redoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!keys.contains(ctrlY))
        keys.append(ctrlY);
    return keys;
}

bool TypingUndo::isUndoKey(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo))
        return true;
    return redoKeys().contains(pressed(key));
}

void TypingUndo::markActingOnTyping(QWidget& widget)
{
    widget.setProperty(kActsOnTyping, true);
}

bool TypingUndo::focusOutEndsTyping(const QFocusEvent& event)
{
    // A window of another program that takes the keys, or none for a moment, as the window system hands them back
    // after a menu, leaves them to come back to the field.
    if (event.reason() == Qt::ActiveWindowFocusReason && !QApplication::activeWindow())
        return false;
    // A menu that opens leaves the focus where it was and shows first; a widget that takes the focus has it already as
    // the one that loses it hears of the loss.
    const QWidget* taking =
        event.reason() == Qt::PopupFocusReason ? QApplication::activePopupWidget() : QApplication::focusWidget();
    return !taking || !taking->property(kActsOnTyping).toBool();
}

bool TypingUndo::keeps(const QKeyEvent& key) const
{
    return key.matches(QKeySequence::Undo) ? keepsUndo() : keepsRedo();
}

bool TypingUndo::keepsUndo() const
{
    // The line forgets that it was modified when the program sets its text, or when its undo goes back that far.
    return m_typed && !m_line.isReadOnly() && m_line.isModified();
}

bool TypingUndo::keepsRedo() const
{
    return m_typed && !m_line.isReadOnly() && (m_line.isModified() || m_line.isRedoAvailable());
}

bool TypingUndo::handleOverride(QEvent& event)
{
    if (event.type() != QEvent::ShortcutOverride)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (!isUndoKey(key))
        return false;
    const bool kept = keeps(key);
    event.setAccepted(kept);
    if (!kept)
        m_typed = false;
    return true;
}

bool TypingUndo::handleKey(const QKeyEvent& key) const
{
    // The line redoes on its platform's keys itself.
    if (key.matches(QKeySequence::Redo) || !redoKeys().contains(pressed(key)) || !keeps(key))
        return false;
    m_line.redo();
    return true;
}
