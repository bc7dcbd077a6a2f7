#pragma once

#include <QObject>

class QWindow;

/// Keeps the application's active window in step with the window that has the keyboard in the window system.
///
/// The application takes the activation that it asks for a modal window as granted before the window manager acts on
/// it. A modal window that goes before the manager did (a progress window that ends as it opens, a file dialog
/// answered at once) leaves the keyboard where it was, with the window below; as nothing moves in the window system,
/// nothing announces it, and the application deactivates itself once its short wait for that announcement runs out,
/// also after it has activated the window below again. Its windows then take no shortcut until a click activates one.
/// So whenever none of the application's windows is active, after a modal window has gone or as the application is
/// deactivated, this asks the window system where the keyboard is and activates the application's window that holds
/// it, or the modal window over it. GUI thread.
class KeyboardReturn : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardReturn(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFocusWindowChanged(QWindow* focus);
    void checkSoon();
    void giveBack();

    bool m_pending = false;
};
