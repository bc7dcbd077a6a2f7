#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

/// Keeps the teacher's close of the main window while a lesson opens, for once the open has ended: the open runs in a
/// modal progress window, Qt drops a close of the window that it blocks, and the progress window takes its own close
/// (which the window manager gives it while it is the active one) for a cancel. Lives while the open runs, on the GUI
/// thread; the window is borrowed.
class CloseDuringOpen : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit CloseDuringOpen(QWidget& window);
    ~CloseDuringOpen() override;

    /// Whether a close of the window, or of the open's progress window, came meanwhile.
    bool asked() const { return m_asked; }
    /// Keeps a close that reached the window itself.
    void ask();

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    bool m_asked = false;
};
