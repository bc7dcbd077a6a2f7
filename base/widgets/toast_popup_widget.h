#pragma once

#include "base/widgets/popup_widget.h"

namespace ztcb {

/// A toast in a window of its own.
class ToastPopupWidget : public PopupWidget
{
    Q_OBJECT

public:
    explicit ToastPopupWidget(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    /// As ToastLabel::showMessage(), but at the top of the screen, above the middle of `window`.
    static void showMessage(const QString& text, QWidget* window, int msecs, const QString& objectName = {});
};

} // namespace ztcb
