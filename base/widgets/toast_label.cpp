/*
 * Shows a passing notice as a child widget laid over its window, which a timer closes and thereby
 * deletes.
 */
#include "base/widgets/toast_label.h"

#include <QApplication>
#include <QTimer>

namespace ztcb {

namespace {

constexpr int kMaxWidth = 640;
constexpr int kTopMargin = 16;

} // namespace

ToastLabel::ToastLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("toast"));
    // A notice of two lines (what happened, and where) reads centred, as one of one line does.
    setAlignment(Qt::AlignCenter);
}

void ToastLabel::showMessage(const QString& text, QWidget* window, int msecs, const QString& objectName,
                             Placement placement)
{
    QWidget* const parent = window ? window : QApplication::activeWindow();
    if (!parent)
        return;

    auto* toast = new ToastLabel(text, parent);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setMaximumWidth(kMaxWidth);
    if (!objectName.isEmpty())
        toast->setObjectName(objectName);
    // The object name comes first, as a style sheet may change the size by it, and the placement
    // needs the final size: in an area from 0 to 999 the centre is 499, so a toast 200 wide starts
    // at 399.
    toast->adjustSize();
    const QRect area = parent->contentsRect();
    const int top = placement == Placement::Top ? area.top() + kTopMargin : area.center().y() - toast->height() / 2;
    toast->move(area.center().x() - toast->width() / 2, top);
    toast->show();
    toast->raise();
    // With the toast as context object, the timer does nothing if the toast was deleted earlier
    // along with its window.
    QTimer::singleShot(msecs, toast, &QWidget::close);
}

} // namespace ztcb
