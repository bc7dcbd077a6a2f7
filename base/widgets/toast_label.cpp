#include "base/widgets/toast_label.h"

#include <QApplication>
#include <QTimer>

namespace ztcb {

namespace {

constexpr int kMaxWidth = 640;

} // namespace

ToastLabel::ToastLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("toast"));
}

void ToastLabel::showMessage(const QString& text, QWidget* window, int msecs, const QString& objectName)
{
    QWidget* const parent = window ? window : QApplication::activeWindow();
    if (!parent)
        return;

    auto* toast = new ToastLabel(text, parent);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setMaximumWidth(kMaxWidth);
    if (!objectName.isEmpty())
        toast->setObjectName(objectName);
    toast->adjustSize();
    toast->move(parent->contentsRect().center() - QPoint(toast->width() / 2, toast->height() / 2));
    toast->show();
    toast->raise();
    QTimer::singleShot(msecs, toast, &QWidget::close);
}

} // namespace ztcb
