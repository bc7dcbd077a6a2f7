#pragma once

#include "tests/support/qt/event_loop.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QWidget>

/// What the window shows on the screen, web content included, which QWidget::grab() leaves out. When
/// VELBOR_SCREENSHOTS names a folder, the picture is saved there.
inline QImage grabScreen(QWidget& window, const QString& name)
{
    QImage picture;
    // The web engine paints its first frame a while after the page has loaded.
    (void)test_support::spinUntil(
        [&] {
            picture = window.screen()->grabWindow(window.winId()).toImage();
            return picture.pixelColor(picture.rect().center()) != Qt::white;
        },
        std::chrono::seconds(3));
    const QString folder = qEnvironmentVariable("VELBOR_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        picture.save(QDir(folder).filePath(name + ".png"));
    return picture;
}
