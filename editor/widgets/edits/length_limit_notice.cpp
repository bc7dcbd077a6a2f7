/*
 * Watches the field in two ways, since neither catches every stop. The textEdited signal tells of
 * an edit that brings the text to its maximum length; the event filter sees keys pressed in a full
 * field, where the text does not change. Both lead to show(), which places the note and restarts
 * its timer.
 */
#include "editor/widgets/edits/length_limit_notice.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

LengthLimitNotice::LengthLimitNotice(QLineEdit& edit, const QString& notice)
    : QObject(&edit)
    , m_edit(edit)
    , m_note(new QLabel(notice, &edit, Qt::ToolTip | Qt::FramelessWindowHint))
{
    m_note->setObjectName(QStringLiteral("length_limit_notice"));
    m_note->setAttribute(Qt::WA_ShowWithoutActivating);
    m_hide.setSingleShot(true);
    m_hide.setInterval(kShownMs);
    connect(&m_hide, &QTimer::timeout, m_note, &QWidget::hide);
    connect(&edit, &QLineEdit::textEdited, this, &LengthLimitNotice::onTextEdited);
    edit.installEventFilter(this);
}

bool LengthLimitNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_edit)
        return false;
    // The note is a window of its own and would stay on the screen without its field.
    if (event->type() == QEvent::Hide) {
        m_note->hide();
    } else if (event->type() == QEvent::KeyPress && m_edit.text().size() >= m_edit.maxLength()
               && !m_edit.hasSelectedText()) {
        // A letter typed into a full field, which the field will drop.
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Backspace and Escape carry text too, but control characters, which isPrint() rules out.
        if (!shortcut && !key->text().isEmpty() && key->text().at(0).isPrint())
            show();
    }
    return false;
}

// Reaching the length, by typing its last letter or by a paste that was cut to it.
void LengthLimitNotice::onTextEdited(const QString& text)
{
    if (text.size() >= m_edit.maxLength())
        show();
}

void LengthLimitNotice::show()
{
    m_note->adjustSize();
    QPoint place = m_edit.mapToGlobal(QPoint(0, m_edit.height()));
    if (const QScreen* screen = m_edit.screen()) {
        const QRect room = screen->availableGeometry();
        // On a screen from 0 to 1919, a note 200 wide starts at 1720 at most. The outer qMax keeps
        // the left edge visible when the note is wider than the screen.
        place.setX(qMax(room.left(), qMin(place.x(), room.right() + 1 - m_note->width())));
    }
    m_note->move(place);
    m_note->show();
    m_hide.start();
}
