#include "tests/support/qt/application.h"

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace test_support {
namespace {

void takeFreeDisplay()
{
    const QString folder = qEnvironmentVariable("VELBOR_TEST_DISPLAYS");
    if (folder.isEmpty())
        return;
    for (const QFileInfo& display : QDir(folder).entryInfoList(QDir::Files)) {
        // Left open on purpose: the lock ends with the process, however it ends.
        const int descriptor = open(QFile::encodeName(display.filePath()).constData(), O_RDONLY | O_CLOEXEC);
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            qputenv("DISPLAY", display.fileName().toLatin1());
            return;
        }
        close(descriptor);
    }
}

} // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    takeFreeDisplay();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return application;
}

} // namespace test_support
