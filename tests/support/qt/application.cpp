#include "tests/support/qt/application.h"

#include "tests/support/qt/gui_application.h"

namespace test_support {

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    prepareApplication();
    // As the editor's main sets them, which only a screen of another resolution than 96 dpi tells apart: fonts counted
    // at 96 dpi on every screen, and windows scaled on a screen of twice that or more.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return application;
}

} // namespace test_support
