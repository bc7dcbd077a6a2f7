#include "tests/support/qt/gui_application.h"
#include "tests/support/qt/test_run.h"

// The tests of code that builds on Qt Core and Gui alone run with an application object that has no widgets.
int main(int argc, char** argv)
{
    return test_support::runQtTests(argc, argv, [](int& count, char** arguments) -> std::unique_ptr<QCoreApplication> {
        return test_support::makeGuiApplication(count, arguments);
    });
}
