/*
 * Shows a passing notice in a tool-tip window, centred across its parent, which a timer closes and
 * thereby deletes.
 */
#include "base/widgets/toast_popup_widget.h"

#include "base/widgets/widget_util.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace ztcb {

ToastPopupWidget::ToastPopupWidget(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : PopupWidget(parent, flags)
{
    setWidget(makeNamed<QLabel>("text", text));
}

void ToastPopupWidget::showMessage(const QString& text, QWidget* window, int msecs, const QString& objectName)
{
    QWidget* const parent = window ? window : QApplication::activeWindow();
    if (!parent)
        return;

    auto* popup = new ToastPopupWidget(text, parent, Qt::ToolTip);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(objectName);
    popup->adjustSize();
    // The centre is mapped because a window's position is in global coordinates; the height is a
    // fixed 0 there, wherever the parent stands. The width is final only after adjustSize().
    popup->move(parent->mapToGlobal(parent->contentsRect().center()).x() - popup->width() / 2, 0);
    popup->show();
    QTimer::singleShot(msecs, popup, &QWidget::close);
}

} // namespace ztcb
