#pragma once

#include "editor/widgets/text/typing_undo.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

/// The editor's number boxes. A typed number is one edit, reported when typing ends (Return, Enter or leaving the
/// box, where Edit and the tool bar's Undo and Redo end nothing); a step of the arrows, the keys or the wheel
/// is one edit at once. The undo and redo keys step through digits typed since then; otherwise they undo and redo the
/// document's steps. The class name stays the spin box's, which the style sheets know.
template <typename Box>
class NumberBoxOf : public Box
{
public:
    explicit NumberBoxOf(QWidget* parent = nullptr)
        : Box(parent)
        , m_typing(new TypingUndo(*Box::lineEdit()))
    {
        Box::setKeyboardTracking(false);
        QObject::connect(this, &QAbstractSpinBox::editingFinished, m_typing, &TypingUndo::commit);
    }

protected:
    bool event(QEvent* event) override { return m_typing->handleOverride(*event) || Box::event(event); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_typing->handleKey(*event))
            Box::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // The box would take the typed number as the end of editing, and set its text again, losing the typing.
        if (TypingUndo::focusOutEndsTyping(*event))
            Box::focusOutEvent(event);
    }

private:
    TypingUndo* m_typing;
};

using NumberBox = NumberBoxOf<QSpinBox>;
using DecimalBox = NumberBoxOf<QDoubleSpinBox>;
