#pragma once

#include <QObject>

class QWidget;

/// Gives the keyboard back to a window once the modal window over it has closed and nothing else holds it. A
/// progress window that ends about as soon as it opens is gone before the window manager could activate it: the window
/// below never had the keyboard taken from it in the window system, so it is told of no change, while the
/// application, which handed that activation to the modal window, holds none of its windows active and takes none of
/// its shortcuts. GUI thread.
class KeyboardReturn : public QObject
{
    Q_OBJECT

public:
    /// Watches the application's modal windows on behalf of `window`, whose child this becomes.
    explicit KeyboardReturn(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveBack();

    QWidget& m_window;
    bool m_pending = false;
};
