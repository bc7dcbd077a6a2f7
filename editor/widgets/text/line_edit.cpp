#include "editor/widgets/text/line_edit.h"

#include "editor/widgets/text/typing_undo.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QValidator>

/// Refuses a change that lengthens the text past its bound, or past the length it has where it is longer already.
class LineEdit::TypedBound : public QValidator
{
public:
    TypedBound(QLineEdit& line, int bound)
        : QValidator(&line)
        , m_bound(bound)
    {
        // Told after each accepted change, so that validating a changed text sees the length it had before.
        connect(&line, &QLineEdit::textChanged, this, [this](const QString& text) { fit(text); });
    }

    void setBound(int bound, const QString& text)
    {
        m_bound = bound;
        fit(text);
    }

    State validate(QString& input, int&) const override { return input.size() > m_room ? Invalid : Acceptable; }

private:
    void fit(const QString& text) { m_room = qMax(m_bound, text.size()); }

    int m_bound;
    int m_room = 0;
};

LineEdit::LineEdit(QWidget* parent)
    : LineEdit(QString(), parent)
{}

LineEdit::LineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    // Made in the body, not the list: taking the child sends this line edit an event, which finds the member null.
    m_typing = new TypingUndo(*this);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::editingFinished, m_typing, &TypingUndo::commit);
}

void LineEdit::setTextWithTypedBound(const QString& text, int bound)
{
    if (!m_typedBound) {
        m_typedBound = new TypedBound(*this, bound);
        setValidator(m_typedBound);
    }
    m_typedBound->setBound(bound, text);
    // A new maximum sets the text again, which loses the caret and the line's undo: it changes here alone, where
    // the text is set anyway.
    setMaxLength(qMax(bound, text.size()));
    setText(text);
}

bool LineEdit::event(QEvent* event)
{
    return (m_typing && m_typing->handleOverride(*event)) || QLineEdit::event(event);
}

void LineEdit::keyPressEvent(QKeyEvent* event)
{
    if (!m_typing->handleKey(*event))
        QLineEdit::keyPressEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focusedIn();
}

void LineEdit::focusOutEvent(QFocusEvent* event)
{
    if (!TypingUndo::focusOutEndsTyping(*event)) {
        // The line would report the end of editing at a menu that is not its own, Edit among them.
        const QSignalBlocker goingOn(this);
        QLineEdit::focusOutEvent(event);
        return;
    }
    QLineEdit::focusOutEvent(event);
    emit focusedOut();
    emit editingFinished();
}
