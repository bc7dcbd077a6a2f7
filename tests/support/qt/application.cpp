#include "tests/support/qt/application.h"

#include "tests/support/qt/gui_application.h"

namespace test_support {

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    prepareApplication();
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return application;
}

} // namespace test_support
