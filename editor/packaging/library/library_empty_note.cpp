/*
 * Lays a text label over a pane, keeps it the pane's size through an event filter, and shows it
 * just while it has words.
 */
#include "editor/packaging/library/library_empty_note.h"

#include <QEvent>

namespace {

constexpr int kMargin = 16;

} // namespace

LibraryEmptyNote::LibraryEmptyNote(QWidget* area)
    : QLabel(area)
{
    setObjectName(QStringLiteral("empty_note"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(kMargin);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(area->rect());
    area->installEventFilter(this);
    hide();
}

void LibraryEmptyNote::say(const QString& text)
{
    setText(text);
    setVisible(!text.isEmpty());
    // Raised at each showing, since child widgets added to the area later would otherwise cover
    // it.
    if (!text.isEmpty())
        raise();
}

bool LibraryEmptyNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QLabel::eventFilter(watched, event);
}
