#include "tests/support/qt/screenshots.h"

#include "tests/support/qt/event_loop.h"

#include <QDir>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

namespace test_support {

bool showAndActivate(QWidget& window)
{
    window.show();
    if (!spinUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
        return false;
    window.activateWindow();
    return spinUntil([&] { return window.isActiveWindow(); });
}

namespace {

/// Notes the window system's answer to a resize: the spontaneous resize of the window with the size asked for.
class ResizeAnswer : public QObject
{
public:
    explicit ResizeAnswer(const QSize& size)
        : m_size(size)
    {}
    bool arrived() const { return m_arrived; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && event->spontaneous()
            && static_cast<QResizeEvent*>(event)->size() == m_size)
            m_arrived = true;
        return false;
    }

private:
    QSize m_size;
    bool m_arrived = false;
};

} // namespace

bool resizeWindow(QWidget& window, const QSize& size)
{
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible())
        return false;
    if (window.size() == size)
        return true;
    // The widget takes the size at once; the window system's answers come later, in the order of the requests.
    ResizeAnswer answer(size);
    handle->installEventFilter(&answer);
    window.resize(size);
    const bool answered = spinUntil([&] { return answer.arrived() && window.size() == size; });
    handle->removeEventFilter(&answer);
    // The layouts that the resize asked for.
    drainEvents();
    return answered;
}

QImage grab(QWidget& widget, const QString& name)
{
    drainEvents();
    return keep(widget.grab().toImage(), name);
}

QImage keep(const QImage& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELBOR_SCREENSHOTS");
    if (!name.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder))
        picture.save(QDir(folder).filePath(name + ".png"));
    return picture;
}

bool isNear(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::max({qAbs(actual.red() - expected.red()), qAbs(actual.green() - expected.green()),
                     qAbs(actual.blue() - expected.blue()), qAbs(actual.alpha() - expected.alpha())})
           <= tolerance;
}

} // namespace test_support
