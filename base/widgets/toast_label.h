#pragma once

#include <QLabel>

namespace ztcb {

/// A one-line notice laid over a window.
class ToastLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ToastLabel(const QString& text, QWidget* parent = nullptr);

    /// Shows a toast in the middle of `window` (null: the active window, if any) that removes itself after `msecs`.
    /// An `objectName` other than "toast" lets a style sheet give it another look.
    static void showMessage(const QString& text, QWidget* window, int msecs, const QString& objectName = {});
};

} // namespace ztcb
