#include "tests/support/qt/application.h"

#include "tests/support/displays.h"

namespace test_support {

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
