/*
 * Settles the platform and attributes first and builds the application object last, since Qt reads
 * both while that object is constructed.
 */
#include "tests/support/qt/gui_application.h"

#include "tests/support/displays.h"

namespace test_support {

void prepareApplication()
{
    takeFreeDisplay();
    // A platform that the caller has named stays, even without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

std::unique_ptr<QGuiApplication> makeGuiApplication(int& argc, char** argv)
{
    prepareApplication();
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return application;
}

} // namespace test_support
