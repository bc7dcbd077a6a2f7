/*
 * Answers small questions about the machine and its desktop straight from Qt. The functions share
 * no state and can be called in any order.
 */
#include "editor/services/util/system.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QNetworkInterface>
#include <QScreen>
#include <QUrl>

namespace util {

QString getLocalMachineMacAddress()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    // The first match in Qt's list wins. An interface that is up but not operational lacks
    // IsRunning and is passed over.
    for (const QNetworkInterface& interface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (interface.isValid() && flags.testFlag(QNetworkInterface::IsUp)
            && flags.testFlag(QNetworkInterface::IsRunning) && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return interface.hardwareAddress();
    }
    return {};
}

QString getPrimaryScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // QScreen gives its size in device-independent pixels: 1440 by 900 at a ratio of 2 becomes
    // "2880X1800".
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    return QStringLiteral("%1X%2").arg(pixels.width()).arg(pixels.height());
}

// The keypad flag is masked out, so Del on the number pad counts, while Shift+Delete does not.
bool isDeleteKey(const QKeyEvent& event)
{
    // Not QKeySequence::Delete, which on X11 includes Ctrl+D.
    return (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
           && !(event.modifiers() & ~Qt::KeypadModifier);
}

void showFileInFolder(const QString& path)
{
    // For "/a/b.png" this opens "/a".
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace util
