#include "editor/app/window_shade.h"

#include <QEvent>

WindowShade::WindowShade(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("window_shade"));
    setAttribute(Qt::WA_StyledBackground);
    window->installEventFilter(this);
    setGeometry(window->rect());
    show();
    raise();
}

bool WindowShade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // The window raises its start page as it handles the resize, after this filter: the shade rises after it.
        QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}
