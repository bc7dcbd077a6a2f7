#include "editor/widgets/views/empty_note.h"

#include <QEvent>

namespace {

constexpr int kMargin = 16;

} // namespace

EmptyNote::EmptyNote(QWidget* area)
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

void EmptyNote::say(const QString& text)
{
    setText(text);
    setVisible(!text.isEmpty());
    if (!text.isEmpty())
        raise();
}

bool EmptyNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QLabel::eventFilter(watched, event);
}
