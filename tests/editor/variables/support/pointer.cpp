/*
 * Runs xdotool as a child process to move and click the real pointer, blocks until it exits, then
 * drains Qt events.
 */
#include "tests/editor/variables/support/pointer.h"

#include "tests/support/qt/event_loop.h"

#include <QProcess>
#include <QWidget>

namespace variables_test {

bool pointerAt(QWidget* widget, int clicks)
{
    if (!widget)
        return false;
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    QStringList chain{"mousemove", QString::number(global.x()), QString::number(global.y())};
    // With `clicks` 2, one xdotool run moves, sleeps 0.1 s, then clicks button 1 twice.
    if (clicks > 0)
        chain << QStringList{"sleep", "0.1", "click", "--repeat", QString::number(clicks), "--delay", "60", "1"};
    QProcess run;
    run.start(QStringLiteral("xdotool"), chain);
    const bool done = run.waitForFinished(10000) && run.exitCode() == 0;
    test_support::drainEvents();
    return done;
}

} // namespace variables_test
