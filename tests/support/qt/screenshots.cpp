#include "tests/support/qt/screenshots.h"

#include "tests/support/qt/event_loop.h"

#include <QDir>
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
