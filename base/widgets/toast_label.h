#pragma once

#include <QLabel>

namespace ztcb {

/// A one-line notice laid over a window.
class ToastLabel : public QLabel
{
    Q_OBJECT

public:
    /// Where in its window a toast shows: in the middle, or near the top edge, where a player keeps no control.
    enum class Placement { Centre, Top };

    explicit ToastLabel(const QString& text, QWidget* parent = nullptr);

    /// Shows a toast in `window` (null: the active window, if any) that removes itself after `msecs`. An `objectName`
    /// other than "toast" lets a style sheet give it another look.
    static void showMessage(const QString& text, QWidget* window, int msecs, const QString& objectName = {},
                            Placement placement = Placement::Centre);
};

} // namespace ztcb
